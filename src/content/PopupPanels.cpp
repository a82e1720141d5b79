/*
 * Builds the pause, settings, welcome, developer and log panels. Each builder makes a panel with a
 * frame, adds the panel's component to the root, creates the controls inside the frame and stores
 * them in the component's fields, then returns the root. The pause and settings builders also
 * store their panel in the GameManager they are given. The order numbers decide what covers what:
 * pause 200, settings 210, welcome 300, developer 350, log 360.
 */
#include "content/LegalLinks.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "engine/Json.h"
#include "engine/RectMask.h"
#include "engine/Slider.h"
#include "shell/GameManager.h"
#include "shell/HiddenPopup.h"
#include "shell/MobileDebug.h"
#include "shell/PausePanelUI.h"
#include "shell/QuitButton.h"
#include "shell/SettingPopupUI.h"
#include "shell/WelcomePopupUI.h"

namespace {
// Attach puts a component on the button that carries the document's title, text asset and address
// setting, so the button can open its document without help from the panel that holds it.
Button* LinkButton(const std::string& name, GameObject* frame, const std::string& caption,
                   const LegalLinks::Document& document, Vec2 pos, Vec2 size) {
    Button* b = ShellUi::WideButton(name, frame, caption, Palette::PanelLight, pos, size);
    LegalLinks::Attach(b, document);
    return b;
}
}  // namespace

