/*
 * Creates the rating, reminder and remote settings services and the popups they ask their
 * questions with, and adds reminder controls to two panels built elsewhere. BuildServices makes
 * each service before its popup, because the popup builders write their popup, and for reminders
 * the answer buttons, into the service. The two Add functions work on finished panels, looking up
 * the frame by its path, and the developer controls also need the sender made by BuildServices.
 */
#include "content/ServicesContent.h"

#include "content/Palette.h"
#include "content/ShellUi.h"
#include "services/AdsManager.h"
#include "services/NotificationsSender.h"
#include "services/RateGameManager.h"
#include "services/RateGamePopup.h"
#include "services/ReminderMinutesStepper.h"
#include "services/ReminderPopup.h"
#include "services/ReminderSettingButton.h"
#include "services/RemoteConfigLoader.h"
#include "shell/WelcomePopupUI.h"

namespace {
constexpr const char* kPackageId = "com.brixora.puzzle";

GameObject* BuildRatePopup(RateGameManager& manager) {
    ShellUi::Panel p = ShellUi::BuildPanel("RateGamePopup", nullptr, 320, {860, 900}, "Enjoying Brixora?");
    auto* popup = p.root->AddComponent<RateGamePopup>();
    ShellUi::Bind(*popup, p);
    Ui::Label("Question", p.frame, "How many stars would you give it?", 46, Palette::TextDim, {0.5f, 0.5f},
              {0, 170}, {760, 80});
    GameObject* row = Ui::Node("Stars", p.frame, {0.5f, 0.5f}, {0, 10}, {750, 150});
    for (int i = 0; i < 5; ++i) {
        // Centres run -300, -150, 0, 150, 300, so stars 140 wide have gaps of 10. Names count from
        // 1: RateStar1 to RateStar5.
        GameObject* star = Ui::Node("RateStar" + std::to_string(i + 1), row, {0.5f, 0.5f},
                                    {-300.f + 150.f * i, 0}, {140, 140});
        // The lit star is the first child, drawn over the dark one, which takes the clicks.
        auto* lit =
            Ui::Shape("Lit", star, {0.5f, 0.5f}, {0, 0}, {140, 140}, Palette::Accent, ShapeKind::Star);
        lit->raycastTarget = false;
        auto* dark =
            Ui::Shape("Dark", star, {0.5f, 0.5f}, {0, 0}, {140, 140}, Palette::PanelLight, ShapeKind::Star);
        // The dark star is made second and would cover the lit one; moving it to index 0 puts it
        // behind. The lit star can then be shown or hidden without touching the dark one.
        dark->gameObject()->SetSiblingIndex(0);
        auto* button = star->AddComponent<Button>();
        button->targetGraphic = dark;
        ShellUi::ClickSound(button);
        auto* sb = star->AddComponent<StarButton>();
        sb->button = button;
        sb->highlighStarGO = lit->gameObject();
        // Pushed from left to right, so the entry at index i stands for i + 1 stars.
        popup->starButtons.push_back(sb);
    }
    popup->laterButton = ShellUi::WideButton("RateLaterButton", p.frame, "Later", Palette::PanelLight,
                                             {-190, -250}, {340, 130});
    popup->rateButton =
        ShellUi::WideButton("RateButton", p.frame, "Rate", Palette::Accent, {190, -250}, {340, 130});
    popup->closeButton = ShellUi::CornerClose("RateCloseButton", p.frame);
    manager.rateGamePopup = popup;
    return p.root;
}

GameObject* BuildReminderPopup(NotificationsSender& sender) {
    ShellUi::Panel p = ShellUi::BuildPanel("ReminderPopup", nullptr, 310, {860, 760}, "Reminders");
    auto* popup = p.root->AddComponent<ReminderPopup>();
    ShellUi::Bind(*popup, p);
    Ui::Label("Question", p.frame, "May Brixora send you a reminder\nwhen you step away from a game?", 44,
              Palette::Text, {0.5f, 0.5f}, {0, 90}, {760, 160});
    Ui::Label("Hint", p.frame, "You can change this in Settings.", 38, Palette::TextDim, {0.5f, 0.5f},
              {0, -40}, {760, 60});
    // The answer buttons go to the sender and not to the popup, so the sender handles the answer
    // itself; the popup is the window around them.
    sender.denyButton = ShellUi::WideButton("ReminderDenyButton", p.frame, "No thanks", Palette::PanelLight,
                                            {-190, -200}, {340, 130});
    sender.allowButton = ShellUi::WideButton("ReminderAllowButton", p.frame, "Allow", Palette::Positive,
                                             {190, -200}, {340, 130});
    sender.permissionPopup = popup;
    return p.root;
}
}  // namespace

