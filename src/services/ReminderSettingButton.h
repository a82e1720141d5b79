// The settings panel's reminders switch: shows and changes the player's answer to the
// notifications question.
#pragma once
#include "engine/Button.h"
#include "engine/Text.h"

class ReminderSettingButton : public Component {
    COMPONENT(ReminderSettingButton)
  public:
    Ref<Button> button;
    Ref<Text> caption;

    void Start() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

  private:
    ConnectionBag connections_;
};
