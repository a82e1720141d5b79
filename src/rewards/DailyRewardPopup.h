// The daily reward popup: the calendar's day tiles, the countdown to the next reward while
// waiting, and the plain and advertisement claim buttons once it is due. Refreshes ten times a
// second while shown. The keys reach its buttons through the key layer's focus; Escape (the key
// router's Back) closes it.
#pragma once
#include <vector>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "rewards/DayProperties.h"
#include "rewards/DayUI.h"

namespace DailyRewards {
class DailyRewardPopup : public PopupUI {
    COMPONENT(DailyRewardPopup)
  public:
    static constexpr float refreshTime = 0.1f;

    std::vector<Ref<DayUI>> dayUIs;
    Ref<Text> nextRewardInText;  // the countdown; hidden with its caption while a reward is due
    Ref<Button> normalClaimButton;
    Ref<Button> adsClaimButton;
    Ref<Button> closeButton;
    float timer = 0;
    bool initialized = false;

    DailyRewardPopup() = default;
    DailyRewardPopup(const DailyRewardPopup& o);

    void Awake() override;
    void Start() override;
    void Initialize(const std::vector<DayProperties>& days);
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    void Hide(Action onCompleted = nullptr, bool useAnimation = false) override;
    void UpdateUI();

  private:
    Routine Refresh();

    Coroutine refresh_;
    ConnectionBag connections_;
};
}  // namespace DailyRewards
