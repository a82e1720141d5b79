// The games' registry rows as the designer fills them: id, title, board builder, start menu, card
// picture, house-ad text, theme and booster offer. The rows are handed to the shell's registry
// (shell/GameRegistry.h) on first use; a game whose board template is not registered yet shows on
// the main menu as coming soon.
#pragma once
#include <vector>

#include "shell/GameRegistry.h"

class GameObject;
class GameManager;
class GameMenuUI;

namespace ShellGames {
// The rows, installed in the shell's registry on the first call (a test may add its own there).
const std::vector<GameRow>& Table();
// The row of a game; one must exist.
const GameRow& Get(GameName name);
// Whether the game's board template is registered.
bool HasBoard(GameName name);
// Gives the session manager the template paths of its six games.
void ApplyTo(GameManager& manager);

// The start menu most games use: title, board picture, play and back.
GameMenuUI* BuildClassicMenu(GameObject* screen, const GameRow& game);
// R2 Adadez's, with the highest block reached.
GameMenuUI* BuildMenu_X2Blocks(GameObject* screen, const GameRow& game);
template <typename TMenu>
GameMenuUI* BuildMenu(GameObject* screen, const GameRow& game);

// The card pictures, one per game.
void DrawX2Blocks(GameObject* parent, const GameRow& game);
void DrawColorRings(GameObject* parent, const GameRow& game);
void DrawBlocks1010(GameObject* parent, const GameRow& game);
void DrawGet11(GameObject* parent, const GameRow& game);
void DrawMake10(GameObject* parent, const GameRow& game);
void DrawHexaMerge(GameObject* parent, const GameRow& game);
}  // namespace ShellGames
