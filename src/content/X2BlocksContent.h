// The X2Blocks screen: a 5 x 7 board of column lanes (row 0 at the bottom is the launch row), the
// tap strip over them, the launcher with its preview under the board, the booster row, and the
// popup for a newly unlocked block. Registered as templates; the session manager instantiates
// the board.
#pragma once

class BoardShell;
class GameObject;

namespace X2BlocksContent {
constexpr const char* kBoard = "Boards/X2Blocks";
constexpr const char* kBrick = "Bricks/X2Block";
constexpr const char* kColumn = "X2Blocks/Column";
constexpr int kColumns = 5;
constexpr int kRows = 7;

// Builds the board's tree under `parent` and returns its root (carries GameController_X2Block).
GameObject* BuildBoard(GameObject* parent);
// A brick with a flight tail and a highest-block crown, `size` canvas units across.
GameObject* BuildBrick(GameObject* parent, float size);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace X2BlocksContent
