// The two ring places of one cell as stored: big ring, then middle ring, -1 for a free place.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct ColorRingState {
    std::vector<int> states;

    Json ToJson() const;
    // Reads into `out`; a missing key keeps its value, a wrong type fails with a reason.
    static bool FromJson(const Json& j, ColorRingState& out, std::string* error);
    bool operator==(const ColorRingState&) const = default;
};
