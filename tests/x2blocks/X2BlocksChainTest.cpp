#include <gtest/gtest.h>

#include "X2BlocksFixture.h"
#include "audio/SoundCollection.h"
#include "boosters/BoosterRow.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"
#include "shell/EventManager.h"

namespace {
// Column 0 from the top row down to row 1, the rest of the board empty.
Rows Column(std::vector<int64_t> topToRowOne) {
    // Six values fill indexes 0 to 5, which leaves index 6, the launch row, free. More than seven
    // values would write past the seven rows.
    Rows rows(7, std::vector<int64_t>(5, 0));
    for (size_t r = 0; r < topToRowOne.size(); ++r) rows[r][0] = topToRowOne[r];
    return rows;
}

int Diamons() {
    return PlayerProgress::Current().Diamons();
}

float MergePitch(GameController_X2Block* c) {
    return c->soundCollection->GetSfx(SoundId::Merging)->source->pitch;
}
}  // namespace

TEST_F(X2BlocksTest, GroupsOfThreeAndFourMultiplyByFour) {
    struct Case {
        const char* name;
        Rows rows;
        int64_t expected;
    } cases[] = {
        // The 4 flies up column 2 and stops under the 4 there, with a 4 to its left (3 blocks).
        {"three", {{0, 0, 4, 0, 0}, {0, 4, 0, 0, 0}, {}, {}, {}, {}, {}}, 16},
        // Equal blocks above, left and right (4 blocks).
        {"four", {{0, 0, 4, 0, 0}, {0, 4, 0, 4, 0}, {}, {}, {}, {}, {}}, 16},
    };
    // One board object per case, so the launch of one case cannot leave blocks in the way of the
    // next.
    for (auto& k : cases) {
        for (auto& row : k.rows) row.resize(5, 0);
        GameController_X2Block* c = StartBoard();
        Deal(c, k.rows, 4, 2);
        // The saved game outlives the destroyed board, so the second case can open with the score
        // of the first. Taking the difference counts this launch alone.
        const int64_t before = c->gameState->Score();
        Launch(c, 2);
        EXPECT_EQ(Board(c)[0][2], k.expected) << k.name;
        int bricks = 0;
        for (const auto& row : Board(c))
            for (int64_t v : row) bricks += v > 0;
        // The whole group collapses into one block, so nothing else may remain of the three or
        // four.
        EXPECT_EQ(bricks, 1) << k.name;
        // The landing scores the launched 4 and the merge scores its result: 4 + 16 = 20.
        EXPECT_EQ(c->gameState->Score() - before, 4 + k.expected) << k.name;
        DestroyImmediate(c->gameObject());
        PlayerProgress::ResetCurrent();
    }
}

TEST_F(X2BlocksTest, AChainOfFourMergesPaysFourDiamondsASecondLaterAndThreePaysNothing) {
    GameController_X2Block* c = StartBoard();
    // 2 + 2 -> 4, + 4 -> 8, + 8 -> 16, + 16 -> 32: four groups, one after another.
    Deal(c, Column({256, 128, 16, 8, 4, 2}), 2, 2);
    Launch(c, 0);
    // Each result takes the upper cell of its pair, so the chain climbs from index 5 to index 2.
    EXPECT_EQ(Board(c)[2][0], 32);
    EXPECT_EQ(Diamons(), 0);
    // The payment comes between 0.8 and 1.2 seconds after the turn goes idle. Reading at both ends
    // catches a payment that is early as well as one that is missing.
    Seconds(0.8f);
    EXPECT_EQ(Diamons(), 0);
    Seconds(0.4f);
    EXPECT_EQ(Diamons(), 4);

    // Three groups: 2 -> 4 -> 8 -> 16 stops under the 64.
    Deal(c, Column({256, 128, 64, 8, 4, 2}), 2, 2);
    Launch(c, 0);
    EXPECT_EQ(Board(c)[3][0], 16);
    // Longer than the payment delay, so an unchanged 4 means that three groups paid nothing rather
    // than not yet.
    Seconds(1.5f);
    EXPECT_EQ(Diamons(), 4);
}

