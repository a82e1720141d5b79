// The booster screens drawn headless: an armed booster raises its targets above the dimmer, and
// the last-chance panel covers the board. BRIXORA_SHOT_DIR keeps the pictures for a look.
#include <cstdlib>

#include "BoosterFixture.h"
#include "content/BoosterContent.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/PixelCanvas.h"

namespace {
// Renders the board into a pixel canvas and compares the brightness of single points before and
// after a booster screen opens. SetUp gives the plain fixture board colours, shapes and numbers,
// since the comparison needs something visible to darken. Each test takes an idle picture first,
// opens its screen, waits for it to settle and takes a second one.
class BoosterScene : public BoosterTest {
  protected:
    void SetUp() override {
        BoosterTest::SetUp();
        Ui::Fill("Background", Root())->AddComponent<Image>()->color = Palette::Background;
        MakeBoard("Get11Blocks");
        for (Block* cell : cells) {
            cell->GetComponent<Image>()->color = Palette::PanelLight;
            cell->GetComponent<Image>()->SetShape(ShapeKind::RoundedRect, 16);
            // Smaller than the 100 unit grid step, so a gap of 8 shows between neighbours.
            cell->transform().sizeDelta = {92, 92};
        }
        const int64_t numbers[] = {1, 2, 3, 2, 4, 1, 5, 3};
        // Goes with `numbers` index by index: the brick at (2, 2), which both tests measure, is a
        // 5.
        const Cell at[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 2}, {4, 4}};
        for (int i = 0; i < 8; ++i) {
            NumberedBrick* brick = Brick(at[i], numbers[i]);
            auto* image = brick->GetComponent<Image>();
            image->color = Palette::Tiles[numbers[i] % 8];
            image->SetShape(ShapeKind::RoundedRect, 18);
            brick->transform().sizeDelta = {92, 92};
            brick->originalColor = image->color;
            brick->label = Ui::Label("Number", brick->gameObject(), std::to_string(numbers[i]), 56,
                                     Color::White(), {0.5f, 0.5f}, {0, 0}, {90, 90});
        }
        BoosterContent::BuildBoosterRow(board->boosterRow, Root(), "Get11Blocks", {0, 40});
        Frames(2);
        SetDiamons(300);
    }
    // Always renders, as the tests read the canvas; a file is written only when the variable is
    // set.
    static void Shot(PixelCanvas& canvas, const char* name) {
        Engine::Instance().Render(canvas);
        if (const char* out = std::getenv("BRIXORA_SHOT_DIR")) canvas.SavePng(std::string(out) + "/" + name);
    }
    // The sum of the three colour channels at one point, from 0 for black to 3 for white. The
    // offset is in world units from the centre of the object.
    static float Brightness(const PixelCanvas& canvas, GameObject* go, Vec2 offset = {0, 0}) {
        const Vec2 px = Engine::Instance().WorldToPixel().Apply(go->transform().WorldPosition() + offset);
        const Color c = canvas.PixelAt(int(px.x), int(px.y));
        return c.r + c.g + c.b;
    }
};

TEST_F(BoosterScene, AnArmedBoosterRaisesItsTargetsAboveTheDimmer) {
    GameObject* brick = board->field(2, 2)->gameObject();
    // No brick lies on (3, 3), so the point measured is the background cell itself.
    GameObject* cell = CellAt({3, 3})->gameObject();
    PixelCanvas idle;
    Shot(idle, "boosters_idle.png");

    Tap(PixelOf(board->boosterRow.boosterHolderTransform->Find("BoosterClearBlock")));
    ASSERT_TRUE(board->isBoosterSelected);
    Seconds(0.3f);
    PixelCanvas armed;
    Shot(armed, "boosters_armed.png");
    // Measured 30 units left of and below the centre, still inside the 92 unit brick but away from
    // the number in its middle.
    EXPECT_NEAR(Brightness(armed, brick, {-30, -30}), Brightness(idle, brick, {-30, -30}), 0.05f)
        << "a raised brick shows at full colour";
    EXPECT_LT(Brightness(armed, cell), 0.6f * Brightness(idle, cell))
        << "an empty cell lies under the dimmer";
}

TEST_F(BoosterScene, TheLastChancePanelCoversTheBoard) {
    GameObject* brick = board->field(2, 2)->gameObject();
    PixelCanvas idle;
    Shot(idle, "boosters_idle.png");
    board->boosterRow.ShowLastChance();
    Seconds(1.5f);
    PixelCanvas shown;
    Shot(shown, "boosters_last_chance.png");
    // No booster is armed, so the brick is not raised and must lose at least 40 percent of its
    // brightness.
    EXPECT_LT(Brightness(shown, brick, {-30, -30}), 0.6f * Brightness(idle, brick, {-30, -30}));
}
}  // namespace
