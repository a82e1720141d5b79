#include <gtest/gtest.h>

#include "X2BlocksFixture.h"

namespace {
const Rows kEmpty(7, std::vector<int64_t>(5, 0));
}  // namespace

// A player taps where the column looks free or full alike: a landed brick must not swallow the press.
TEST_F(X2BlocksTest, ATapOnALandedBrickStillLaunchesUpItsColumn) {
    GameController_X2Block* c = StartBoard();
    Deal(c, kEmpty, 2, 4);
    Launch(c, 1);
    Ref<NumberedBrick> landed = c->field(1, 6);
    ASSERT_TRUE(landed);
    ASSERT_EQ(landed->Number(), 2);

    const Vec2 onBrick = PixelOf(landed->gameObject());
    Send(PlatformEvent::Type::PointerDown, onBrick);
    Send(PlatformEvent::Type::PointerUp, onBrick);
    WaitIdle(c);

    ASSERT_TRUE(c->field(1, 5));
    EXPECT_EQ(c->field(1, 5)->Number(), 4);
}

// A quick turn ends before the preview has slid into the launcher; the preview drawn after it is
// what a resumed game must show.
TEST_F(X2BlocksTest, TheSavedPreviewIsTheOneDrawnAfterAQuickTurn) {
    GameController_X2Block* c = StartBoard();
    Rows nearlyFull = {
        {8, 0, 0, 0, 0},   {16, 0, 0, 0, 0}, {32, 0, 0, 0, 0}, {64, 0, 0, 0, 0},
        {128, 0, 0, 0, 0}, {0, 0, 0, 0, 0},  {0, 0, 0, 0, 0},
    };
    Deal(c, nearlyFull, 2, 4);
    Launch(c, 0);
    Seconds(0.5f);
    ASSERT_TRUE(c->readyBlock && c->nextBlock);
    ASSERT_EQ(c->readyBlock->Number(), 4);
    ASSERT_NE(c->readyBlock.Get(), c->nextBlock.Get());

    GameState_X2Block stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("X2Blocks", ""), nullptr));
    EXPECT_EQ(stored.ReadyBlockNumber(), 4);
    EXPECT_EQ(stored.NextBlockNumber(), c->nextBlock->Number());
}
