/*
 * Shows the panel at start while no acceptance is stored, mirrors the slider in the age text, and
 * on accepting stores the acceptance, then the age read back from that text.
 */
#include "shell/WelcomePopupUI.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "shell/MainMenuUI.h"

void WelcomePopupUI::Start() {
    DefaultFocus(acceptButton);
    if (Prefs::GetInt(kAcceptedKey, 0) == 0) Show(nullptr, false);
    Ref<WelcomePopupUI> self(this);
    if (acceptButton)
        connections_.Add(acceptButton->onClick.Subscribe([self] {
            if (self) self->Accept();
        }));
    if (yearOldSlider)
        connections_.Add(yearOldSlider->onValueChanged.Subscribe([self](float v) {
            if (self) self->OnSliderChanged(v);
        }));
}

bool WelcomePopupUI::OnBack() {
    return MainMenuUI::AskToQuit();
}

void WelcomePopupUI::OnSliderChanged(float value) {
    if (yearOldText) yearOldText->text = std::to_string(int(std::floor(value)));
}

void WelcomePopupUI::Accept() {
    Hide(nullptr, false);
    // Stored before the age is looked at, so a missing or unreadable age text still leaves the
    // terms accepted.
    Prefs::SetInt(kAcceptedKey, 1);
    if (!yearOldText) return;
    const std::string& text = yearOldText->text;
    int age = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), age);
    // The whole text must be a number: "18+" yields 18 but stops before the plus, so no age is
    // stored.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Warning("The age \"" + text + "\" is not a number and is not stored");
        return;
    }
    Prefs::SetInt(kAgeKey, age);
}
