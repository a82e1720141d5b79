// The games. The text of a value is the game id: the board object's name, the preference key of
// the game's state and the current game id of the player's progress. The ids and everything else
// about a game come from its row in the game registry (shell/GameRegistry.h).
#pragma once

enum class GameName {
    X2Blocks = 0,
    ColorRings = 1,
    Blocks1010 = 2,
    Get11Blocks = 3,
    Make10 = 4,
    HexaMerge = 5
};

// The game id of `name` as its registry row gives it; "" for a game with no row.
const char* GameNameText(GameName name);
