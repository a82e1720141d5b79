/*
 * Draws the popup from DailyRewardManager's state and passes its claim clicks back to that
 * manager, so no reward state is kept here. Initialize hands the calendar to the tiles and lets
 * the timed redraw work. Show draws once and starts the Refresh routine, which calls UpdateUI
 * until the popup is hidden.
 */
#include "rewards/DailyRewardPopup.h"

#include "engine/GameObject.h"
#include "rewards/DailyRewardManager.h"
#include "services/AdsManager.h"

namespace DailyRewards {
namespace {
void SetVisible(GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}
// Gives null for an unset reference, which SetVisible ignores, so callers need no check of their
// own.
GameObject* ObjectOf(const Component* c) {
    return c ? c->gameObject() : nullptr;
}
void Claim(bool withAds) {
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->Claim(withAds);
}
}  // namespace

// Copies the references only: timer, initialized, the routine and the click connections start
// fresh, so a copy needs its own Start and Initialize.
DailyRewardPopup::DailyRewardPopup(const DailyRewardPopup& o)
    : PopupUI(o),
      dayUIs(o.dayUIs),
      nextRewardInText(o.nextRewardInText),
      normalClaimButton(o.normalClaimButton),
      adsClaimButton(o.adsClaimButton),
      closeButton(o.closeButton) {}

void DailyRewardPopup::Awake() {
    PopupUI::Awake();
    // The keys start on the plain claim; the key layer's focus moves between the buttons.
    DefaultFocus(normalClaimButton);
}

void DailyRewardPopup::Start() {
    PopupUI::Start();
    Ref<DailyRewardPopup> self(this);
    if (normalClaimButton) connections_.Add(normalClaimButton->onClick.Subscribe([] { Claim(false); }));
    if (adsClaimButton) connections_.Add(adsClaimButton->onClick.Subscribe([] { Claim(true); }));
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Hide(nullptr, false);
        }));
    // Opened before its first frame, it already shows what is due.
    if (!isShown) {
        SetVisible(ObjectOf(nextRewardInText.Get()), false);
        SetVisible(ObjectOf(normalClaimButton.Get()), false);
        SetVisible(ObjectOf(adsClaimButton.Get()), false);
    }
}

void DailyRewardPopup::Initialize(const std::vector<DayProperties>& days) {
    // With 5 days and 7 tiles, tiles 0 to 4 become days 1 to 5 and tiles 5 and 6 are hidden; days
    // beyond the last tile are not drawn.
    const size_t count = std::min(days.size(), dayUIs.size());
    for (size_t i = 0; i < count; ++i)
        if (dayUIs[i]) dayUIs[i]->Initialize(int(i) + 1, days[i]);
    // Tiles beyond the calendar stay out of sight.
    for (size_t i = count; i < dayUIs.size(); ++i) SetVisible(ObjectOf(dayUIs[i].Get()), false);
    initialized = true;
    if (adsClaimButton) {
        const DailyRewardManager* manager = DailyRewardManager::Instance();
        // Without a manager the label reads "X2", matching the manager's default multiplier.
        const int multiplier = manager ? manager->claimMultiplier : 2;
        if (GameObject* label = adsClaimButton->gameObject()->Find("Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = "X" + std::to_string(multiplier);
    }
}

void DailyRewardPopup::Show(Action onCompleted, bool useAnimation) {
    // Read before the base Show, which may change it. Showing an already shown popup redraws it
    // but leaves the running routine alone.
    const bool wasShown = isShown;
    // Drawn before the base Show, so the popup does not appear with old content.
    UpdateUI();
    PopupUI::Show(std::move(onCompleted), useAnimation);
    if (wasShown) return;
    timer = 0;
    StopCoroutine(refresh_);
    refresh_ = StartCoroutine(Refresh());
}

void DailyRewardPopup::Hide(Action onCompleted, bool useAnimation) {
    StopCoroutine(refresh_);
    PopupUI::Hide(std::move(onCompleted), useAnimation);
}

// Real time, so the countdown runs on whatever the game's time scale is.
Routine DailyRewardPopup::Refresh() {
    while (isShown) {
        co_await WaitForSecondsRealtime{refreshTime};
        timer = 0;
        // isShown is tested again because the popup may have been hidden during the wait.
        if (initialized && isShown) UpdateUI();
    }
}

void DailyRewardPopup::UpdateUI() {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    if (!manager) return;
    if (manager->TimeExpired()) {
        SetVisible(ObjectOf(nextRewardInText.Get()), false);
        SetVisible(ObjectOf(normalClaimButton.Get()), true);
        const AdsManager* ads = AdsManager::Instance();
        // The plain claim shows whenever a reward is due; this one also needs an advertisement
        // ready, and is looked at again on each redraw.
        SetVisible(ObjectOf(adsClaimButton.Get()), ads && ads->IsRewardedAdReady());
    } else {
        if (nextRewardInText) nextRewardInText->text = manager->GetRemainingTime();
        SetVisible(ObjectOf(nextRewardInText.Get()), true);
        SetVisible(ObjectOf(normalClaimButton.Get()), false);
        SetVisible(ObjectOf(adsClaimButton.Get()), false);
    }
    // Tiles are redrawn in both states, since a claim moves the current day while the popup is
    // open.
    for (const auto& day : dayUIs)
        if (day) day->UpdateUI(manager->GetCurrentDay());
}

}  // namespace DailyRewards
