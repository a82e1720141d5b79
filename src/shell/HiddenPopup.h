// Developer panel behind the main menu's hidden button: deletes all saved data or the daily
// reward data.
#pragma once
#include "engine/Button.h"
#include "engine/SingletonBehaviour.h"

class HiddenPopup : public SingletonBehaviour<HiddenPopup> {
    COMPONENT(HiddenPopup)
  public:
    Ref<GameObject> content;
    Ref<Button> clearDailyRewardDataButton;
    Ref<Button> deleteAllSaveButton;
    Ref<Button> closeButton;

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();

  private:
    ConnectionBag connections_;
};
