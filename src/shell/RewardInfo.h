// The animated amount inside the status panel's reward bodies.
#pragma once
#include <functional>

#include "engine/Component.h"
#include "shell/NumberUI.h"

class RewardInfo : public Component {
    COMPONENT(RewardInfo)
  public:
    Ref<NumberUI> rewardCountText;

    RewardInfo() = default;
    RewardInfo(const RewardInfo& o) : Component(o), rewardCountText(o.rewardCountText) {}

    // Counts to the amount and then calls onCompleted; without an active counter nothing happens
    // (and onCompleted is not called).
    void SetRewardAmount(int diamonAmount, std::function<void()> onCompleted = nullptr);
};
