// The watch-an-advertisement button beside every board and in the menus: visible exactly while a
// rewarded advertisement is ready (checked every two seconds); a click shows the status panel's
// loading state and, a second later, the advertisement, which pays the preset's diamonds.
#pragma once
#include "shell/ButtonUI.h"

class WatchAdsButtonUI : public ButtonUI {
    COMPONENT(WatchAdsButtonUI)
  public:
    Ref<GameObject> content;  // the visible part
    float timer = 0;
    float delayTime = 2;

    WatchAdsButtonUI() = default;
    WatchAdsButtonUI(const WatchAdsButtonUI& o) : ButtonUI(o), content(o.content), delayTime(o.delayTime) {}

    void Start() override;
    void OnEnable() override;
    void OnClick() override;
    void CheckRewardedAds();

  private:
    Routine Poll();
    Coroutine poll_;
};
