/*
 * Runs one status panel whose title and body are copied from templates into two holders, plus a
 * separate notice about saving. Each Show... method for a status first clears the holders, then
 * places its own content and sets the buttons it needs. A reward waits in _diamonRewarded until a
 * button closes the panel, and PayReward then pays it. Two counters, contentVersion_ and
 * noticeVersion_, let delayed work see that something newer has replaced what it was started for.
 */
#include "shell/StatusUI.h"

#include "board/Helper.h"
#include "engine/Log.h"
#include "engine/SaveStatus.h"
#include "progress/PlayerProgress.h"
#include "shell/NumberUI.h"
#include "shell/RewardInfo.h"
#include "vfx/Rotator.h"
#include "vfx/VfxManager.h"

void StatusUI::Awake() {
    if (!ClaimInstance()) return;
    Ref<StatusUI> self(this);
    connections_.Add(SaveStatus::Changed().Subscribe([self](const SaveStatus::Change& change) {
        if (self) self->ShowSaveNotice(change.message);
    }));
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (!self) return;
            self->CloseNow();
            SetVisible(self->closeButton, false);
        }));
    if (okButton)
        connections_.Add(okButton->onClick.Subscribe([self] {
            if (!self) return;
            self->CloseLater();
            SetVisible(self->okButton, false);
        }));
}

// Saves may have started failing while the app came up, before this panel listened.
void StatusUI::Start() {
    Hide();
    // A notice that arrived through the subscription made in Awake is newer than anything read
    // here, so it stays.
    if (noticeVersion_ > 0) return;
    if (SaveStatus::IsFailing())
        ShowSaveNotice(SaveStatus::FailingMessage());
    else if (!SaveStatus::Notice().empty())
        ShowSaveNotice(SaveStatus::Notice());
    else if (saveNotice)
        saveNotice->SetActive(false);
}

void StatusUI::ShowSaveNotice(const std::string& text) {
    if (!saveNotice) return;
    if (saveNoticeText) saveNoticeText->text = text;
    saveNotice->SetActive(true);
    // Each notice carries its own number: if notice 2 appears while notice 1 is waiting, the first
    // wait ends with 1 against a noticeVersion_ of 2 and hides nothing.
    StartCoroutine(HideSaveNoticeAfter(saveNoticeSeconds, ++noticeVersion_));
}

// Real time, so a paused game still sees the notice go; a newer notice keeps its own time.
Routine StatusUI::HideSaveNoticeAfter(float seconds, int version) {
    co_await WaitForSecondsRealtime{seconds};
    if (noticeVersion_ == version && saveNotice) saveNotice->SetActive(false);
}

bool StatusUI::OnBack() {
    if (!IsShown()) return false;
    // OK is tried before close, and the break keeps one key press to one button.
    for (const Ref<Button>* b : {&okButton, &closeButton})
        if (Button* button = b->Get(); button && button->isActiveAndEnabled() && button->IsInteractable()) {
            button->Press();
            break;
        }
    // While the panel is shown the key counts as answered even if neither button could be pressed,
    // so KeyRouter::Back does not reach the panels beneath.
    return true;
}

void StatusUI::Show() {
    if (content) content->SetActive(true);
}

void StatusUI::Hide() {
    if (content) content->SetActive(false);
}

void StatusUI::SetVisible(const Ref<Button>& button, bool visible) {
    if (button) button->gameObject()->SetActive(visible);
}

void StatusUI::CloseNow() {
    Hide();
    PayReward();
}

// The panel goes at once and the payment follows half a second later; until then the amount stays
// in _diamonRewarded.
void StatusUI::CloseLater() {
    Hide();
    Ref<StatusUI> self(this);
    Helper::DelayedCall(this, 0.5f, [self] {
        if (self) self->PayReward();
    });
}

