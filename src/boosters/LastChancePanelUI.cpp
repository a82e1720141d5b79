/*
 * Offers one button per booster preset in a popup and reports the player's answer through the
 * callback given to Hide. Initialize builds the buttons and has to run before Show, which shrinks
 * them and starts the coroutine that pops them up in turn. A choice ends in BoosterSelected, the
 * close button in ClosingPopup.
 */
#include "boosters/LastChancePanelUI.h"

#include "audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

LastChancePanelUI::LastChancePanelUI() {
    flashZoomTime = 0.05f;
    deltaScale = 0.1f;
}

// A copy starts without buttons, connections or a running reveal, so calling Initialize on it
// cannot destroy the original's buttons.
LastChancePanelUI::LastChancePanelUI(const LastChancePanelUI& o)
    : PopupUI(o),
      closeButton(o.closeButton),
      boosterHolderTransform(o.boosterHolderTransform),
      revealDuration(o.revealDuration),
      revealInterval(o.revealInterval) {}

void LastChancePanelUI::Awake() {
    PopupUI::Awake();
    // The keys start on the first booster on offer.
    if (!firstSelected) firstSelected = boosterHolderTransform;
    if (!closeButton) return;
    // The handlers hold a Ref and test it again after hiding, because the panel may be gone by
    // then.
    Ref<LastChancePanelUI> self(this);
    closeConnection = closeButton->onClick.Subscribe([self] {
        if (!self) return;
        self->Hide(
            [self] {
                if (self) self->ClosingPopup.Invoke();
            },
            false);
    });
}

void LastChancePanelUI::Initialize(const std::vector<BoosterPreset>& boosterPresets) {
    buttonConnections.Clear();
    for (const auto& old : boosterButtons)
        if (old) ::Destroy(old->gameObject());
    boosterButtons.clear();
    if (!boosterHolderTransform) return;
    Ref<LastChancePanelUI> self(this);
    for (const BoosterPreset& preset : boosterPresets) {
        GameObject* go = Templates::Instantiate(kButtonTemplate, boosterHolderTransform.Get());
        auto* button = go ? go->GetComponentInChildren<BoosterButtonUI>(true) : nullptr;
        if (!button) {
            Log::Error(std::string("Cannot Load ") + kButtonTemplate);
            if (go) ::Destroy(go);
            return;
        }
        button->Initialize(preset);
        buttonConnections.Add(button->OnBoosterSelected.Subscribe([self](const BoosterPreset& chosen) {
            if (self) self->OnButtonSelected(chosen);
        }));
        boosterButtons.emplace_back(button);
    }
}

void LastChancePanelUI::Show(Action, bool) {
    if (IsShown()) return;
    PopupUI::Show(nullptr, true);
    // All buttons shrink now; the coroutine reaches the later ones only after a wait, and they
    // would stand at full size until then.
    for (const auto& button : boosterButtons)
        if (button) button->transform().localScale = Vec3{0, 0, 0};
    StopCoroutine(reveal);
    reveal = StartCoroutine(RevealButtons());
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundId::OutOfMove);
}

void LastChancePanelUI::OnButtonSelected(const BoosterPreset& preset) {
    Ref<LastChancePanelUI> self(this);
    // Copied because the hide callback can run after the reference passed in has ended.
    const BoosterPreset chosen = preset;
    Hide(
        [self, chosen] {
            if (self) self->BoosterSelected.Invoke(chosen);
        },
        false);
}

Routine LastChancePanelUI::RevealButtons() {
    for (size_t i = 0; i < boosterButtons.size(); ++i) {
        BoosterButtonUI* button = boosterButtons[i].Get();
        if (!button) continue;
        button->transform().localScale = Vec3{0, 0, 0};
        DOScale(button->transform(), 1.f, revealDuration).SetEase(Ease::OutBack);
        // The default wait is shorter than a pop, so the pops overlap: three buttons start at
        // about 0, 0.2 and 0.4 seconds, and the last is full size at about 0.9.
        co_await WaitForSeconds{revealInterval};
    }
}
