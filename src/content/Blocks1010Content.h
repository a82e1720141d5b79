// The Blocks1010 screen: a 10 x 10 board of faint cells, the tray of three figure slots under it
// (figures rest at half size and are held at full size), the booster row, and the bricks the
// figures are made of. Registered as templates; the session manager instantiates the board.
#pragma once

class BoardShell;
class GameObject;

namespace Blocks1010Content {
constexpr const char* kBoard = "Boards/Blocks1010";
constexpr const char* kBrick = "Bricks/Blocks1010Brick";
constexpr const char* kCell = "Bricks/Blocks1010Cell";
constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kSlots = 3;
constexpr float kCellSize = 92;

// Builds the board's tree under `parent` and returns its root (carries GameController_1010Blocks).
GameObject* BuildBoard(GameObject* parent);
// A plain tile of one colour: no number, a clear that pops and vanishes.
GameObject* BuildBrick(GameObject* parent);
// A background cell: a faint tile that takes the dragged figure's shade.
GameObject* BuildCell(GameObject* parent);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace Blocks1010Content
