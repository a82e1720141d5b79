// The developer panel's minutes field: a number changed with - and + (1 … 600).
#pragma once
#include "engine/Button.h"
#include "engine/Text.h"

class ReminderMinutesStepper : public Component {
    COMPONENT(ReminderMinutesStepper)
  public:
    Ref<Text> value;
    Ref<Button> lessButton;
    Ref<Button> moreButton;
    Ref<Button> sendButton;
    Ref<Button> repeatButton;

    void Start() override;
    void Step(int delta);

  private:
    ConnectionBag connections_;
};
