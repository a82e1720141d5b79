// The celebration of a new highest block from 512 up: the block between its half and its double,
// and a diamond reward the player takes (or, once rewarded ads are ready, multiplies by watching).
#pragma once
#include <cstdint>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Text.h"
#include "games/x2blocks/X2Block.h"
#include "shell/PopupUI.h"

class NewBlockUnlockedPopup : public PopupUI {
    COMPONENT(NewBlockUnlockedPopup)
  public:
    int baseRewardAmount = 40;
    int claimMultiplier = 2;
    Ref<Text> rewardAmountText;
    Ref<X2Block> prevBlock, unlockedBlock, nextBlock;
    Ref<Button> watchAdsClaimButton;
    Ref<Text> claimMultipleText;
    Ref<Button> noThanksButton;
    Ref<Button> okButton;
    Ref<GameObject> rewardTrans;
    int currentRewardAmount = 0;

    NewBlockUnlockedPopup() = default;
    NewBlockUnlockedPopup(const NewBlockUnlockedPopup& o);

    void Start() override;
    void Initialize(int64_t unlockedNumber);
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    void HideAndReward();
    void ShowAdsAndReward();
    // Raised 2 s after a plain reward from the second opening on: the moment to ask for a rating.
    static Event<> RatingPromptDue;

    // Whether a rewarded advertisement could be watched now; none exists in the app yet.
    bool IsRewardedAdReady() const { return false; }

  private:
    void ShowBlock(X2Block* block, int64_t number);
    void Reveal(GameObject* go, float delay, float duration);
    ConnectionBag connections;
};
