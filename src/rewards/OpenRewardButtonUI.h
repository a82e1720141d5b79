// The main menu's daily reward button: opens the popup; its badge shows while a reward is due
// (checked every 0.3 seconds).
#pragma once
#include "engine/Button.h"
#include "engine/Component.h"

class OpenRewardButtonUI : public Component {
    COMPONENT(OpenRewardButtonUI)
  public:
    static constexpr float kRefresh = 0.3f;

    Ref<Button> openDailyRewardButton;
    Ref<GameObject> dailyRewardNotificationGO;  // the badge
    float timer = 0;

    OpenRewardButtonUI() = default;
    OpenRewardButtonUI(const OpenRewardButtonUI& o)
        : Component(o),
          openDailyRewardButton(o.openDailyRewardButton),
          dailyRewardNotificationGO(o.dailyRewardNotificationGO) {}

    void Start() override;
    void OnEnable() override;
    void UpdateBadge();

  private:
    Routine Poll();
    Coroutine poll_;
    ScopedConnection click_;
};
