// One undo snapshot of the ColorRings board beside the base snapshot: the stored cells and piece.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "games/colorrings/ColorRingState.h"

struct ColorRingSave {
    std::vector<ColorRingState> rings;
    std::vector<int> nextRing;

    Json ToJson() const;
    static bool FromJson(const Json& j, ColorRingSave& out, std::string* error);
};
