// The booster screens: the button template, the blocker panel, the last-chance panel, and the
// booster row a board shows under its grid.
#pragma once
#include <string>

#include "engine/Math.h"

class BoosterBlockerPanelUI;
class BoosterRow;
class GameObject;
class LastChancePanelUI;

namespace BoosterContent {
constexpr const char* kButton = "Boosters/BoosterButton";
// Drawing layers: the blocker panel sits under the raised targets (the boards raise to 3), the
// last-chance panel above everything on a board.
constexpr int kBlockerSortingOrder = 2;
constexpr int kLastChanceSortingOrder = 5;

// Registers "Boosters/BoosterButton" (call once with the other content; BuildBoosterRow also
// makes sure it is there).
void RegisterTemplates();
GameObject* BuildBoosterButton(GameObject* parent);
BoosterBlockerPanelUI* BuildBlockerPanel(GameObject* parent);
LastChancePanelUI* BuildLastChancePanel(GameObject* parent);

// Everything a board's booster row needs, built under the board's root: the button holder at
// `holderPos` (anchored at the bottom centre), the blocker and last-chance panels, and the
// offer read from "Boosters/<gameId>". Fills the row's designer fields.
void BuildBoosterRow(BoosterRow& row, GameObject* boardRoot, const std::string& gameId, Vec2 holderPos,
                     Vec2 holderSize = {1000, 250});
}  // namespace BoosterContent
