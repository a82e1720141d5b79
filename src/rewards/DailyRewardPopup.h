// The daily reward popup: the calendar's day tiles, the countdown to the next reward while
// waiting, and the plain and advertisement claim buttons once it is due. Refreshes ten times a
// second while shown. Keys: left and right choose a claim button, Enter or Space press it;
// Escape (the key router's Back) closes it.
#pragma once
#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "rewards/DayProperties.h"
#include "rewards/DayUI.h"
#include "shell/PopupUI.h"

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
    Ref<GameObject> focusFrame;  // outlines the claim button the keys would press
    float timer = 0;
    bool initialized = false;

    DailyRewardPopup() = default;
    DailyRewardPopup(const DailyRewardPopup& o);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Initialize(const std::vector<DayProperties>& days);
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    void Hide(Action onCompleted = nullptr, bool useAnimation = false) override;
    void UpdateUI();

  private:
    Routine Refresh();
    void OnKey(KeyCode key);
    bool Covered() const;
    std::vector<Button*> VisibleClaims() const;
    void PlaceFocus();

    Coroutine refresh_;
    int focus_ = 0;
    ConnectionBag connections_;
    ScopedConnection keys_;
};
}  // namespace DailyRewards
