// Developer log panel behind the main menu's debug button; other parts append diagnostic lines.
#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/SingletonBehaviour.h"
#include "engine/Text.h"

class MobileDebug : public SingletonBehaviour<MobileDebug> {
    COMPONENT(MobileDebug)
  public:
    // Older lines are dropped beyond this, so a long session keeps a label that can be drawn.
    static constexpr int kMaxLines = 200;

    Ref<GameObject> content;
    Ref<Text> debugTextUI;
    Ref<Button> closeButton;
    Ref<Button> clearButton;

    void Awake() override { ClaimInstance(); }
    void Start() override;
    void Show();
    void Hide();
    void Add(const std::string& text);
    void Clear();

  private:
    ConnectionBag connections_;
};
