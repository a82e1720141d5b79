/*
 * Builds a brick from the registered template and checks its number, theme colours, highlights,
 * animations and destruction through the state it shows outside. The fixture registers the
 * templates before each test, and MakeBrick then puts one brick under a masked board, so board and
 * mask are null until it is called. Tests advance time with Frames and Seconds; a check placed
 * between a call and the next advance sees what the call did by itself. Completion callbacks write
 * to locals of the test, which tell whether and when they ran.
 */
#include <gtest/gtest.h>

#include "board/NumberedBrick.h"
#include "board/ThemeSO.h"
#include "content/BrickTemplates.h"
#include "engine/RectMask.h"
#include "engine/Templates.h"
#include "support/EngineFixture.h"

namespace {
class BrickTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        BrickTemplates::Register();
    }
    // The shipped brick, under a clipping board.
    NumberedBrick* MakeBrick() {
        board = GameObject::Create("Board");
        board->transform().Stretch();
        // The swap test watches this mask, which a swap turns off for the journey and on again at
        // its end.
        mask = board->AddComponent<RectMask>();
        GameObject* go = Templates::Instantiate(BrickTemplates::kBrick, board);
        return go->GetComponent<NumberedBrick>();
    }
    GameObject* board = nullptr;
    RectMask* mask = nullptr;
};

// The two lists are given apart because a theme may hold different counts of block and number
// colours, or none of one kind.
ThemeSO Theme(std::vector<Color> blocks, std::vector<Color> numbers) {
    ThemeSO t;
    t.blockColors = std::move(blocks);
    t.numberColors = std::move(numbers);
    return t;
}

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kInk{0.1f, 0.1f, 0.2f};
}  // namespace

TEST_F(BrickTest, NumberShowsOnTheLabelAndInTheName) {
    NumberedBrick* brick = MakeBrick();
    struct Case {
        int64_t number;
        const char* text;
    } cases[] = {{2, "2"}, {8192, "8192"}, {8193, "8K"}, {16384, "16K"}, {-50000, "-50000"}};
    // The cases sit on both sides of the shortening bound: 8192 is written in full, while 8193
    // becomes 8K with the rest dropped. -50000 stays in full although its size is past the bound.
    for (const Case& c : cases) {
        brick->SetNumber(c.number);
        EXPECT_EQ(brick->Number(), c.number);
        EXPECT_EQ(brick->label->text, c.text);
        EXPECT_EQ(brick->gameObject()->name, std::string("Block ") + c.text);
    }
}

TEST_F(BrickTest, ThemeColoursWrapAndClampTheIndex) {
    NumberedBrick* brick = MakeBrick();
    const ThemeSO theme = Theme({kRed, kGreen, kBlue}, {kInk, Color::White()});
    // Each list wraps by its own length, here 3 and 2: index 4 gives block 4 % 3 = 1, green, and
    // number 4 % 2 = 0, ink; index 3 gives red and white. A negative index is clamped to 0 instead
    // of wrapping, so -1 and -5 both give red and ink.
    struct Case {
        int32_t index;
        Color block, number;
    } cases[] = {{0, kRed, kInk},           {2, kBlue, kInk}, {4, kGreen, kInk},
                 {3, kRed, Color::White()}, {-1, kRed, kInk}, {-5, kRed, kInk}};
    for (const Case& c : cases) {
        brick->SetColorIndex(c.index);
        brick->UpdateColors(&theme);
        EXPECT_EQ(brick->image->color, c.block) << c.index;
        EXPECT_EQ(brick->label->color, c.number) << c.index;
    }
    // The themed colour is what a highlight restores.
    brick->SetColorIndex(2);
    brick->UpdateColors(&theme);
    brick->Highlight(true);
    EXPECT_EQ(brick->image->color, brick->highlightColor);
    brick->Highlight(false);
    EXPECT_EQ(brick->image->color, kBlue);
}

TEST_F(BrickTest, PartialOrEmptyThemesChangeOnlyWhatTheyHave) {
    NumberedBrick* brick = MakeBrick();
    const Color face = brick->image->color, ink = brick->label->color;
    const ThemeSO empty;
    // An empty theme and a null one are both accepted and leave the template's colours in place.
    brick->UpdateColors(&empty);
    brick->UpdateColors(nullptr);
    EXPECT_EQ(brick->image->color, face);
    // The number list is empty here, so the block colour changes while the label keeps its ink:
    // each list is applied without regard to the other.
    const ThemeSO blocksOnly = Theme({kGreen}, {});
    brick->UpdateColors(&blocksOnly);
    EXPECT_EQ(brick->image->color, kGreen);
    EXPECT_EQ(brick->label->color, ink);
}

