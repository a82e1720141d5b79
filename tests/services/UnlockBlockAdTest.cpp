/*
 * Plays the new-block popup of X2Blocks against a fake advertisement platform and compares the
 * diamonds before and after a claim. The claim button starts a rewarded advertisement, and the
 * outcome reported by the fake decides between the doubled and the plain reward. Where no
 * advertisement is loaded, only the plain reward is offered.
 */
#include <gtest/gtest.h>

#include "content/BoardContent.h"
#include "content/X2BlocksContent.h"
#include "engine/Templates.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"
#include "services/AdsFixture.h"
#include "shell/GameMenuUI.h"

namespace {
// X2Blocks' new-block popup over the fake platform.
class UnlockBlockAdTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Templates are shared between tests, so they are emptied before this game's are
        // registered and again in TearDown. ShowPopup needs the board template to be there.
        Templates::Clear();
        BoardContent::RegisterTemplates();
        X2BlocksContent::Register();
        ShellContent::BuildVfxLayer()->SetActive(true);
    }
    void TearDown() override {
        AdsTest::TearDown();
        Templates::Clear();
    }
    NewBlockUnlockedPopup* ShowPopup(int64_t unlocked) {
        GameObject* go = Templates::Instantiate(X2BlocksContent::kBoard, nullptr);
        go->name = "X2Blocks";
        // Lets the new board's components start before its popups are used.
        Frames(2);
        auto* game = go->GetComponent<GameController_X2Block>();
        game->design.menuPopup->Hide(nullptr, false);
        NewBlockUnlockedPopup* popup = game->newBlockUnlockedPopup.Get();
        popup->Initialize(unlocked);
        popup->Show(nullptr, true);
        Seconds(4.5f);
        return popup;
    }
    // A missing button counts as not visible, and so does one whose parent is inactive.
    static bool Visible(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

TEST_F(UnlockBlockAdTest, AWatchedAdvertisementDoublesTheRewardAndOneClosedEarlyPaysThePlainOne) {
    // The plain reward for 1024 is 45, so a watched advertisement pays 2 x 45 = 90.
    for (auto [watched, paid] : {std::pair{true, 90}, {false, 45}}) {
        Engine::ResetAll();
        platform = {};
        AdPlatform::SetCurrent(&platform);  // the temporary that was copied unregistered itself
        BuildReady();
        ShellContent::BuildVfxLayer()->SetActive(true);
        NewBlockUnlockedPopup* popup = ShowPopup(1024);
        ASSERT_TRUE(Visible(popup->watchAdsClaimButton));
        EXPECT_TRUE(Visible(popup->noThanksButton));
        EXPECT_FALSE(Visible(popup->okButton));
        EXPECT_EQ(popup->claimMultipleText->text, "Claim X2");
        // Only the difference is compared, so the starting balance does not matter.
        const int before = Diamonds();
        popup->watchAdsClaimButton->onClick.Invoke();
        EXPECT_FALSE(popup->IsShown());
        // After 0.3 s the status message is up but the advertisement has not begun; by 0.8 s it
        // has been shown exactly once.
        Seconds(0.3f);
        EXPECT_TRUE(StatusShown());
        EXPECT_TRUE(platform.rewarded.shows.empty());
        Seconds(0.5f);
        ASSERT_EQ(platform.rewarded.shows.size(), 1u);
        EXPECT_EQ(AdsManager::Instance()->selectedRewardedAdsType, RewardedAdsType::UnlockBlock);
        platform.rewarded.Watch(watched);
        Seconds(0.1f);
        CloseStatusWithOk();
        Seconds(4);  // the diamond effect credits them
        EXPECT_EQ(Diamonds() - before, paid) << watched;
    }
}

TEST_F(UnlockBlockAdTest, WithoutAnAdvertisementOnlyThePlainRewardIsOffered) {
    Build();  // the platform never answers: nothing is loaded
    NewBlockUnlockedPopup* popup = ShowPopup(512);
    EXPECT_TRUE(Visible(popup->okButton));
    EXPECT_FALSE(Visible(popup->watchAdsClaimButton));
    const int before = Diamonds();
    // Invoking the handler directly works although the button is hidden. It must pay the plain 40
    // and ask for no advertisement.
    popup->watchAdsClaimButton->onClick.Invoke();  // a press that still arrives pays the plain reward
    Seconds(4);
    EXPECT_EQ(Diamonds() - before, 40);
    EXPECT_TRUE(platform.rewarded.shows.empty());
}
}  // namespace
