// The celebration of a new highest block from 512 up: the block between its half and its double,
// and a diamond reward the player takes (or, when a rewarded ad is ready, multiplies by watching).
// 2 s after a plain reward, from the second opening on, it asks the hub for a rating prompt.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "games/x2blocks/X2Block.h"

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
    // Takes the plain reward, as the OK or no-thanks button.
    bool OnBack() override;
    // The app quitting while the popup is open, or before the plain reward it gave has arrived,
    // pays that reward at once: nothing is lost.
    void OnApplicationPause(bool paused) override;

  private:
    static void Credit(int amount);
    void ShowBlock(X2Block* block, int64_t number);
    // The plain reward on its way (its diamond effect waits a second); 0 once it has arrived.
    std::shared_ptr<int> owed_;
    void Reveal(GameObject* go, float delay, float duration);
    ConnectionBag connections;
};
