// The test-only board's content: its board template and its registry row under id 6, which a
// player's build never lists.
#pragma once
#include "shell/GameRegistry.h"

namespace TinyContent {
constexpr GameName kGame = GameName(6);
constexpr const char* kBoard = "Boards/TinyBoard";
constexpr const char* kBrick = "Bricks/TinyBrick";

GameRow Row();
void Register();
}  // namespace TinyContent
