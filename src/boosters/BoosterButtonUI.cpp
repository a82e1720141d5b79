#include "boosters/BoosterButtonUI.h"

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "progress/PlayerProgress.h"
#include "vfx/VfxManager.h"

BoosterButtonUI::BoosterButtonUI(const BoosterButtonUI& o)
    : Component(o),
      icon(o.icon),
      button(o.button),
      costText(o.costText),
      affordableColor(o.affordableColor),
      unaffordableColor(o.unaffordableColor),
      unavailableAlpha(o.unavailableAlpha),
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
    if (!initialized) return;
    if (costText) {
        const bool canPay = PlayerProgress::Current().CanComsumeThisBooster(preset.Price);
        costText->color = canPay ? affordableColor : unaffordableColor;
    }
    ShowAvailability();
}

void BoosterButtonUI::ShowAvailability() {
    const bool now = whyUnavailable && !whyUnavailable().empty();
    if (now == unavailable) return;
    unavailable = now;
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group->alpha = unavailable ? unavailableAlpha : 1;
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
    // A booster that could not act is never armed, so never charged: the press says why.
    if (const std::string why = whyUnavailable ? whyUnavailable() : std::string(); !why.empty()) {
        ShowAvailability();
        Say(why);
        return;
    }
    if (!PlayerProgress::Current().CanComsumeThisBooster(preset.Price)) {
        // Not selected; a short shake of the price and a plain word say why nothing happened.
        // One shake at a time: a shake started mid-shake would take the moved text as home.
        if (costText && !shake.IsActive()) {
            shake = DOShakePosition(costText->transform(), 0.3f, 12);
            Say(kNotEnoughText);
        }
        NotEnoughDiamonds().Invoke(this);
        return;
    }
    OnBoosterSelected.Invoke(preset);
}

// One word at a time: pressing again while it still shows adds no copy over it.
void BoosterButtonUI::Say(const std::string& text) {
    constexpr double kShownFor = 1.2;
    if (text == said && Time::unscaledTime - saidAt < kShownFor) return;
    said = text;
    saidAt = Time::unscaledTime;
    // Offsets from the middle of the canvas: centred, a little above the button.
    const Vec2 at{0, transform().WorldPosition().y - 960 + 280};
    if (VfxManager* vfx = VfxManager::Instance()) vfx->SpawnInformationVfx(text, at, nullptr);
}