TEST_F(BrickTest, SpriteHighlightSwapsThePictureAndRestoresIt) {
    NumberedBrick* brick = MakeBrick();
    Sprite star;
    star.shape.kind = ShapeKind::Star;
    brick->highlightSprite = star;
    // Read before the first highlight, because the sprite highlight overwrites the image's shape.
    const ShapeKind rest = brick->image->shape.kind;
    brick->Highlight(true, kRed, true);
    EXPECT_EQ(brick->image->shape.kind, ShapeKind::Star);
    EXPECT_EQ(brick->image->color, kRed);
    brick->Highlight(false, kRed, true);
    EXPECT_EQ(brick->image->shape.kind, rest);
    // With the last argument false only the colour changes, even though highlightSprite is still
    // set.
    brick->Highlight(true, kBlue, false);
    EXPECT_EQ(brick->image->shape.kind, rest);
    // RestoreColor must bring back originalColor whatever was painted last, here green over a blue
    // highlight.
    brick->SetColor(kGreen);
    brick->RestoreColor();
    EXPECT_EQ(brick->image->color, brick->originalColor);
}

TEST_F(BrickTest, DestroyCompletionRunsWhileTheBrickIsStillThere) {
    NumberedBrick* brick = MakeBrick();
    // A Ref turns false once its object is gone, so it can be asked during and after the
    // destruction, when the raw pointer may no longer be used.
    Ref<GameObject> object(brick->gameObject());
    brick->SetNumber(4);
    // Each flag starts at the value its check rejects, so a callback that never runs fails all
    // three.
    bool ran = false, wasAlive = false, wasPending = true;
    brick->DoDestroyAnimation([&] {
        ran = true;
        wasAlive = bool(object);
        wasPending = object && object->IsDestroyPending();
    });
    EXPECT_EQ(brick->CurrentState(), "Destroy");
    // The completion falls between 0.2 and 0.3 seconds. By the end of that second wait the object
    // is gone too, though it was neither gone nor marked when the callback ran.
    Seconds(0.2f);
    EXPECT_FALSE(ran);
    Seconds(0.1f);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(wasAlive);
    EXPECT_FALSE(wasPending);
    EXPECT_FALSE(object);
}

TEST_F(BrickTest, ADestroyedBrickKeepsItsValuesAndRunsNoLateCalls) {
    NumberedBrick* brick = MakeBrick();
    Ref<NumberedBrick> ref(brick);
    brick->SetNumber(8);
    brick->SetColorIndex(3);
    int calls = 0;
    // Three animations are started so that several completions are outstanding when the brick is
    // destroyed; none of them may arrive afterwards.
    brick->DoMergingAnimation(0.2f, [&] { ++calls; });
    brick->DoQuickDestroy([&] { ++calls; });
    brick->DoSwap({50, 0}, [&] { ++calls; });
    // Destroy marks the brick at once but leaves it readable until time advances, so the getters
    // below must come before the Seconds call.
    Destroy(brick->gameObject());
    EXPECT_TRUE(brick->IsDestroyed());
    // A late writer (say, a merge finishing) cannot change the doomed brick.
    brick->SetNumber(16);
    brick->SetColorIndex(5);
    EXPECT_EQ(brick->Number(), 8);
    EXPECT_EQ(brick->ColorIndex(), 3);
    Seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ref);
}

TEST_F(BrickTest, QuickDestroyAndLandingTimings) {
    NumberedBrick* brick = MakeBrick();
    Ref<GameObject> object(brick->gameObject());
    bool landed = false;
    brick->DoLandingAnimation([&] { landed = true; });
    EXPECT_FALSE(landed);  // never inside the call, even with no delay
    EXPECT_EQ(brick->CurrentState(), "Land");
    Frames(1);
    EXPECT_TRUE(landed);
    bool gone = false;
    brick->DoQuickDestroy([&] { gone = true; });
    // The quick destruction needs more than two frames and at most four, counted from the call.
    Frames(2);
    EXPECT_FALSE(gone);
    Frames(2);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(object);
}