TEST_F(X2BlocksTest, EachStepOfAChainPlaysTheMergeATenthHigherAndTheNextChainStartsAgain) {
    GameController_X2Block* c = StartBoard();
    const float original = MergePitch(c);
    Deal(c, Column({256, 128, 64, 8, 4, 2}), 2, 2);
    std::vector<float> heard;
    // Launch would run the turn to its end and hide the pitches in between, so the tap is sent
    // alone and frames are stepped by hand.
    TapColumn(c, 0);
    for (int i = 0; i < 900 && Busy(c); ++i) {
        Frames(1);
        const float p = MergePitch(c);
        // Keeps a pitch only when it changes, since the same value is read on many frames. The
        // original pitch is skipped because it marks the time outside merges.
        if (p != original && (heard.empty() || heard.back() != p)) heard.push_back(p);
    }
    ASSERT_EQ(heard.size(), 3u);
    // The merges to 4, 8 and 16 play at the original pitch plus 0.1, 0.2 and 0.3.
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], original + 0.1f * float(i + 1), 1e-4f);
    EXPECT_FLOAT_EQ(MergePitch(c), original);

    // The 2s make a 4 that stops under the 16: a single merge. It must sound at plus 0.1, not
    // carry on from the earlier plus 0.3.
    Deal(c, Column({256, 128, 64, 32, 16, 2}), 2, 2);
    heard.clear();
    TapColumn(c, 0);
    for (int i = 0; i < 900 && Busy(c); ++i) {
        Frames(1);
        const float p = MergePitch(c);
        if (p != original && (heard.empty() || heard.back() != p)) heard.push_back(p);
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], original + 0.1f, 1e-4f);
}

TEST_F(X2BlocksTest, ANewHighestBlockOf512OpensThePopupAndPaysNoCombo) {
    // Set before the board starts. With a count of 1 the same reward brings no rating request, as
    // the next test shows.
    PlayerProgress::Current().SetGameOpenCount(2);
    GameController_X2Block* c = StartBoard();
    int prompts = 0;
    auto sub = EventManager::RequestRating.Subscribe([&] { ++prompts; });
    // 16 -> 32 -> 64 -> 128 -> 256 -> 512: five groups, and a first 512.
    Deal(c, Column({2, 256, 128, 64, 32, 16}), 16, 2);
    Launch(c, 0);
    // The column starts with a 2 at index 0, so the 512 stops at index 1, where the 256 was.
    EXPECT_EQ(Board(c)[1][0], 512);
    EXPECT_EQ(c->HighestNumber(), 512);
    NewBlockUnlockedPopup* popup = c->newBlockUnlockedPopup.Get();
    ASSERT_TRUE(popup && popup->IsShown());
    EXPECT_EQ(popup->unlockedBlock->Number(), 512);
    EXPECT_EQ(popup->prevBlock->Number(), 256);
    EXPECT_EQ(popup->nextBlock->Number(), 1024);
    EXPECT_EQ(popup->rewardAmountText->text, "+40");
    // Board index 1 is y = 5 here, because y = 6 - index.
    auto* marked = static_cast<X2Block*>(c->field(0, 5).Get());
    EXPECT_TRUE(marked->IsHighestBlockIndicatorShown());
    // Five groups would be enough for the combo payment, so the wait has to outlast its delay of
    // about a second.
    Seconds(1.5f);
    EXPECT_EQ(Diamons(), 0);  // no combo reward

    // Only the OK button shows while no rewarded ad exists; it pays the plain reward.
    EXPECT_TRUE(popup->okButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->watchAdsClaimButton->gameObject()->activeSelf());
    Tap(PixelOf(popup->okButton->gameObject()));
    EXPECT_FALSE(popup->IsShown());
    // The reward follows the tap by about a second: still nothing at 0.9, all 40 by 1.1.
    Seconds(0.9f);
    EXPECT_EQ(Diamons(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Diamons(), 40);
    Seconds(2.1f);
    EXPECT_EQ(prompts, 1);
    // The handler holds a reference to the local counter, so it is disconnected before the counter
    // goes out of scope.
    sub.Disconnect();
}

// The popup waits for the whole chain: a 512 made in its first step, then gravity and three more
// merges, and only then the celebration (it used to cover the rest of the chain).
TEST_F(X2BlocksTest, TheNewBlockPopupOpensOnlyWhenTheChainHasEnded) {
    GameController_X2Block* c = StartBoard();
    Deal(c,
         {{256, 4, 8, 16, 0},  // the top row
          {0, 0, 0, 32, 0},
          {0, 4, 0, 0, 0},
          {0, 0, 0, 32, 0},
          {0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0}},
         256, 2);
    NewBlockUnlockedPopup* popup = c->newBlockUnlockedPopup.Get();
    ASSERT_TRUE(popup);
    TapColumn(c, 0);
    bool madeMidChain = false, shownMidChain = false;
    for (int i = 0; i < 600 && Busy(c); ++i) {
        Frames(1);
        madeMidChain = madeMidChain || (c->isMerging && c->GetHighestNumberInField() >= 512);
        shownMidChain = shownMidChain || (c->isMerging && popup->IsShown());
    }
    ASSERT_TRUE(madeMidChain) << "the 512 came before the chain ended";
    EXPECT_FALSE(shownMidChain);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->unlockedBlock->Number(), 512);
    int blocks = 0;
    for (const auto& row : Board(c))
        for (int64_t v : row) blocks += v > 0;
    EXPECT_EQ(blocks, 4) << "the whole chain ran first: 4s, 32s and 8s merged after the 512";
}

