// A 5 x 5 board with a few bricks and a tray figure, built from the shipped templates and
// theme, drawn headless. BRIXORA_SHOT_DIR keeps the picture for a look.
#include <cmath>
#include <cstdlib>

#include "BoardFixture.h"
#include "board/ThemeSO.h"
#include "content/BoardContent.h"
#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/Templates.h"
#include "progress/GameState.h"

namespace {
// Fills itself in StartGame with an empty tile in each cell and eleven bricks at fixed places. The
// tests rely on that layout: (4, 4) holds 16384, (1, 1) holds 128, and (4, 3) stays empty.
class DemoBoard : public BaseGameController<GameState> {
    COMPONENT(DemoBoard)
  public:
    // Must be set before StartGame runs, since the bricks take their colours from it there.
    std::shared_ptr<const ThemeSO> theme;
    void StartGame() override {
        // The grid has to exist before the bricks are stored in it below.
        CreateField();
        const Vec2 cell = GetBlockSize();
        for (int x = 0; x < bricksCount.x; ++x)
            for (int y = 0; y < bricksCount.y; ++y) {
                GameObject* bg = Templates::Instantiate(BrickTemplates::kCell, fieldTransform.Get());
                Place(bg, {x, y}, cell);
            }
        // Runs parallel to cells: entry i of one belongs to entry i of the other, and the loop's
        // 11 is the length of both.
        const int64_t numbers[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 2048, 16384};
        const Cell cells[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1},
                              {1, 1}, {4, 1}, {0, 2}, {2, 3}, {4, 4}};
        for (int i = 0; i < 11; ++i) {
            GameObject* go = Templates::Instantiate(BrickTemplates::kBrick, fieldTransform.Get());
            Place(go, cells[i], cell);
            auto* brick = go->GetComponent<NumberedBrick>();
            brick->SetNumber(numbers[i]);
            // Powers of two map to consecutive indices from 0: 2 gives 0, 128 gives 6 and 16384
            // gives 13.
            brick->SetColorIndex(int(std::log2(double(numbers[i]))) - 1);
            brick->UpdateColors(theme.get());
            field.at(cells[i]) = brick;
        }
    }
    void SaveGame() override {}
    void ShowMenu() override {}
    void CheckGameOver() override {}
    // The position is worked out for the pivot of brickTemplate, yet tiles are placed with it too,
    // so both templates need the same pivot to line up.
    void Place(GameObject* go, Cell c, Vec2 size) const {
        go->transform().anchoredPosition = GetBlockAnchoredPosition({float(c.x), float(c.y)});
        go->transform().sizeDelta = size;
    }
};

class BoardScene : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Build instantiates templates by name, so they are registered before any test body runs.
        BoardContent::RegisterTemplates();
    }
    DemoBoard* Build();
    static void Shot(PixelCanvas& canvas, const char* name) {
        Engine::Instance().Render(canvas);
        // Rendering happens either way; only the PNG depends on the variable, so the colour checks
        // work without it.
        if (const char* out = std::getenv("BRIXORA_SHOT_DIR")) canvas.SavePng(std::string(out) + "/" + name);
    }
    // Uses the same world-to-pixel mapping as the pointer events, then drops the fraction to pick
    // one pixel.
    static Color At(const PixelCanvas& canvas, Vec2 world) {
        const Vec2 px = Engine::Instance().WorldToPixel().Apply(world);
        return canvas.PixelAt(int(px.x), int(px.y));
    }
    // Null until Build has run.
    FigureController* figure = nullptr;
};

