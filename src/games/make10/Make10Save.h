// One undo snapshot of the Make10 tray: the rotation, catalogue figure and block numbers (the
// slot's value) of every slot.
#pragma once
#include <string>

#include "board/TrayGameState.h"
#include "engine/JsonFwd.h"
#include "games/make10/FigureState.h"

struct Make10Save : TraySave<FigureState> {
    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, Make10Save& out, std::string* error);
};
