// The one table of the six games: id, title, board template path and the builder of the game's
// start menu. A game developer registers the board template at its path (Templates::Register);
// until then the game shows on the main menu as coming soon.
#pragma once
#include <array>
#include <string>

#include "shell/GameName.h"

class GameObject;
class GameManager;
class GameMenuUI;

namespace ShellGames {
// Builds the game's start menu onto its board screen and returns it.
using MenuBuilder = GameMenuUI* (*)(GameObject* screen);

struct Entry {
    GameName name;
    const char* title;          // as the player reads it
    const char* boardTemplate;  // template path of the board screen
    MenuBuilder buildMenu;
};

const std::array<Entry, 6>& Table();
const Entry& Get(GameName name);
// Whether the game's board template is registered.
bool HasBoard(GameName name);
// Gives the session manager the six template paths.
void ApplyTo(GameManager& manager);

// The start menus, one per game.
GameMenuUI* BuildMenu_X2Blocks(GameObject* screen);
GameMenuUI* BuildMenu_ColorRings(GameObject* screen);
GameMenuUI* BuildMenu_Blocks1010(GameObject* screen);
GameMenuUI* BuildMenu_Get11(GameObject* screen);
GameMenuUI* BuildMenu_Make10(GameObject* screen);
GameMenuUI* BuildMenu_HexaMerge(GameObject* screen);
}  // namespace ShellGames
