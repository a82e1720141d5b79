// The Make10 screen: a 6 x 6 board of faint cells with a sum counter right of every row and under
// every column, the tray of three bar slots under it (bars rest at half size and are held at full
// size), the booster row, and the bricks, counters and reward effect it is built from. Registered
// as templates; the session manager instantiates the board.
#pragma once

class BoardShell;
class GameObject;

namespace Make10Content {
constexpr const char* kBoard = "Boards/Make10";
constexpr const char* kBrick = "Bricks/Make10Brick";
constexpr const char* kCell = "Bricks/Make10Cell";
constexpr const char* kCounter = "Make10/NumberCounter";
constexpr const char* kDiamonReward = "VFXs/Make10DiamonReward";
constexpr int kColumns = 6;
constexpr int kRows = 6;
constexpr int kSlots = 3;
constexpr float kCellSize = 140;

// Builds the board's tree under `parent` and returns its root (carries GameController_Make10).
GameObject* BuildBoard(GameObject* parent);
// A numbered tile with a big digit; as the anchor of a merge it pops and vanishes.
GameObject* BuildBrick(GameObject* parent);
// A background cell: a faint tile that lights up under a dragged bar.
GameObject* BuildCell(GameObject* parent);
// A sum counter: a pill with the line's sum, red over the target, gold at the target.
GameObject* BuildCounter(GameObject* parent);
// The combo diamonds: "+N" with a few diamonds, flown to the diamond counter by the board.
GameObject* BuildDiamonReward(GameObject* parent);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace Make10Content
