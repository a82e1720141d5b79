/*
 * Plays the tray with keys instead of the pointer. Keys go straight to the board's cursor, which
 * picks a bar by digit or Tab, moves it with the arrows and drops it with Enter. The tests then
 * compare the held slot, the cursor's cell and the shaded cells, which show where the bar would
 * land. The last test checks that an armed booster changes what a digit does.
 */
#include <gtest/gtest.h>

#include "Make10Fixture.h"
#include "shell/BoardCursor.h"

namespace {
class Make10Keys : public Make10Test {
  protected:
    // Gives a frame to each key, then 0.3 s for movement and scaling to settle before anything is
    // checked.
    static void Keys(GameController_Make10* c, std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            c->Cursor()->HandleKey(k);
            Frames(1);
        }
        Seconds(0.3f);
    }
    // Compares colours exactly, so it holds only when the cell shows the full highlight colour.
    static bool Shaded(GameController_Make10* c, Cell cell) {
        const Block* b = c->emptyBlocks.at(cell).Get();
        return b->image->color == b->highlightColor;
    }
    // Used beside Shaded: the right cells are shaded and the total matches, so no others are.
    static int ShadedCount(GameController_Make10* c) {
        int n = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) n += Shaded(c, {x, y});
        return n;
    }
};
}  // namespace

TEST_F(Make10Keys, ADigitPicksABarTheArrowsCarryItAndEnterDropsIt) {
    GameController_Make10* c = StartBoard();
    Deal(c, {});
    GiveFigure(c, 1, 1, 90, {2, 5});  // an upright pair
    // Digits count from one and slots from zero, so Digit2 takes slot 1. The bar starts with its
    // first cell at (0, 0).
    Keys(c, {KeyCode::Digit2});
    EXPECT_EQ(c->KeyHeldSlot(), 1);
    EXPECT_TRUE(Shaded(c, {0, 0}) && Shaded(c, {0, 1}));
    EXPECT_EQ(ShadedCount(c), 2);
    EXPECT_FLOAT_EQ(c->figureControllers[1]->transform().localScale.x, 1);

    Keys(c, {KeyCode::Right, KeyCode::Right, KeyCode::Up});
    EXPECT_EQ(c->Cursor()->Position(), (Cell{2, 1}));
    EXPECT_TRUE(Shaded(c, {2, 1}) && Shaded(c, {2, 2}));
    EXPECT_EQ(ShadedCount(c), 2);
    Keys(c, {KeyCode::Enter});
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    // Checks both numbers and their order at once: 2 below 5 gives 25, the other way round 52.
    EXPECT_EQ(At(c, {2, 1}) * 10 + At(c, {2, 2}), 25);
    // One point for each of the two blocks; column 2 sums to 7, so nothing merges.
    EXPECT_EQ(c->gameState->Score(), 2);
    EXPECT_EQ(ShadedCount(c), 0);
    EXPECT_FALSE(c->figureControllers[1]->blocks.empty());  // dealt again
    EXPECT_EQ(c->figureControllers[1]->transform().anchoredPosition,
              c->figureControllers[1]->CachedPosition());
}

TEST_F(Make10Keys, ABarThatCannotLandStaysOnTheCursorAndEscapePutsItBack) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{3, 4}, 1}});
    GiveFigure(c, 0, 2, 0, {1, 2, 3});  // a flat triple
    Keys(c, {KeyCode::Digit1});
    // Four steps are asked for, but a triple on a board six wide can start no further right than x
    // = 3.
    for (int i = 0; i < 4; ++i) Keys(c, {KeyCode::Right});
    Keys(c, {KeyCode::Up, KeyCode::Up, KeyCode::Up, KeyCode::Up});
    // The right edge stops it with all three on the board, over the brick at (3, 4).
    ASSERT_EQ(c->Cursor()->Position(), (Cell{c->bricksCount.x - 3, 4}));
    EXPECT_TRUE(c->Cursor()->ShowsInvalid());
    EXPECT_EQ(ShadedCount(c), 0);
    // A refused drop plays the move-back sound but keeps the bar in hand, so the player can go on
    // moving it.
    Keys(c, {KeyCode::Enter});
    EXPECT_TRUE(SoundPlaying(c, SoundId::MoveBack));
    EXPECT_EQ(c->KeyHeldSlot(), 0);
    EXPECT_EQ(Bricks(c), 1);

    // One row down the bar covers (3, 3) to (5, 3), all free, so the shading returns.
    Keys(c, {KeyCode::Down});  // clear of it
    EXPECT_FALSE(c->Cursor()->ShowsInvalid());
    EXPECT_EQ(ShadedCount(c), 3);

    // Returns true while there is a bar to put back and false once none is held, as the second
    // call shows.
    EXPECT_TRUE(c->OnKeyPutBack());
    Seconds(0.3f);
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    EXPECT_FALSE(c->OnKeyPutBack());
    EXPECT_EQ(ShadedCount(c), 0);
    FigureController* f = c->figureControllers[0].Get();
    EXPECT_NEAR(f->transform().anchoredPosition.x, f->CachedPosition().x, 0.01f);
    EXPECT_NEAR(f->transform().localScale.x, f->CachedScale().x, 0.01f);
    EXPECT_EQ(f->blocks.size(), 3u);
}

TEST_F(Make10Keys, TabTakesTheNextBarAndADigitHandsABarToAnArmedDiscard) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 0}, 1}});
    EmptySlot(c, 1);
    Keys(c, {KeyCode::Digit1});
    Keys(c, {KeyCode::Tab});
    EXPECT_EQ(c->KeyHeldSlot(), 2);  // the empty slot is passed over
    FigureController* first = c->figureControllers[0].Get();
    EXPECT_NEAR(first->transform().anchoredPosition.x, first->CachedPosition().x, 0.01f);
    // Leaves no bar in hand before the discard is armed.
    c->OnKeyPutBack();

    PlayerProgress::Current().SetDiamons(500);
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::RemoveFigure) c->OnBoosterSelected(p);
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    // With the discard armed, the digit names the bar to throw away instead of picking it up, so
    // slot 2 is emptied and nothing is held afterwards.
    Keys(c, {KeyCode::Digit3});
    EXPECT_TRUE(c->figureControllers[2]->blocks.empty());
    EXPECT_FALSE(c->isBoosterSelected);
    EXPECT_EQ(c->KeyHeldSlot(), -1);
}
