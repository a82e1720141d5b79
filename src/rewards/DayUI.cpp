/*
 * Puts a tile into one of three states by comparing its day number with the current day.
 * Initialize has to set the number before UpdateUI, since the initial 0 lies below day 1 and would
 * look claimed.
 */
#include "rewards/DayUI.h"

#include "engine/GameObject.h"

namespace DailyRewards {
namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

DayUI::DayUI(const DayUI& o)
    : Component(o),
      currentDayMarker(o.currentDayMarker),
      lightRayGO(o.lightRayGO),
      diamonGO(o.diamonGO),
      checkMarkGO(o.checkMarkGO),
      rewardAmountText(o.rewardAmountText),
      dayNumberText(o.dayNumberText) {}

void DayUI::Awake() {
    // No ray or check mark until the first UpdateUI decides the state.
    SetActive(lightRayGO, false);
    SetActive(checkMarkGO, false);
}

void DayUI::Initialize(int number, const DayProperties& properties) {
    dayNumber = number;
    rewardValue = properties.rewardValue;
    if (rewardAmountText) rewardAmountText->text = std::to_string(rewardValue);
    if (dayNumberText) dayNumberText->text = "Day " + std::to_string(dayNumber);
}

// With current day 3, tile 2 shows the check mark, tile 3 the ray, marker, diamond and amount, and
// tile 4 just the diamond and amount.
void DayUI::UpdateUI(int currentDay, bool) {
    // Off first; only the current day's branch turns it on again.
    SetActive(currentDayMarker, false);
    const Ref<GameObject> amount(rewardAmountText ? rewardAmountText->gameObject() : nullptr);
    if (dayNumber < currentDay) {
        SetActive(diamonGO, false);
        SetActive(amount, false);
        SetActive(lightRayGO, false);
        SetActive(checkMarkGO, true);
    } else if (dayNumber == currentDay) {
        SetActive(lightRayGO, true);
        SetActive(diamonGO, true);
        SetActive(amount, true);
        SetActive(checkMarkGO, false);
        SetActive(currentDayMarker, true);
    } else {
        SetActive(diamonGO, true);
        SetActive(amount, true);
        SetActive(lightRayGO, false);
        SetActive(checkMarkGO, false);
    }
}
}  // namespace DailyRewards
