// One undo snapshot of the Blocks1010 tray: the figure in each slot, its rotation and its colour
// (the slot's value; 0 for an empty slot).
#pragma once
#include <string>

#include "board/TrayGameState.h"

struct Save1010 : TraySave<int> {
    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, Save1010& out, std::string* error);
};
