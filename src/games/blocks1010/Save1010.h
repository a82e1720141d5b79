// One undo snapshot of the Blocks1010 tray: the figure in each slot, its rotation and its colour.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct Save1010 {
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<int> figureIndexes;  // colour index per slot, 0 for an empty slot

    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, Save1010& out, std::string* error);

    // Shared by the state: a float array under `key` (integers accepted); missing leaves `out`.
    static bool ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out, std::string* error);
};
