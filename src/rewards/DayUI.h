// One day tile of the daily reward popup: its amount, a check mark once claimed, a marker and a
// light ray on the day the next claim pays.
#pragma once
#include "engine/Component.h"
#include "engine/Text.h"
#include "rewards/DayProperties.h"

namespace DailyRewards {
class DayUI : public Component {
    COMPONENT(DayUI)
  public:
    Ref<GameObject> currentDayMarker;
    Ref<GameObject> lightRayGO;
    Ref<GameObject> diamonGO;
    Ref<GameObject> checkMarkGO;
    Ref<Text> rewardAmountText;
    Ref<Text> dayNumberText;  // "Day N"; optional
    int dayNumber = 0;        // 1-based
    int rewardValue = 0;

    DayUI() = default;
    DayUI(const DayUI& o);

    void Awake() override;
    void Initialize(int number, const DayProperties& properties);
    // The due flag is not needed: the tile looks the same either way.
    void UpdateUI(int currentDay, bool due = false);
};
}  // namespace DailyRewards