// Quitting the app with the popup open, or in the second before the chosen reward arrives, pays
// the plain reward at once, exactly once; a trip to the background leaves the choice open.
TEST_F(X2BlocksTest, TheUnlockRewardIsPaidWhenTheAppQuitsWithThePopupOpen) {
    GameController_X2Block* c = StartBoard();
    NewBlockUnlockedPopup* popup = c->newBlockUnlockedPopup.Get();
    popup->Initialize(512);
    popup->Show(nullptr, true);
    Seconds(1.5f);
    Engine::Instance().SetApplicationPaused(true);  // to the background
    Engine::Instance().SetApplicationPaused(false);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Diamons(), 0);
    Engine::Instance().quitRequested = true;
    Engine::Instance().SetApplicationPaused(true);
    EXPECT_EQ(Diamons(), 40);
    EXPECT_FALSE(popup->IsShown());
    Engine::Instance().SetApplicationPaused(true);
    EXPECT_EQ(Diamons(), 40) << "paid once";

    Engine::Instance().quitRequested = false;
    popup->Initialize(1024);
    popup->Show(nullptr, true);
    Seconds(1.5f);
    popup->HideAndReward();  // the effect brings it a second later...
    Seconds(0.5f);
    Engine::Instance().quitRequested = true;
    Engine::Instance().SetApplicationPaused(true);  // ...but the app quits first
    EXPECT_EQ(Diamons(), 40 + 45);
    Engine::Instance().quitRequested = false;
    Seconds(2);
    EXPECT_EQ(Diamons(), 40 + 45) << "the effect does not pay again";
}

TEST_F(X2BlocksTest, TheUnlockRewardGrowsWithTheBlockAndTheFirstOpeningIsNotAskedForARating) {
    PlayerProgress::Current().SetGameOpenCount(1);
    GameController_X2Block* c = StartBoard();
    NewBlockUnlockedPopup* popup = c->newBlockUnlockedPopup.Get();
    int prompts = 0;
    auto sub = EventManager::RequestRating.Subscribe([&] { ++prompts; });
    // Sets up the popup directly, with no chain played. One doubling above 512 raises the reward
    // from 40 to 45.
    popup->Initialize(1024);
    EXPECT_EQ(popup->currentRewardAmount, 45);
    EXPECT_EQ(popup->rewardAmountText->text, "+45");
    popup->Show(nullptr, true);
    Seconds(1.5f);
    popup->HideAndReward();
    // The previous test sees its rating request within 3.2 seconds of closing the popup, so 3.5
    // seconds without one shows that none is coming.
    Seconds(3.5f);
    EXPECT_EQ(Diamons(), 45);
    EXPECT_EQ(prompts, 0);
    sub.Disconnect();
}

