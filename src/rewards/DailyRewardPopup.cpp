#include "rewards/DailyRewardPopup.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "rewards/DailyRewardManager.h"
#include "sdk/AdPlatform.h"
#include "services/AdsManager.h"
#include "shell/StatusUI.h"

namespace DailyRewards {
namespace {
void SetVisible(GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}
GameObject* ObjectOf(const Component* c) {
    return c ? c->gameObject() : nullptr;
}
void Claim(bool withAds) {
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->Claim(withAds);
}
}  // namespace

DailyRewardPopup::DailyRewardPopup(const DailyRewardPopup& o)
    : PopupUI(o),
      dayUIs(o.dayUIs),
      nextRewardInText(o.nextRewardInText),
      normalClaimButton(o.normalClaimButton),
      adsClaimButton(o.adsClaimButton),
      closeButton(o.closeButton),
      focusFrame(o.focusFrame) {}

void DailyRewardPopup::Awake() {
    PopupUI::Awake();
    Ref<DailyRewardPopup> self(this);
    keys_ = Input::OnKeyDown().Subscribe([self](KeyCode key) {
        if (self) self->OnKey(key);
    });
}

void DailyRewardPopup::OnDestroy() {
    keys_.Disconnect();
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
    const size_t count = std::min(days.size(), dayUIs.size());
    for (size_t i = 0; i < count; ++i)
        if (dayUIs[i]) dayUIs[i]->Initialize(int(i) + 1, days[i]);
    // Tiles beyond the calendar stay out of sight.
    for (size_t i = count; i < dayUIs.size(); ++i) SetVisible(ObjectOf(dayUIs[i].Get()), false);
    initialized = true;
    if (adsClaimButton) {
        const DailyRewardManager* manager = DailyRewardManager::Instance();
        const int multiplier = manager ? manager->claimMultiplier : 2;
        if (GameObject* label = adsClaimButton->gameObject()->Find("Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = "X" + std::to_string(multiplier);
    }
}

void DailyRewardPopup::Show(Action onCompleted, bool useAnimation) {
    const bool wasShown = isShown;
    focus_ = 0;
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
        SetVisible(ObjectOf(adsClaimButton.Get()), ads && ads->IsRewardedAdsLoaded());
    } else {
        if (nextRewardInText) nextRewardInText->text = manager->GetRemainingTime();
        SetVisible(ObjectOf(nextRewardInText.Get()), true);
        SetVisible(ObjectOf(normalClaimButton.Get()), false);
        SetVisible(ObjectOf(adsClaimButton.Get()), false);
    }
    for (const auto& day : dayUIs)
        if (day) day->UpdateUI(manager->GetCurrentDay());
    PlaceFocus();
}

std::vector<Button*> DailyRewardPopup::VisibleClaims() const {
    std::vector<Button*> out;
    for (Button* b : {normalClaimButton.Get(), adsClaimButton.Get()})
        if (b && b->gameObject()->activeSelf()) out.push_back(b);
    return out;
}

void DailyRewardPopup::PlaceFocus() {
    if (!focusFrame) return;
    const std::vector<Button*> claims = VisibleClaims();
    if (claims.empty()) {
        focusFrame->SetActive(false);
        return;
    }
    focus_ = std::clamp(focus_, 0, int(claims.size()) - 1);
    GameObject* target = claims[size_t(focus_)]->gameObject();
    if (focusFrame->parent() != target) {
        focusFrame->SetParent(target, 0);  // behind the button's face
        focusFrame->transform().Stretch();
        focusFrame->transform().sizeDelta = {20, 20};
    }
    focusFrame->SetActive(true);
}

bool DailyRewardPopup::Covered() const {
    const StatusUI* status = StatusUI::Instance();
    if (status && status->content && status->content->activeSelf()) return true;
    const IAdPlatform* platform = AdPlatform::Current();
    return platform && platform->IsShowingFullScreenAd();
}

void DailyRewardPopup::OnKey(KeyCode key) {
    if (!isShown || Covered()) return;
    const std::vector<Button*> claims = VisibleClaims();
    // Escape reaches the popup through the key router, as the top panel's OnBack.
    switch (key) {
        case KeyCode::Left:
        case KeyCode::Right:
            if (!claims.empty()) {
                focus_ = (focus_ + (key == KeyCode::Right ? 1 : int(claims.size()) - 1)) % int(claims.size());
                PlaceFocus();
            }
            break;
        case KeyCode::Enter:
        case KeyCode::Space:
            if (!claims.empty())
                claims[size_t(std::clamp(focus_, 0, int(claims.size()) - 1))]->onClick.Invoke();
            break;
        default:
            break;
    }
}
}  // namespace DailyRewards
