// One undo snapshot of the Make10 tray: the rotation, catalogue figure and block numbers of
// every slot.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "games/make10/FigureState.h"

struct Make10Save {
    std::vector<float> figureRotations;
    std::vector<int> figures;
    std::vector<FigureState> figureStates;

    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, Make10Save& out, std::string* error);

    // Shared by the state: a float array under `key` (integers accepted); missing leaves `out`.
    static bool ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out, std::string* error);
};
