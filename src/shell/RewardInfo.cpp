/*
 * Hands the amount on only while the number display is active; NumberUI itself would show the
 * value on a hidden one and call back at once.
 */
#include "shell/RewardInfo.h"

#include "engine/GameObject.h"

void RewardInfo::SetRewardAmount(int diamonAmount, std::function<void()> onCompleted) {
    if (!rewardCountText || !rewardCountText->gameObject()->activeInHierarchy()) return;
    rewardCountText->SetValue(diamonAmount, std::move(onCompleted));
}