// The diamond effect credits the amount; without it the balance is raised directly, so a
// reward is never lost.
void StatusUI::PayReward() {
    const int amount = _diamonRewarded;
    // Closing a panel that holds no reward, such as the loading or network error status, ends here
    // if nothing is pending.
    if (amount <= 0) return;
    // Emptied before paying, so a second close, or a close during CloseLater's delay, cannot pay
    // the same reward twice.
    _diamonRewarded = 0;
    if (debug) Log::Info("StatusUI: pay " + std::to_string(amount) + " diamonds");
    if (VfxManager* vfx = VfxManager::Instance()) {
        vfx->SpawnDiamonsVfx(amount, {0, 0}, nullptr);
        return;
    }
    PlayerProgress::Current().AddDiamons(amount);
}

// Returns the active copy, or null when the template or the holder is not set; SetRewardAmount
// accepts that null.
GameObject* StatusUI::Place(const Ref<GameObject>& tmpl, const Ref<GameObject>& holder) {
    if (!tmpl || !holder) return nullptr;
    GameObject* copy = Instantiate(*tmpl, holder.Get());
    copy->SetActive(true);
    return copy;
}

void StatusUI::ClearOldContent() {
    // Outdates any reward body still waiting to be placed by ShowRewardInfo.
    ++contentVersion_;
    for (const Ref<GameObject>* holder : {&titleHolder, &contentHolder}) {
        if (!*holder) continue;
        while ((*holder)->childCount() > 0) DestroyImmediate((*holder)->GetChild(0));
    }
}

void StatusUI::ShowLoadingStatus() {
    ClearOldContent();
    Place(loadingContentTemplate, contentHolder);
    SetVisible(okButton, false);
    Show();
    SetVisible(closeButton, false);
    // A pending request can be dismissed after a while.
    Ref<StatusUI> self(this);
    Helper::DelayedCall(this, 2.f, [self] {
        if (self) SetVisible(self->closeButton, true);
    });
}

void StatusUI::SetCovered(bool covered) {
    if (!contentHolder) return;
    // Rotators in the body stop turning while the panel is covered and resume when it is
    // uncovered.
    for (Rotator* r : contentHolder->GetComponentsInChildren<Rotator>(true)) r->SetEnabled(!covered);
}

void StatusUI::ShowRewardInfo(int diamonsRewarded) {
    // Stored before the delayed placement, so closing the panel in the meantime still pays.
    _diamonRewarded = diamonsRewarded;
    ClearOldContent();
    Show();
    Ref<StatusUI> self(this);
    // Content shown in the meantime wins: a late placement would stack a second body.
    const int version = contentVersion_;
    Helper::DelayedCall(this, 0.02f, [self, diamonsRewarded, version] {
        if (!self || self->contentVersion_ != version) return;
        self->Place(self->rewardTitleTemplate, self->titleHolder);
        // Zero or less gets the failure body with a count of 0, matching PayReward, which pays
        // nothing for such amounts.
        if (diamonsRewarded <= 0)
            SetRewardAmount(self->Place(self->failRewardContentTemplate, self->contentHolder), 0);
        else
            SetRewardAmount(self->Place(self->successRewardContentTemplate, self->contentHolder),
                            diamonsRewarded);
        SetVisible(self->okButton, true);
    });
}

void StatusUI::ShowNoInternetConnectionInfo() {
    ClearOldContent();
    Place(errorTitleTemplate, titleHolder);
    Place(networkErrorContentTemplate, contentHolder);
    SetVisible(okButton, true);
    Show();
}

// The body's reward display counts to the amount; a body built without one shows its counter.
void StatusUI::SetRewardAmount(GameObject* body, int amount) {
    if (!body) return;
    // RewardInfo is looked for first, since a body that has one may also contain the NumberUI it
    // drives.
    if (RewardInfo* info = body->GetComponentInChildren<RewardInfo>())
        info->SetRewardAmount(amount);
    else if (NumberUI* number = body->GetComponentInChildren<NumberUI>())
        number->SetValue(amount);
}