TEST_F(X2BlocksTest, ClearingABlockLetsTheBlocksBelowRiseAndMerge) {
    PlayerProgress::Current().SetDiamons(1000);
    GameController_X2Block* c = StartBoard();
    Rows rows(7, std::vector<int64_t>(5, 0));
    rows[0] = {16, 4, 0, 0, 0};
    rows[1] = {4, 8, 0, 0, 0};
    rows[2] = {2, 2, 0, 0, 0};
    Deal(c, rows, 2, 2);
    const BoosterPreset* hammer = nullptr;
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::ClearBlock) hammer = &p;
    ASSERT_NE(hammer, nullptr);
    // The price is read from the preset, so the test holds when the design changes it, as long as
    // 1000 diamonds cover it.
    const int price = hammer->Price.value;
    c->OnBoosterSelected(*hammer);
    ASSERT_TRUE(c->isBoosterSelected);
    // Selecting only arms the booster; this tap names the target, the 16 at the top of column 0.
    Tap(PixelOf(c->field(0, 6)->gameObject()));
    WaitIdle(c);
    // The 4 rises beside the 4: 8, which joins the 8 that rose in its column: 16; the 2s that
    // rose beside each other in the same step make 4.
    Rows want(7, std::vector<int64_t>(5, 0));
    want[0] = {0, 16, 0, 0, 0};
    want[1] = {0, 4, 0, 0, 0};
    EXPECT_EQ(Board(c), want);
    EXPECT_EQ(Diamons(), 1000 - price);
    EXPECT_FALSE(c->isBoosterSelected);
    EXPECT_FALSE(c->isProcessingBooster);
}

TEST_F(X2BlocksTest, SwappingTwoBlocksMergesThemWithTheirNewNeighbours) {
    PlayerProgress::Current().SetDiamons(1000);
    GameController_X2Block* c = StartBoard();
    Rows rows(7, std::vector<int64_t>(5, 0));
    rows[0] = {8, 4, 2, 0, 0};
    rows[1] = {4, 0, 0, 0, 0};
    Deal(c, rows, 2, 2);
    const BoosterPreset* swap = nullptr;
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::Swap) swap = &p;
    ASSERT_NE(swap, nullptr);
    c->OnBoosterSelected(*swap);
    Tap(PixelOf(c->field(0, 6)->gameObject()));
    Tap(PixelOf(c->field(1, 6)->gameObject()));
    // Busy watches the merge animation, the block in flight and the launcher. The exchange gets a
    // fixed time first, so that WaitIdle does not return before the merges begin.
    Seconds(0.6f);
    WaitIdle(c);
    // The 8 and the 4 trade places; the 4 takes the 4 under it, and the 8 it makes joins the 8.
    EXPECT_EQ(Board(c)[0], (std::vector<int64_t>{16, 0, 2, 0, 0}));
    EXPECT_EQ(Board(c)[1], (std::vector<int64_t>{0, 0, 0, 0, 0}));
    // Two taps, one use: the price is taken once.
    EXPECT_EQ(Diamons(), 1000 - swap->Price.value);
}

// A swap needs two blocks: with one on the board it stays dimmed and is never armed.
TEST_F(X2BlocksTest, TheSwapWaitsForASecondBlock) {
    PlayerProgress::Current().SetDiamons(1000);
    GameController_X2Block* c = StartBoard();
    const BoosterRow& row = c->design.boosterRow;
    for (const auto& [blocks, why] : {std::pair{1, BoosterRow::kNothingToSwap}, std::pair{2, ""}}) {
        Rows rows(7, std::vector<int64_t>(5, 0));
        rows[0] = blocks == 1 ? std::vector<int64_t>{8, 0, 0, 0, 0} : std::vector<int64_t>{8, 4, 0, 0, 0};
        Deal(c, rows, 2, 2);
        Frames(2);
        EXPECT_EQ(row.WhyCannotAct(BoosterType::Swap), why) << blocks;
        EXPECT_EQ(row.WhyCannotAct(BoosterType::ClearBlock), "") << blocks;
        for (const auto& button : row.Buttons())
            if (button->Preset().Type == BoosterType::Swap) {
                EXPECT_EQ(button->IsUnavailable(), blocks == 1);
            }
    }
}
