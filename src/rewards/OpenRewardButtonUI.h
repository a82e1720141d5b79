// The main menu's daily reward button: opens the popup; its badge shows while a reward is due
// (looked at when the manager's wait starts again, when the reward falls due, and every few seconds
// besides, for a clock set forward).
#pragma once
#include "engine/Button.h"
#include "engine/Component.h"

class OpenRewardButtonUI : public Component {
    COMPONENT(OpenRewardButtonUI)
  public:
    static constexpr float kRefresh = 0.3f;
    // The longest wait between looks; the reward falling due is looked at on time.
    static constexpr float kLongestWait = 10;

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
    // Back in front (where a clock is usually set): looks at once.
    void OnApplicationFocus(bool focused) override;
    void UpdateBadge();

  private:
    Routine Poll();
    void Refresh();
    float SecondsToNextLook() const;
    Coroutine poll_;
    ScopedConnection click_, changed_;
};
