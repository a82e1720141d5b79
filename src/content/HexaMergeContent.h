// The HexaMerge screen: a honeycomb of 5 columns x 6 rows of flat-topped hexagons (odd columns
// half a cell higher), the pair of previews above it, the "no path" warning and the booster row.
// Registered as templates; the session manager instantiates the board.
#pragma once

class BoardShell;
class GameObject;

namespace HexaMergeContent {
constexpr const char* kBoard = "Boards/HexaMerge";
constexpr const char* kBrick = "Bricks/HexaMergeBrick";
constexpr const char* kCell = "Bricks/HexaMergeCell";
constexpr int kColumns = 5;
constexpr int kRows = 6;

GameObject* BuildBoard(GameObject* parent);
GameObject* BuildBrick(GameObject* parent);
GameObject* BuildCell(GameObject* parent);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace HexaMergeContent