namespace ShellContent {
GameObject* BuildPausePanel(GameManager& manager) {
    ShellUi::Panel p = ShellUi::BuildPanel("PausePanel", nullptr, 200, {860, 1140}, "Paused");
    auto* panel = p.root->AddComponent<PausePanelUI>();
    ShellUi::Bind(*panel, p);
    panel->closeButton = ShellUi::CornerClose("PauseCloseButton", p.frame);
    panel->resumeButton = ShellUi::WideButton("ResumeButton", p.frame, "Resume", Palette::Positive, {0, 290});
    panel->restartButton =
        ShellUi::WideButton("RestartButton", p.frame, "Restart", Palette::Accent, {0, 120});
    panel->homeButton =
        ShellUi::WideButton("HomeButton", p.frame, "Game menu", Palette::PanelLight, {0, -50});
    // SwitchRow hands its icon back through this one variable, which the second row overwrites.
    // Each icon must therefore be stored in the panel before the next SwitchRow call, or both
    // fields would point at the vibration icon.
    GameObject* icon = nullptr;
    panel->soundSettingButton =
        ShellUi::SwitchRow("SoundButton", p.frame, "Sound", {0, -240}, ShellUi::SoundIcon, &icon);
    panel->sfxIcon = icon->GetComponent<IconSprite>();
    panel->vibrationSettingButton =
        ShellUi::SwitchRow("VibrationButton", p.frame, "Vibration", {0, -420}, ShellUi::VibrationIcon, &icon);
    panel->vibrationIcon = icon->GetComponent<IconSprite>();
    manager.pausePanelUI = panel;
    return p.root;
}

GameObject* BuildSettingPopup(GameManager& manager) {
    // Order 210 keeps the settings above the pause panel at 200 and the statistics at 205.
    ShellUi::Panel p = ShellUi::BuildPanel("SettingPopup", nullptr, 210, {860, 1300}, "Settings");
    auto* panel = p.root->AddComponent<SettingPopupUI>();
    ShellUi::Bind(*panel, p);
    panel->closeButton = ShellUi::CornerClose("SettingsCloseButton", p.frame);
    GameObject* icon = nullptr;
    panel->soundSettingButton =
        ShellUi::SwitchRow("SoundButton", p.frame, "Sound", {0, 380}, ShellUi::SoundIcon, &icon);
    panel->sfxIcon = icon->GetComponent<IconSprite>();
    panel->vibrationSettingButton =
        ShellUi::SwitchRow("VibrationButton", p.frame, "Vibration", {0, 210}, ShellUi::VibrationIcon, &icon);
    panel->vibrationIcon = icon->GetComponent<IconSprite>();
    // The gap between the vibration row at 210 and these links at -130 is left on purpose:
    // AddReminderSwitch in ServicesContent.cpp puts its button there, at 40, which keeps the step
    // of 170. Moving rows here means checking that button too.
    panel->privacyButton =
        LinkButton("PrivacyButton", p.frame, "Privacy", LegalLinks::kPrivacy, {-180, -130}, {330, 110});
    panel->termOfServiceButton =
        LinkButton("TermsButton", p.frame, "Terms", LegalLinks::kTerms, {180, -130}, {330, 110});
    panel->resetProgressButton = ShellUi::WideButton("ResetProgressButton", p.frame, "Reset progress",
                                                     Palette::Negative, {0, -290}, {500, 120});
    // The panel keeps no pointer to this button; the QuitButton component on the button's own
    // object does the work.
    ShellUi::WideButton("QuitButton", p.frame, "Quit game", Palette::PanelLight, {0, -450}, {500, 120})
        ->gameObject()
        ->AddComponent<QuitButton>();
    panel->gameVersion =
        Ui::Label("Version", p.frame, "version", 38, Palette::TextDim, {0.5f, 0}, {0, 50}, {600, 56});
    manager.settingPopupUI = panel;
    return p.root;
}

// BuildServices later reads acceptButton from this panel's component, so this popup has to be
// built before the services.
GameObject* BuildWelcomePopup() {
    ShellUi::Panel p = ShellUi::BuildPanel("WelcomePopup", nullptr, 300, {900, 1240}, "Welcome!");
    auto* panel = p.root->AddComponent<WelcomePopupUI>();
    ShellUi::Bind(*panel, p);
    Ui::Label("Intro", p.frame, "Six puzzle games, one pocket.\nBefore you play, please read our terms.", 46,
              Palette::Text, {0.5f, 0.5f}, {0, 360}, {760, 150});
    Ui::Label("Agreement", p.frame, "By tapping Accept you agree to our terms of use and our privacy notice.",
              40, Palette::TextDim, {0.5f, 0.5f}, {0, 225}, {760, 110});
    panel->termsButton =
        LinkButton("TermsLink", p.frame, "Terms of use", LegalLinks::kTerms, {-195, 95}, {350, 100});
    panel->privacyButton =
        LinkButton("PrivacyLink", p.frame, "Privacy notice", LegalLinks::kPrivacy, {195, 95}, {350, 100});

    Ui::Label("AgeCaption", p.frame, "Your age", 46, Palette::Text, {0.5f, 0.5f}, {-120, -40}, {400, 70},
              TextAnchor::MiddleLeft);
    // The text must match the slider's starting value below, because that value is set without a
    // notification that could update the label.
    auto* age =
        Ui::Label("AgeValue", p.frame, "18", 70, Palette::Accent, {0.5f, 0.5f}, {230, -40}, {200, 90});
    // The slider: a track, its fill and a round handle.
    auto* track = Ui::Shape("AgeSlider", p.frame, {0.5f, 0.5f}, {0, -150}, {700, 40}, Palette::BackgroundDeep,
                            ShapeKind::RoundedRect, 20);
    GameObject* fill = Ui::Fill("Fill", track->gameObject());
    fill->AddComponent<Image>()->color = Palette::Accent;
    fill->GetComponent<Image>()->SetShape(ShapeKind::RoundedRect, 20);
    // Fill and knob let the pointer through, so a press anywhere along the bar lands on the track,
    // which carries the Slider.
    fill->GetComponent<Image>()->raycastTarget = false;
    GameObject* handle = Ui::Node("Handle", track->gameObject(), {0, 0.5f}, {0, 0}, {90, 90});
    // The centred pivot makes the handle's position mean its middle, so it sits evenly over the
    // end of the fill.
    handle->transform().pivot = {0.5f, 0.5f};
    auto* knob = Ui::Shape("Knob", handle, {0.5f, 0.5f}, {0, 0}, {90, 90}, Palette::Text, ShapeKind::Circle);
    knob->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // Range, rounding and moving parts are set before the value, so the value is applied to a
    // finished slider. Ages run from 1 to 99 in whole steps; 18 lies (18 - 1) / 98, about 17
    // percent, along the track.
    slider->minValue = 1;
    slider->maxValue = 99;
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValueWithoutNotify(18);
    Ui::Label("AgeHint", p.frame, "Slide to set your age", 36, Palette::TextDim, {0.5f, 0.5f}, {0, -235},
              {700, 50});

    panel->yearOldText = age;
    panel->yearOldSlider = slider;
    panel->acceptButton =
        ShellUi::WideButton("AcceptButton", p.frame, "Accept", Palette::Positive, {0, -420});
    return p.root;
}

GameObject* BuildHiddenPopup() {
    ShellUi::Panel p = ShellUi::BuildPanel("HiddenPopup", nullptr, 350, {860, 1200}, "Developer");
    auto* panel = p.root->AddComponent<HiddenPopup>();
    // This panel and the log panel take their content directly instead of going through
    // ShellUi::Bind, so a change to what Bind sets does not reach them.
    panel->content = p.content;
    panel->closeButton = ShellUi::CornerClose("HiddenCloseButton", p.frame);
    panel->deleteAllSaveButton = ShellUi::WideButton("DeleteAllButton", p.frame, "Delete all saved data",
                                                     Palette::Negative, {0, 300}, {700, 140});
    // The space below this button, whose lower edge is at 135 - 70 = 65, is filled by
    // AddReminderControls in ServicesContent.cpp, from the caption at -10 down to the line at
    // -370.
    panel->clearDailyRewardDataButton = ShellUi::WideButton(
        "ClearDailyRewardButton", p.frame, "Clear daily reward", Palette::PanelLight, {0, 135}, {700, 140});
    Ui::Label("Hint", p.frame, "Deletes diamonds, games, scores and settings.", 36, Palette::TextDim,
              {0.5f, 0}, {0, 60}, {700, 60});
    return p.root;
}

GameObject* BuildMobileDebug() {
    ShellUi::Panel p = ShellUi::BuildPanel("MobileDebug", nullptr, 360, {960, 1500}, "Log");
    auto* panel = p.root->AddComponent<MobileDebug>();
    panel->content = p.content;
    panel->closeButton = ShellUi::CornerClose("DebugCloseButton", p.frame);
    auto* well = Ui::Shape("LogWell", p.frame, {0.5f, 0.5f}, {0, 0}, {860, 1000}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 30);
    well->raycastTarget = false;
    // The mask cuts the log off at the well's edge. The text is aligned to the lower left, so a
    // log too long for the box grows upwards and loses its oldest lines at the top, while the last
    // ones stay in view.
    well->gameObject()->AddComponent<RectMask>();
    auto* log = Ui::Label("LogText", well->gameObject(), "", 30, Palette::TextDim, {0.5f, 0.5f}, {0, 0},
                          {820, 960}, TextAnchor::LowerLeft);
    // Best fit would shrink a long log until it could not be read, and rich text would take angle
    // brackets in a message for markup, so both are off.
    log->bestFit = false;
    log->richText = false;
    panel->debugTextUI = log;
    panel->clearButton =
        ShellUi::WideButton("ClearLogButton", p.frame, "Clear", Palette::PanelLight, {0, -620}, {400, 120});
    return p.root;
}
}  // namespace ShellContent
