// States what a watched advertisement pays: "+" and the preset's diamonds.
#pragma once
#include "engine/Component.h"
#include "engine/Text.h"

class RewardAdsAmount : public Component {
    COMPONENT(RewardAdsAmount)
  public:
    Ref<Text> rewardText;  // its own label when not set

    RewardAdsAmount() = default;
    RewardAdsAmount(const RewardAdsAmount& o) : Component(o), rewardText(o.rewardText) {}

    void Start() override;
};
