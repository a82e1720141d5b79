// The numbers of one tray slot's blocks, in block order; empty for an empty slot.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct FigureState {
    std::vector<int> State;

    bool operator==(const FigureState&) const = default;
    Json ToJson() const;
    // Reads into `out`; a missing key keeps its value, a wrong type fails with a reason.
    static bool FromJson(const Json& j, FigureState& out, std::string* error);
};
