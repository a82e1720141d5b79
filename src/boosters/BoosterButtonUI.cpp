#include "boosters/BoosterButtonUI.h"

#include <string>

#include "engine/GameObject.h"
#include "progress/PlayerProgress.h"
#include "vfx/VfxManager.h"

BoosterButtonUI::BoosterButtonUI(const BoosterButtonUI& o)
    : Component(o),
      icon(o.icon),
      button(o.button),
      costText(o.costText),
      affordableColor(o.affordableColor),
      unaffordableColor(o.unaffordableColor),
      preset(o.preset),
      initialized(o.initialized) {}

Event<BoosterButtonUI*>& BoosterButtonUI::NotEnoughDiamonds() {
    static Event<BoosterButtonUI*> event;
    return event;
}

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
        // Not selected; a short shake of the price and a plain word say why nothing happened.
        // One shake at a time: a shake started mid-shake would take the moved text as home.
        if (costText && !shake.IsActive()) {
            shake = DOShakePosition(costText->transform(), 0.3f, 12);
            // Offsets from the middle of the canvas: centred, a little above the button.
            const Vec2 at{0, transform().WorldPosition().y - 960 + 280};
            if (VfxManager* vfx = VfxManager::Instance())
                vfx->SpawnInformationVfx(kNotEnoughText, at, nullptr);
        }
        NotEnoughDiamonds().Invoke(this);
        return;
    }
    OnBoosterSelected.Invoke(preset);
}
