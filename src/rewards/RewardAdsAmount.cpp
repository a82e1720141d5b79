/*
 * Fills the label once at start; a later change of the preset does not reach it.
 */
#include "rewards/RewardAdsAmount.h"

#include "engine/GameObject.h"
#include "services/RewardedAdsPresetSO.h"

void RewardAdsAmount::Start() {
    if (!rewardText) rewardText = GetComponent<Text>();
    if (rewardText) rewardText->text = "+" + std::to_string(RewardedAdsPresetSO::Get().diamonsReward);
}
