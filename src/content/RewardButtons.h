// The reward buttons every screen shares: the watch-advertisement button with its "+N" tag, and
// the main menu's daily reward button with its badge.
#pragma once
#include <string>

#include "engine/GameObject.h"

class WatchAdsButtonUI;
class OpenRewardButtonUI;

namespace RewardButtons {
// A round button; its visible part hides while no advertisement is ready.
WatchAdsButtonUI* BuildWatchAdsButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                      float size);
OpenRewardButtonUI* BuildOpenRewardButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                          float size);
}  // namespace RewardButtons
