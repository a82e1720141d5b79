/*
 * Starts each board that has a board template over a fake ad platform and checks how it deals with
 * advertisements: the watch button, the space kept for the banner and the interstitial after a
 * lost game. SetUp fills the template registry, Boards picks the games to try, and StartBoard
 * makes one board and lets it settle. Each test loops over those boards and destroys one before
 * starting the next, so that nothing of the last board is seen by the checks of the following one.
 * Advertisement state is driven through the fixture's platform and the connectivity override.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "engine/Graphic.h"
#include "engine/Templates.h"
#include "rewards/WatchAdsButtonUI.h"
#include "services/AdsFixture.h"
#include "shell/BoardShell.h"
#include "shell/GameMenuUI.h"

namespace {
// Every registered board, as the session manager makes it, over the fake platform.
class AdsOnBoardsTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The registry is static and outlives a test, so it is emptied before registering here and
        // again in TearDown.
        Templates::Clear();
        RegisterContent();
    }
    void TearDown() override {
        AdsTest::TearDown();
        Templates::Clear();
    }
    static std::vector<GameName> Boards() {
        std::vector<GameName> out;
        for (const auto& game : ShellGames::Table())
            if (ShellGames::HasBoard(game.name)) out.push_back(game.name);
        return out;
    }
    static BoardShell* StartBoard(GameName game) {
        GameObject* go = Templates::Instantiate(ShellGames::Get(game).boardTemplate, nullptr);
        go->name = GameNameText(game);
        Frames(2);
        auto* board = go->GetComponent<BoardShell>();
        // The menu popup is put away so that the checks see the board as it is in play; the extra
        // frame lets that take effect.
        if (board && board->design.menuPopup) board->design.menuPopup->Hide(nullptr, false);
        Frames(1);
        return board;
    }
};

TEST_F(AdsOnBoardsTest, EveryBoardHasAWatchButtonBesideItThatShowsWhileAnAdvertisementIsReady) {
    // With no boards the loops below would pass without checking a thing.
    ASSERT_FALSE(Boards().empty());
    BuildReady();
    for (GameName game : Boards()) {
        BoardShell* board = StartBoard(game);
        ASSERT_NE(board, nullptr) << GameNameText(game);
        GameObject* group = board->design.boosterRow.watchAdsGroup.Get();
        ASSERT_NE(group, nullptr) << GameNameText(game);
        EXPECT_TRUE(group->IsChildOf(board->gameObject()));
        auto* button = group->GetComponentInChildren<WatchAdsButtonUI>(true);
        ASSERT_NE(button, nullptr) << GameNameText(game);
        Seconds(2.1f);
        EXPECT_TRUE(button->content->activeInHierarchy()) << GameNameText(game);
        DestroyImmediate(board->gameObject());
    }
}

// Offered only when the advertisement could be shown: loaded, and the device on line.
TEST_F(AdsOnBoardsTest, EveryBoardsWatchButtonIsOfferedOnlyWhileAnAdvertisementCouldBeShown) {
    BuildReady();
    // Only the first of the four combinations may show the button; the others each lack the
    // connection, the advertisement or both.
    const struct {
        bool online, loaded;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (GameName game : Boards()) {
        BoardShell* board = StartBoard(game);
        ASSERT_NE(board, nullptr) << GameNameText(game);
        auto* button = board->design.boosterRow.watchAdsGroup->GetComponentInChildren<WatchAdsButtonUI>(true);
        ASSERT_NE(button, nullptr) << GameNameText(game);
        for (const auto& c : cases) {
            Helper::SetConnectivityOverride(c.online);
            // Only the fake's state is changed, with no load event from here, and the button is
            // then given 2.1 s to follow it.
            platform.rewarded.loaded = c.loaded;
            Seconds(2.1f);
            EXPECT_EQ(button->content->activeInHierarchy(), c.online && c.loaded)
                << GameNameText(game) << (c.online ? " on line" : " off line")
                << (c.loaded ? ", loaded" : "");
        }
        // The last case leaves the device off line, which would otherwise carry over to the next
        // board.
        Helper::SetConnectivityOverride(true);
        DestroyImmediate(board->gameObject());
    }
}

// The banner strip lies over the bottom of every screen: nothing of a board may be under it.
TEST_F(AdsOnBoardsTest, NoBoardPutsAnythingUnderTheBannerStrip) {
    for (GameName game : Boards()) {
        BoardShell* board = StartBoard(game);
        ASSERT_NE(board, nullptr);
        for (Graphic* g : board->gameObject()->GetComponentsInChildren<Graphic>()) {
            if (!g->gameObject()->activeInHierarchy()) continue;
            const auto c = g->transform().WorldCorners();
            // The lowest of all four corners is taken, so a rotated or flipped graphic is measured
            // correctly too.
            const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
            const float height = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) - bottom;
            if (height >= Engine::kCanvasHeight - 1) continue;  // backgrounds and veils over everything
            EXPECT_GE(bottom, ShellUi::kBannerHeight - 0.5f)
                << GameNameText(game) << ": " << g->gameObject()->Path();
        }
        DestroyImmediate(board->gameObject());
    }
}

TEST_F(AdsOnBoardsTest, ADeclinedLastChanceAsksForAnInterstitialOnTheBoardsThatShowOne) {
    BuildReady();
    Seconds(100, 0.1f);  // past the first two minutes of the run
    for (GameName game : Boards()) {
        BoardShell* board = StartBoard(game);
        ASSERT_NE(board, nullptr);
        // The fake's list of shows grows across the whole loop, so each board is judged by the
        // difference it makes.
        const size_t before = platform.interstitial.shows.size();
        board->ShowGameOverPanel();
        EXPECT_EQ(platform.interstitial.shows.size(), before + (board->design.showsInterstitial ? 1 : 0))
            << GameNameText(game);
        // Pins the design flag itself: ColorRings is the one board that must not ask for an
        // interstitial.
        EXPECT_EQ(board->design.showsInterstitial, game != GameName::ColorRings);
        DestroyImmediate(board->gameObject());
    }
}
}  // namespace
