/*
 * Puts a title and a shipped text into a popup and scrolls it. Awake takes the shared slot if it
 * is free, which is how LegalLinkButton finds the panel; Open fills the texts and shows it, and
 * OnKey then turns Up and Down into scrolling.
 */
#include "shell/LegalPanelUI.h"

#include "engine/Log.h"
#include "engine/Resources.h"

void LegalPanelUI::Awake() {
    PopupUI::Awake();
    if (!instance_) instance_ = this;
}

void LegalPanelUI::Start() {
    DefaultFocus(closeButton);
    Ref<LegalPanelUI> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Hide(nullptr, false);
        }));
}

void LegalPanelUI::OnDestroy() {
    PopupUI::OnDestroy();
    // Only the holder empties the slot; a second copy that is destroyed must leave it alone.
    if (instance_.Get() == this) instance_.Reset();
}

void LegalPanelUI::Open(const std::string& title, const std::string& textAsset) {
    if (titleText) titleText->text = title;
    if (bodyText) {
        const auto text = Resources::LoadText(textAsset);
        if (!text) Log::Warning("The text \"" + textAsset + "\" is missing from the installation");
        bodyText->text = text ? *text : "This text is missing from the installation.";
        // As tall as its lines, so the view scrolls over all of them.
        RectTransform& t = bodyText->transform();
        t.sizeDelta = {t.sizeDelta.x, bodyText->LaidSize().y};
    }
    if (scroll) scroll->ScrollTo(0);
    Show(nullptr, true);
}

bool LegalPanelUI::OnKey(KeyCode key, bool repeat) {
    // A false answer lets KeyRouter pass the key on to the focus.
    if (!scroll || (key != KeyCode::Up && key != KeyCode::Down)) return false;
    scroll->ScrollBy(key == KeyCode::Down ? kKeyStep : -kKeyStep);
    return true;
}
