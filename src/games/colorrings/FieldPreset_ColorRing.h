// A designer-set opening of the ColorRings board: the nine cells (cell (x, y) at x * 3 + y) and
// the pieces dealt first. Read from a data asset {"ringStates": [...], "nextRingPresetList": [...]},
// each entry {"states": [big, middle]}.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "games/colorrings/ColorRingState.h"

struct FieldPreset_ColorRing {
    std::vector<ColorRingState> ringStates = std::vector<ColorRingState>(9);
    std::vector<ColorRingState> nextRingPresetList;

    bool FromJson(const Json& j, std::string* error);
    // The asset at `path`; null when missing or unreadable (logged).
    static std::shared_ptr<const FieldPreset_ColorRing> Load(const std::string& path);
};
