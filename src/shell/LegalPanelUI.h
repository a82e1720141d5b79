// The terms of use and the privacy notice, read inside the app from the texts it ships with, so
// they open on or off line: a title and a scrolling text (arrows up and down, wheel, drag).
#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

class LegalPanelUI : public PopupUI {
    COMPONENT(LegalPanelUI)
  public:
    // Canvas units one arrow press moves the text.
    static constexpr float kKeyStep = 90;

    Ref<Text> titleText;
    Ref<Text> bodyText;
    Ref<ScrollView> scroll;
    Ref<Button> closeButton;

    // The one in the main scene, if any.
    static LegalPanelUI* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Shows `title` over the text of the asset `textAsset`, from its top.
    void Open(const std::string& title, const std::string& textAsset);
    bool OnKey(KeyCode key, bool repeat) override;

  private:
    ConnectionBag connections_;
    static inline Ref<LegalPanelUI> instance_;
};