DemoBoard* BoardScene::Build() {
    GameObject* screen = Root();
    Ui::Fill("Background", screen)->AddComponent<Image>()->color = Palette::Background;
    GameObject* fieldObject = BoardContent::BuildFieldFrame(screen, {0.5f, 1}, {0, -360}, {850, 850});
    GameObject* boardObject = GameObject::Create("X2Blocks", screen);
    // Kept inactive until the fields below are filled, so that StartGame can't meet a board
    // without its size, field, template or theme.
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<DemoBoard>();
    board->bricksCount = {5, 5};
    board->fieldTransform = fieldObject;
    board->brickTemplate = Templates::Get(BrickTemplates::kBrick)->GetComponent<NumberedBrick>();
    board->theme = ThemeSO::Load("Themes/ThemeSO_X2Blocks");
    // An ASSERT can't be used here, because it returns without a value and this function returns a
    // board.
    EXPECT_NE(board->theme, nullptr);
    boardObject->SetActive(true);

    figure = BoardContent::BuildFigureSlot("Figure", screen, {0.5f, 0}, {0, 260}, {480, 480}, 0.6f, 160);
    // Centres 85 from the middle with a size of 170 make the pieces touch, forming an L with its
    // upper right corner open.
    for (Vec2 p : {Vec2{-85, -85}, Vec2{85, -85}, Vec2{-85, 85}}) {
        GameObject* go = Templates::Instantiate(BrickTemplates::kBrick, figure->gameObject());
        go->transform().anchorMin = go->transform().anchorMax = {0.5f, 0.5f};
        go->transform().anchoredPosition = p;
        go->transform().sizeDelta = {170, 170};
        auto* piece = go->GetComponent<NumberedBrick>();
        piece->SetColorIndex(6);
        piece->UpdateColors(board->theme.get());
        piece->DisableNumber();
        figure->blocks.emplace_back(piece);
    }
    // Lets StartGame run, as the callers read bricks from the field right after Build.
    Frames(2);
    return board;
}
}  // namespace

TEST_F(BoardScene, DrawsTheBoardTheBricksAndAFigure) {
    DemoBoard* board = Build();
    NumberedBrick* big = board->field(4, 4).Get();
    ASSERT_NE(big, nullptr);
    // The object is named after the shortened number: 16384 / 1000 is cut to 16.
    EXPECT_EQ(big->gameObject()->name, "Block 16K");

    PixelCanvas canvas;
    Shot(canvas, "board_scene.png");

    // The face of a themed brick shows its theme colour just below its shine.
    auto corners = big->image->transform().WorldCorners();
    // A point 8% in from the left edge and a fifth of the way up, so on a 100-unit brick 8 right
    // and 20 up.
    const Vec2 probe{corners[0].x + 0.08f * (corners[2].x - corners[0].x),
                     corners[0].y + 0.2f * (corners[2].y - corners[0].y)};
    const Color seen = At(canvas, probe);
    // 13 is the colour index of 16384; the remainder wraps it round when the theme has fewer
    // colours.
    const Color want = board->theme->blockColors[13 % board->theme->blockColors.size()];
    EXPECT_NEAR(seen.r, want.r, 0.03f);
    EXPECT_NEAR(seen.g, want.g, 0.03f);
    EXPECT_NEAR(seen.b, want.b, 0.03f);
}

TEST_F(BoardScene, ExplosionAndAnimationsDrawMidWay) {
    DemoBoard* board = Build();
    NumberedBrick* landing = board->field(0, 2).Get();
    NumberedBrick* blinking = board->field(4, 4).Get();
    // Starts from the field's lower-left world corner: cell (1, 1) has its centre one and a half
    // cells right and up.
    auto cellCentre = [board](int x, int y) {
        const Vec2 s = board->GetWorldBrickSize();
        return board->fieldTransform->transform().WorldCorners()[0] +
               Vec2{s.x * (x + 0.5f), s.y * (y + 0.5f)};
    };
    const Vec2 centre = cellCentre(1, 1);
    PixelCanvas before;
    Shot(before, "board_before.png");
    BoosterExecution::AnimateDestroy(*board, {1, 1}, nullptr);
    landing->DoLandingAnimation(nullptr);
    blinking->DoBlinkingAnimation();
    board->field(2, 3)->DoMergingAnimation(nullptr);
    // Pressing the tray figure puts its lift into the same picture as the brick animations.
    Send(PlatformEvent::Type::PointerDown,
         Engine::Instance().WorldToPixel().Apply(figure->transform().WorldPosition()));
    Seconds(0.12f);
    PixelCanvas during;
    Shot(during, "board_explosion.png");
    // The burst lights the exploded cell up.
    const Color a = At(before, centre), b = At(during, centre);
    // The sum of the three channels must rise by 0.3, whichever of them the burst brightens.
    EXPECT_GT(b.r + b.g + b.b, a.r + a.g + a.b + 0.3f);
    Seconds(1.2f);
    PixelCanvas after;
    Shot(after, "board_after.png");
    // The effect is gone and the cell shows the empty tile again.
    const Color c = At(after, centre), empty = At(before, cellCentre(4, 3));
    EXPECT_NEAR(c.r, empty.r, 0.03f);
    EXPECT_NEAR(c.b, empty.b, 0.03f);
}