TEST_F(BrickTest, MovesStepPerFrameAndEndExactly) {
    NumberedBrick* brick = MakeBrick();
    RectTransform& t = brick->transform();
    t.anchoredPosition = {0, 0};
    int done = 0;
    brick->DoLocalMove({100, 0}, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);  // a zero-length move ends before the call returns
    EXPECT_EQ(t.anchoredPosition, Vec2(100, 0));

    brick->DoLocalMove({200, 50}, 0.5f, [&] { ++done; });
    EXPECT_EQ(t.anchoredPosition, Vec2(100, 0));  // the first frame shows the start
    Seconds(0.25f);
    // Half the duration has passed, so x should be near 100 + (200 - 100) / 2 = 150; the tolerance
    // allows for the frame not falling exactly on the middle.
    EXPECT_NEAR(t.anchoredPosition.x, 150, 4);
    // The total of 0.55 seconds overshoots the 0.5 second move. The exact comparison below holds
    // only if the last step lands on the target itself.
    Seconds(0.3f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t.anchoredPosition, Vec2(200, 50));

    // The duration counts for each leg of a path, not for the whole. After 0.15 seconds the first
    // leg is over and the second runs straight up at x = 0; three legs take 0.3 seconds, so 0.45
    // is enough to finish.
    brick->moveDuration = 0.1f;
    bool pathDone = false;
    // A path without points completes before the call returns, like a move of zero length.
    brick->DoLocalPath({}, [&] { pathDone = true; });
    EXPECT_TRUE(pathDone);
    pathDone = false;
    brick->DoLocalPath({{0, 0}, {0, 300}, {-40, 300}}, [&] { pathDone = true; });
    Seconds(0.15f);
    EXPECT_FALSE(pathDone);
    EXPECT_EQ(t.anchoredPosition.x, 0);
    Seconds(0.3f);
    EXPECT_TRUE(pathDone);
    EXPECT_EQ(t.anchoredPosition, Vec2(-40, 300));
}

TEST_F(BrickTest, BlinkStartsOnlyFromRestAndStopsOnlyWhenBlinking) {
    NumberedBrick* brick = MakeBrick();
    // Stopping a brick that is not blinking must leave its state alone.
    brick->DoStopBlinking();
    EXPECT_EQ(brick->CurrentState(), "Default");
    brick->DoBlinkingAnimation();
    EXPECT_EQ(brick->CurrentState(), "Blink");
    Seconds(2);
    EXPECT_EQ(brick->CurrentState(), "Blink");  // the pulse goes on
    brick->DoBlinkingAnimation();
    EXPECT_EQ(brick->CurrentState(), "Blink");
    brick->DoStopBlinking();
    EXPECT_EQ(brick->CurrentState(), "Default");
    // The stop may come in the middle of a pulse, so the Body child must be back at full scale,
    // not only the state name.
    GameObject* body = brick->gameObject()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform().localScale, Vec3::One());
    // Not from another animation either.
    brick->DoMergingAnimation(nullptr);
    brick->DoBlinkingAnimation();
    EXPECT_EQ(brick->CurrentState(), "Merge");
    // Once the merge ends the brick rests in Default: the refused blink was dropped, not kept for
    // later.
    Seconds(0.5f);
    EXPECT_EQ(brick->CurrentState(), "Default");
}

TEST_F(BrickTest, SwapTravelsUnclippedAndRestoresTheMask) {
    NumberedBrick* brick = MakeBrick();
    // Created second, so it starts as the last child; a later change of the last child can then
    // only come from DoSwap.
    GameObject* other = Templates::Instantiate(BrickTemplates::kBrick, board);
    ASSERT_EQ(board->children().back().get(), other);
    brick->transform().anchoredPosition = {0, 0};
    // A swap, unlike a blink, may start while another animation is running.
    brick->DoBlinkingAnimation();
    bool done = false;
    brick->DoSwap({300, 0}, [&] { done = true; });
    EXPECT_EQ(board->children().back().get(), brick->gameObject());
    EXPECT_EQ(brick->CurrentState(), "Swap");
    EXPECT_FALSE(mask->enabled());
    // The brick has arrived by 1.1 seconds, but the completion and the mask wait for the end of
    // the animation, which comes before 1.35.
    Seconds(1.1f);
    EXPECT_EQ(brick->transform().anchoredPosition, Vec2(300, 0));
    EXPECT_FALSE(done);
    Seconds(0.25f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(mask->enabled());

    // A brick destroyed mid-swap gives the board its clipping back.
    brick->DoSwap({0, 0}, nullptr);
    EXPECT_FALSE(mask->enabled());
    // No frame runs between this and the check, so the destruction itself must turn the mask back
    // on.
    DestroyImmediate(brick->gameObject());
    EXPECT_TRUE(mask->enabled());
}

TEST_F(BrickTest, DisableNumberHidesTheLabel) {
    NumberedBrick* brick = MakeBrick();
    // The label's object is switched off, so the check reads activeSelf and not the text.
    brick->DisableNumber();
    EXPECT_FALSE(brick->label->gameObject()->activeSelf());
}