namespace ServicesContent {
// The welcome popup may be null or lack its component; the sender's accept button is then left
// unset. Otherwise the popup must be complete at this point, since its acceptButton is read once,
// here.
Screens BuildServices(GameObject* managers, GameObject* welcomePopup) {
    auto* rate = GameObject::Create("RateGameManager", managers)->AddComponent<RateGameManager>();
    rate->googlePlayID = kPackageId;
    auto* sender = GameObject::Create("NotificationsSender", managers)->AddComponent<NotificationsSender>();
    auto* remote = GameObject::Create("RemoteConfigLoader", managers)->AddComponent<RemoteConfigLoader>();
    // The remote interval goes to the ad manager (which limits it again the same way).
    remote->applyInterval = [](int seconds) {
        // The ad manager is looked up when the value arrives, not when this is wired, so the two
        // may be created in either order. If there is no manager at that moment, the value is
        // dropped.
        if (AdsManager* ads = AdsManager::Instance()) ads->SetTimeIntervalShowInterstitialAds(seconds);
    };
    // Besides returning their roots, the two builders fill in the popup fields of rate and sender,
    // so both services are wired to their windows after this line.
    Screens screens{BuildRatePopup(*rate), BuildReminderPopup(*sender), sender};
    // The question comes once the terms are accepted, so first-run panels do not stack.
    if (auto* welcome = welcomePopup ? welcomePopup->GetComponent<WelcomePopupUI>() : nullptr)
        sender->termsAcceptButton = welcome->acceptButton;
    return screens;
}

// Puts the switch into the gap that BuildSettingPopup leaves at 40, between the vibration row at
// 210 and the legal links at -130. Without a Content/Frame path nothing is added and no error is
// raised, so renaming those objects would make the switch vanish quietly.
void AddReminderSwitch(GameObject* settingPopup) {
    GameObject* frame = settingPopup->Find("Content/Frame");
    if (!frame) return;
    Button* b = ShellUi::WideButton("ReminderButton", frame, "Reminders: off", Palette::PanelLight, {0, 40},
                                    {640, 120});
    auto* toggle = b->gameObject()->AddComponent<ReminderSettingButton>();
    toggle->button = b;
    // The component holds the button's label as well as the button, so the text can follow the
    // setting; "Reminders: off" is just the text it is built with.
    toggle->caption = b->gameObject()->GetComponentInChildren<Text>(true);
}

void AddReminderControls(GameObject* hiddenPopup, NotificationsSender& sender) {
    GameObject* frame = hiddenPopup->Find("Content/Frame");
    if (!frame) return;
    Ui::Label("RemindersCaption", frame, "Reminder in minutes", 40, Palette::TextDim, {0.5f, 0.5f}, {0, -10},
              {700, 60});
    // The stepper sits on the frame itself, not on an object of its own, so it lives and is
    // switched on and off with the developer panel's frame.
    auto* stepper = frame->AddComponent<ReminderMinutesStepper>();
    stepper->lessButton =
        ShellUi::WideButton("MinutesLessButton", frame, "-", Palette::PanelLight, {-220, -110}, {140, 110});
    // Starts at 1 and stands between the two step buttons: it spans -100 to 100, they begin 150
    // from the centre, so 50 stays free on each side.
    stepper->value =
        Ui::Label("MinutesInput", frame, "1", 64, Palette::Accent, {0.5f, 0.5f}, {0, -110}, {200, 100});
    stepper->moreButton =
        ShellUi::WideButton("MinutesMoreButton", frame, "+", Palette::PanelLight, {220, -110}, {140, 110});
    stepper->sendButton =
        ShellUi::WideButton("SendNotificationButton", frame, "Send", Palette::Info, {-190, -250}, {340, 120});
    stepper->repeatButton = ShellUi::WideButton("SendRepeatNotificationButton", frame, "Repeat",
                                                Palette::Info, {190, -250}, {340, 120});
    auto* opened = Ui::Label("OpenText", frame, "", 34, Palette::TextDim, {0.5f, 0.5f}, {0, -370}, {700, 50});
    // Stepper and sender share this one label, so the minutes shown and the sender's input cannot
    // drift apart. Replacing the label means setting both fields.
    sender.input = stepper->value;
    sender.openText = opened;
}
}  // namespace ServicesContent
