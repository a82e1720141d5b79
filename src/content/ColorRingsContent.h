// The ColorRings screen: a 3 x 3 board of ring cells on faint tiles that show where the big and
// the middle ring go, the tray with the piece under it (held above the finger while dragged), the
// line streak, the booster row, and the designer numbers of the game. Registered as templates;
// the session manager instantiates the board.
#pragma once
#include <vector>

class BoardShell;
class GameObject;

namespace ColorRingsContent {
constexpr const char* kBoard = "Boards/ColorRings";
constexpr const char* kCell = "Bricks/ColorRingsCell";
constexpr const char* kTile = "Bricks/ColorRingsTile";
constexpr const char* kPiece = "ColorRings/NextRing";
constexpr const char* kLine = "VFXs/LineVFX";
constexpr int kColumns = 3;
constexpr int kRows = 3;
constexpr float kCellSize = 260;
constexpr float kLift = 250;          // the held piece's centre above the finger
constexpr float kFieldCentreY = 155;  // the board's centre above the screen's
constexpr float kTrayY = 525;         // the piece's home, from the bottom edge
// The booster row stays clear of the banner strip at the bottom.
constexpr float kBoosterRowY = 132;  // the buttons reach 12 below their row

// Score thresholds that each add a colour, and the weight of each colour index.
std::vector<int> ScoresForUpgrade();
std::vector<float> ColorsProbabilities();

GameObject* BuildBoard(GameObject* parent);
GameObject* BuildCell(GameObject* parent);
GameObject* BuildTile(GameObject* parent);
GameObject* BuildPiece(GameObject* parent);
GameObject* BuildLine(GameObject* parent);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace ColorRingsContent
