/*
 * These tests drive a tray figure with simulated pointer events and with direct hold calls, and
 * check where it goes, how large it is and which events it raises. A press lifts it from its slot
 * to full size above the finger, a drag moves it along, and a release sends it home at its resting
 * scale. Each event handler adds a letter to a shared log, so one string shows both the number and
 * the order of events. Motion needs frames, so the tests step time between an input and the final
 * position.
 */
#include <gtest/gtest.h>

#include "board/FigureController.h"
#include "content/BoardContent.h"
#include "engine/Image.h"
#include "support/EngineFixture.h"

namespace {
// How far above the finger the lowest block is held, in world units.
constexpr float kLift = 150;
// The figure's scale in its slot; it grows to 1 while held.
constexpr float kRestScale = 0.5f;

class FigureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* screen = GameObject::Create("Screen");
        screen->transform().Stretch();
        // Anchored at the bottom centre: anchored positions are not measured from the parent's pivot.
        figure = BoardContent::BuildFigureSlot("Figure", screen, {0.5f, 0}, {0, 300}, {400, 400}, kRestScale,
                                               kLift);
        // D, M and U stand for press, drag and release, so a full gesture with one move reads
        // "DMU".
        bag.Add(figure->OnPointerDownEvent.Subscribe([this](FigureController*) { log += 'D'; }));
        bag.Add(figure->OnPointerDragEvent.Subscribe([this](FigureController*) { log += 'M'; }));
        bag.Add(figure->OnPointerUpEvent.Subscribe([this](FigureController*) { log += 'U'; }));
    }
    // Blocks at anchored positions inside the figure, the way the games lay them out.
    void Fill(std::initializer_list<Vec2> positions) {
        // Blocks are appended in the order given, so World(i) refers to the i-th position.
        // Positions are measured from the figure's centre at full size.
        for (Vec2 p : positions) {
            GameObject* go = GameObject::Create("Piece", figure->gameObject());
            go->transform().Anchor({0.5f, 0.5f}, p, {100, 100});
            go->AddComponent<Image>();
            figure->blocks.emplace_back(go->AddComponent<Block>());
        }
    }
    // Pointer events take pixels, while the tests reason in world units.
    static Vec2 Pixel(Vec2 world) { return Engine::Instance().WorldToPixel().Apply(world); }
    Vec2 Anchored() const { return figure->transform().anchoredPosition; }
    Vec2 World(int block) const { return figure->blocks[block]->transform().WorldPosition(); }

    FigureController* figure = nullptr;
    std::string log;
    // Declared after log and therefore destroyed before it, as the handlers it holds write to log.
    ConnectionBag bag;
};

// The default tolerance serves the checks that pass through pointer pixels; the HoldAt checks
// avoid pixels and ask for 0.01.
void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1.5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
}  // namespace

TEST_F(FigureTest, HeldAboveTheFingerAtFullSizeThenGlidesHome) {
    Fill({{-100, -100}, {0, -100}, {0, 0}});
    const Vec2 home = Anchored();
    const Vec2 finger{540, 380};  // on the slot
    Send(PlatformEvent::Type::PointerDown, Pixel(finger));
    EXPECT_EQ(log, "D");
    // Read before any more time passes, to compare the first step with the whole lift.
    const Vec2 first = Anchored();
    Seconds(0.2f);
    // It left its slot without a jump.
    EXPECT_LT(Vec2::Distance(first, home), Vec2::Distance(Anchored(), home) * 0.2f);
    EXPECT_EQ(figure->transform().localScale, Vec3::One());
    EXPECT_EQ(figure->CurrentOffset(), Vec2(0, kLift));
    // The lowest blocks are 100 below the pivot, so the pivot sits at 380 + 100 + 150 = 630. This
    // holds only at full size; at half scale they would hang just 50 below.
    ExpectNear(figure->transform().WorldPosition(), {finger.x, finger.y + 100 + kLift});
    ExpectNear(World(0), {finger.x - 100, finger.y + kLift});  // the lowest blocks sit at the lift

    const Vec2 moved{400, 1200};
    Send(PlatformEvent::Type::PointerMove, Pixel(moved));
    Frames(1);
    EXPECT_EQ(log, "DM");
    // Block 1 has no sideways offset, so it is straight above the finger, at (400, 1350).
    ExpectNear(World(1), {moved.x, moved.y + kLift});

    const Vec2 before = Anchored();
    Send(PlatformEvent::Type::PointerUp, Pixel(moved));
    EXPECT_EQ(log, "DMU");
    // On release, too, the first step must cover less than a fifth of the way.
    EXPECT_LT(Vec2::Distance(Anchored(), before), Vec2::Distance(before, home) * 0.2f);
    Seconds(0.2f);
    // Compared exactly: the glide has to end on the home position itself, or small errors would
    // add up over many moves.
    EXPECT_EQ(Anchored(), home);
    EXPECT_EQ(figure->transform().localScale, Vec3(kRestScale, kRestScale, 1));
}

