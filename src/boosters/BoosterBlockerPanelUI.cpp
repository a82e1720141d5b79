#include "boosters/BoosterBlockerPanelUI.h"

#include "engine/GameObject.h"

BoosterBlockerPanelUI::BoosterBlockerPanelUI(const BoosterBlockerPanelUI& o)
    : PopupUI(o),
      closeButton(o.closeButton),
      icon(o.icon),
      titleText(o.titleText),
      descriptionText(o.descriptionText),
      boosterPreset(o.boosterPreset) {}

void BoosterBlockerPanelUI::SetBoosterPreset(const ::BoosterPreset& preset) {
    boosterPreset = preset;
    if (Image* badge = icon.Get()) {
        badge->color = preset.IconColor;
        preset.Icon.Build(badge->gameObject(), Color::White());
    }
    if (descriptionText) descriptionText->text = preset.Description;
    if (titleText) titleText->text = preset.Title;
}

void BoosterBlockerPanelUI::Start() {
    PopupUI::Start();
    if (!closeButton) return;
    Ref<BoosterBlockerPanelUI> self(this);
    closeConnection = closeButton->onClick.Subscribe([self] {
        if (!self) return;
        self->Hide(
            [self] {
                if (self) self->CloseBoosterPopup.Invoke();
            },
            false);
    });
}

bool BoosterBlockerPanelUI::OnBack() {
    if (Press(closeButton)) return true;
    Ref<BoosterBlockerPanelUI> self(this);
    Hide(
        [self] {
            if (self) self->CloseBoosterPopup.Invoke();
        },
        false);
    return true;
}
