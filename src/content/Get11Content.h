// The Get11Blocks screen: a 5 x 5 board of large numbered tiles, the booster row under it, and the
// brick it is built from. Registered as templates; the session manager instantiates the board.
#pragma once

class BoardShell;
class GameObject;

namespace Get11Content {
constexpr const char* kBoard = "Boards/Get11Blocks";
constexpr const char* kBrick = "Bricks/Get11Brick";

// Builds the board's tree under `parent` and returns its root (carries GameController_Get11).
GameObject* BuildBoard(GameObject* parent);
GameObject* BuildBrick(GameObject* parent);
// The first-play lesson, onto the board's root.
void BuildTutorial(GameObject* root, BoardShell* controller);
void Register();
}  // namespace Get11Content