TEST_F(FigureTest, EmptyFigureIgnoresPressAndDragButStillGlidesBack) {
    const Vec2 home = Anchored();
    Send(PlatformEvent::Type::PointerDown, Pixel({540, 380}));
    Send(PlatformEvent::Type::PointerMove, Pixel({400, 1200}));
    Frames(10);
    EXPECT_EQ(Anchored(), home);
    // With nothing to hold, the touch position stays at home instead of following the finger.
    EXPECT_EQ(figure->TouchPosition(), home);
    Send(PlatformEvent::Type::PointerUp, Pixel({400, 1200}));
    Seconds(0.2f);
    // Not even the release raises an event, so listeners never get an empty figure to place.
    EXPECT_EQ(log, "");
    EXPECT_EQ(Anchored(), home);
    EXPECT_EQ(figure->CurrentOffset(), Vec2(0, 0));
}

TEST_F(FigureTest, BlockedFigureDoesNothingAtAll) {
    Fill({{0, 0}});
    const Vec2 home = Anchored();
    // Unlike the empty figure, this one has a block, so the block flag alone must stop the press,
    // the drag and the release.
    figure->SetIsBlocked(true);
    Send(PlatformEvent::Type::PointerDown, Pixel({540, 380}));
    Send(PlatformEvent::Type::PointerMove, Pixel({400, 1200}));
    Send(PlatformEvent::Type::PointerUp, Pixel({400, 1200}));
    Seconds(0.3f);
    EXPECT_EQ(log, "");
    EXPECT_EQ(Anchored(), home);
    EXPECT_EQ(figure->TouchPosition(), home);
    EXPECT_EQ(figure->CurrentOffset(), Vec2(0, 0));
    EXPECT_EQ(figure->transform().localScale, Vec3(kRestScale, kRestScale, 1));
}

TEST_F(FigureTest, RotatedFigureIsHeldByItsLowestBlockAfterRotation) {
    Fill({{-200, 0}, {-100, 0}, {0, 0}, {0, 100}});
    figure->Rotate(90);
    // Blocks turn against the figure by the same angle, which keeps their faces upright.
    for (auto& b : figure->blocks) EXPECT_EQ(b->transform().localRotation, -90);
    const Vec2 finger{450, 300};  // on the turned slot
    Send(PlatformEvent::Type::PointerDown, Pixel(finger));
    // The figure turns anticlockwise, taking (-200, 0) to (0, -200). Block 0 becomes the lowest
    // and hangs at x = 450, y = 300 + 150, with the pivot 200 higher at 650.
    Seconds(0.2f);
    // Unrotated the bar would be lowest; turned a quarter, its far end hangs 200 below the pivot.
    ExpectNear(World(0), {finger.x, finger.y + kLift});
    ExpectNear(figure->transform().WorldPosition(), {finger.x, finger.y + 200 + kLift});
}

TEST_F(FigureTest, PlacedOnReleaseTheEmptiedFigureRestsAtHome) {
    Fill({{0, 0}, {100, 0}});
    const Vec2 home = Anchored();
    // Subscribed after the logging handler. It acts as a game does when the figure is placed:
    // blocks are destroyed while the list still refers to them, then the list is cleared and the
    // figure sent home.
    bag.Add(figure->OnPointerUpEvent.Subscribe([this](FigureController* f) {
        for (auto& b : f->blocks) b->Destroy();
        f->blocks.clear();
        f->ResetPosition();
    }));
    Send(PlatformEvent::Type::PointerDown, Pixel({540, 380}));
    Frames(3);  // released while it is still lifting and growing
    Send(PlatformEvent::Type::PointerUp, Pixel({540, 380}));
    // No frame has run since the release, so the reset is immediate and not a glide.
    EXPECT_EQ(Anchored(), home);
    Seconds(0.3f);
    EXPECT_EQ(log, "DU");
    EXPECT_EQ(Anchored(), home);
    // Checked after a wait, because a lift or growth still running from the press would show up
    // only now.
    EXPECT_EQ(figure->transform().localScale, Vec3(kRestScale, kRestScale, 1));
    EXPECT_EQ(figure->CurrentOffset(), Vec2(0, 0));
}

TEST_F(FigureTest, HeldByKeysItGlidesToItsSpotAtFullSizeAndGlidesHomeWithoutAnEvent) {
    Fill({{-50, 0}, {50, 0}});
    const Vec2 home = Anchored();
    figure->HoldAt(home + Vec2{200, 500});
    Frames(1);
    // The whole way is about 539 units, so under 100 in the first frame rules out a jump.
    EXPECT_LT(Vec2::Distance(Anchored(), home), 100.f);  // no jump
    Seconds(0.3f);
    ExpectNear(Anchored(), home + Vec2{200, 500}, 0.01f);
    EXPECT_EQ(figure->transform().localScale, Vec3::One());
    figure->HoldAt(home + Vec2{300, 500});
    // Skips the glide: the new spot is reached with no frame in between.
    figure->SnapToHold();
    ExpectNear(Anchored(), home + Vec2{300, 500}, 0.01f);
    figure->GlideHome();
    Seconds(0.3f);
    ExpectNear(Anchored(), home, 0.01f);
    EXPECT_FLOAT_EQ(figure->transform().localScale.x, kRestScale);
    // Holding without a pointer stays silent, so whoever calls HoldAt must do the placing itself.
    EXPECT_EQ(log, "");
    // Blocked or empty, it stays home.
    figure->SetIsBlocked(true);
    figure->HoldAt(home + Vec2{200, 500});
    Seconds(0.3f);
    ExpectNear(Anchored(), home, 0.01f);
}
