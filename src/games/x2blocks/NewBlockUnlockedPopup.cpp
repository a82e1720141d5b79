/*
 * Presents a newly reached block between its half and its double and hands out the diamond reward
 * for it. Initialize must run before Show, since it fills the three blocks and fixes
 * currentRewardAmount, which both ways of claiming read later. Show hides the controls and brings
 * them back on a schedule that depends on whether a rewarded ad is ready. From there a button or
 * the back key leads to HideAndReward or ShowAdsAndReward, which close the popup and leave the
 * payout to delayed calls on longer-lived managers.
 */
#include "games/x2blocks/NewBlockUnlockedPopup.h"

#include "audio/AudioManager.h"
#include "board/Helper.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "games/x2blocks/X2BlockRules.h"
#include "progress/PlayerProgress.h"
#include "services/AdsManager.h"
#include "shell/Advertising.h"
#include "shell/EventManager.h"
#include "shell/StatusUI.h"
#include "vfx/VfxManager.h"

// The current reward and the button connections are left out, so a copy starts with a reward of 0
// and makes its own subscriptions in Start.
NewBlockUnlockedPopup::NewBlockUnlockedPopup(const NewBlockUnlockedPopup& o)
    : PopupUI(o),
      baseRewardAmount(o.baseRewardAmount),
      claimMultiplier(o.claimMultiplier),
      rewardAmountText(o.rewardAmountText),
      prevBlock(o.prevBlock),
      unlockedBlock(o.unlockedBlock),
      nextBlock(o.nextBlock),
      watchAdsClaimButton(o.watchAdsClaimButton),
      claimMultipleText(o.claimMultipleText),
      noThanksButton(o.noThanksButton),
      okButton(o.okButton),
      rewardTrans(o.rewardTrans) {}

void NewBlockUnlockedPopup::Start() {
    PopupUI::Start();
    // The multiplier is appended to the label's existing text, so running this twice would show it
    // twice.
    if (claimMultipleText) claimMultipleText->text += " X" + std::to_string(claimMultiplier);
    if (rewardAmountText) rewardAmountText->text = "+" + std::to_string(baseRewardAmount);
    // The handlers hold this reference and test it, so a click arriving after the popup is gone
    // does nothing.
    Ref<NewBlockUnlockedPopup> self(this);
    if (watchAdsClaimButton)
        connections.Add(watchAdsClaimButton->onClick.Subscribe([self] {
            if (self) self->ShowAdsAndReward();
        }));
    for (Button* b : {noThanksButton.Get(), okButton.Get()})
        if (b)
            connections.Add(b->onClick.Subscribe([self] {
                if (self) self->HideAndReward();
            }));
}

void NewBlockUnlockedPopup::ShowBlock(X2Block* block, int64_t number) {
    if (!block) return;
    block->SetNumber(number);
    block->SetColorIndex(X2BlockRules::ColorIndexByNumber(number));
    if (GameController_X2Block* game = GameController_X2Block::Instance())
        block->UpdateColors(game->themeSO.get());
}

// An unlockedNumber of 512 shows 256, 512 and 1024. The reward text written in Start is replaced
// by the amount computed for this number.
void NewBlockUnlockedPopup::Initialize(int64_t unlockedNumber) {
    ShowBlock(prevBlock.Get(), unlockedNumber / 2);
    ShowBlock(unlockedBlock.Get(), unlockedNumber);
    ShowBlock(nextBlock.Get(), unlockedNumber * 2);
    currentRewardAmount = X2BlockRules::UnlockReward(unlockedNumber, baseRewardAmount);
    if (rewardAmountText) rewardAmountText->text = "+" + std::to_string(currentRewardAmount);
}

void NewBlockUnlockedPopup::Reveal(GameObject* go, float delay, float duration) {
    if (!go) return;
    go->SetActive(true);
    DOScale(go->transform(), 1.f, duration).SetDelay(delay).SetEase(Ease::OutBack);
}

void NewBlockUnlockedPopup::Show(Action onCompleted, bool useAnimation) {
    PopupUI::Show(std::move(onCompleted), useAnimation);
    for (GameObject* go : {watchAdsClaimButton ? watchAdsClaimButton->gameObject() : nullptr,
                           noThanksButton ? noThanksButton->gameObject() : nullptr,
                           okButton ? okButton->gameObject() : nullptr, rewardTrans.Get()}) {
        if (!go) continue;
        // Reveal scales up to 1, so each element has to start inactive and at zero size; one that
        // is not revealed stays hidden.
        go->SetActive(false);
        go->transform().localScale = {0, 0, 1};
    }
    Helper::DelayedCall(this, 0.5f, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundId::NewHighScore);
    });
    // With an ad ready, the claim button appears at 1.4 s and the refusal at 3.8 s, and the OK
    // button stays hidden. Otherwise OK appears alone after 1 s.
    if (Advertising::IsRewardedAdReady()) {
        Reveal(rewardTrans.Get(), 0, 0.4f);
        Reveal(watchAdsClaimButton ? watchAdsClaimButton->gameObject() : nullptr, 1.4f, 0.4f);
        Reveal(noThanksButton ? noThanksButton->gameObject() : nullptr, 3.8f, 0.4f);
        return;
    }
    Reveal(rewardTrans.Get(), 0, 0.4f);
    Reveal(okButton ? okButton->gameObject() : nullptr, 1.f, 0.2f);
}

void NewBlockUnlockedPopup::HideAndReward() {
    Hide(nullptr, false);
    VfxManager* vfx = VfxManager::Instance();
    if (!vfx) return;
    // Copied by value because the delayed call may run after this popup is gone.
    const int amount = currentRewardAmount;
    // Hosted by the effects manager, so the reward arrives even when the board closes meanwhile.
    Helper::DelayedCall(vfx, 1.f, [amount] {
        VfxManager* v = VfxManager::Instance();
        if (!v) return;
        v->SpawnDiamonsVfx(amount, {0, 0}, nullptr);
        Helper::DelayedCall(v, 2.f, [] {
            if (PlayerProgress::Current().GameOpenCount() > 1) EventManager::Call_RequestRating();
        });
    });
}

// The ad manager pays the multiplied reward when the advertisement is watched, the plain one when
// it is closed early (or cannot open).
void NewBlockUnlockedPopup::ShowAdsAndReward() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedAdsLoaded()) return HideAndReward();
    Hide(nullptr, false);
    // The amounts are handed over before the delays, so the later calls need nothing from this
    // popup.
    ads->rewardAmount = currentRewardAmount;
    ads->rewardMultiplier = claimMultiplier;
    // Hosted by the ad manager, which outlives a board closed meanwhile.
    Helper::DelayedCall(ads, 0.2f, [] {
        if (StatusUI* status = StatusUI::Instance()) status->ShowLoadingStatus();
        AdsManager* manager = AdsManager::Instance();
        Helper::DelayedCall(manager, 0.5f, [] {
            if (AdsManager* a = AdsManager::Instance()) a->ShowRewardedAds("", RewardedAdsType::UnlockBlock);
        });
    });
}

// Tries the OK button first, then no-thanks; if neither press is accepted, the reward is given
// directly. The result is true in each case.
bool NewBlockUnlockedPopup::OnBack() {
    if (!Press(okButton) && !Press(noThanksButton)) HideAndReward();
    return true;
}
