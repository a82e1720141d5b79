#include "boosters/BoosterButtonUI.h"

#include <string>

#include "engine/GameObject.h"
#include "progress/PlayerProgress.h"

BoosterButtonUI::BoosterButtonUI(const BoosterButtonUI& o)
    : Component(o),
      icon(o.icon),
      button(o.button),
      costText(o.costText),
      affordableColor(o.affordableColor),
      unaffordableColor(o.unaffordableColor),
      preset(o.preset),
      initialized(o.initialized) {}

void BoosterButtonUI::Awake() {
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    Ref<BoosterButtonUI> self(this);
    clickConnection = button->onClick.Subscribe([self] {
        if (self) self->OnClick();
    });
}

void BoosterButtonUI::Update() {
    if (!initialized || !costText) return;
    const bool canPay = PlayerProgress::Current().CanComsumeThisBooster(preset.Price);
    costText->color = canPay ? affordableColor : unaffordableColor;
}

void BoosterButtonUI::Initialize(const BoosterPreset& boosterPreset) {
    preset = boosterPreset;
    initialized = true;
    gameObject()->name = std::string("Booster") + BoosterTypeName(preset.Type);
    if (costText) costText->text = std::to_string(preset.Price.value);
    if (Image* badge = icon.Get()) {
        badge->color = preset.IconColor;
        preset.Icon.Build(badge->gameObject(), Color::White());
    }
}

void BoosterButtonUI::OnClick() {
    if (!initialized) return;
    if (!PlayerProgress::Current().CanComsumeThisBooster(preset.Price)) {
        // Not selected; a short shake says why nothing happened.
        // One shake at a time: a shake started mid-shake would take the moved text as home.
        if (costText && !shake.IsActive()) shake = DOShakePosition(costText->transform(), 0.3f, 12);
        return;
    }
    OnBoosterSelected.Invoke(preset);
}
