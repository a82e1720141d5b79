// The daily reward popup (seven day tiles rising to a big seventh day, the countdown and the two
// claim buttons) and its manager.
#pragma once
#include "engine/GameObject.h"

namespace DailyRewards {
class DailyRewardPopup;
}

namespace DailyRewardContent {
// The popup's layer, inactive until the scene wakes it.
GameObject* BuildPopup(DailyRewards::DailyRewardPopup*& out);
void BuildManager(GameObject* managers, DailyRewards::DailyRewardPopup* popup);
}  // namespace DailyRewardContent
