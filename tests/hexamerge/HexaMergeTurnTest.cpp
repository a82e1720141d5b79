#include <gtest/gtest.h>

#include <cmath>

#include "HexaMergeFixture.h"
#include "engine/CanvasGroup.h"
#include "games/hexamerge/NoPathWarning.h"
#include "shell/BoardCursor.h"
#include "shell/GameOverPanelUI.h"
#include "shell/KeyRouter.h"

namespace {
using Rows = HexaMergeBoards::Rows;

// Two 4s in the lower left corner and a lone 4 far away; (1, 0) touches both of the pair.
const Rows kPairOfFours = {". . . . 4", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", "4 . . . ."};
// The same, with two 16s beside (1, 0) for the 16 the merge makes.
const Rows kChain = {". . . . 4", ". . . . .", ". . . . .", ". . . . .", "4 . 16 . .", "4 . 16 . ."};
// The corner (0, 0) touches only (0, 1) and (1, 0).
const Rows kEnclosedCorner = {". . . . 8", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", ". 2 . . ."};
// Full but for (2, 3), no number three times connected. The 256 in (2, 2) moves up into (2, 3);
// the first preview can only drop into (2, 2), where the two 2s beside it wait.
const Rows kOneGap = {"64 128 64 128 64", "128 32 128 32 128", "32 64 . 64 32",
                      "64 2 256 128 64",  "128 2 128 32 128",  "32 64 32 64 32"};
// Full but for (2, 3) again, with equal numbers touching in pairs: (0, 0) and (1, 0) now, and
// (2, 2) and (2, 3) once the 256 has moved and the first preview, another 256, has dropped.
const Rows kLastGap = {"64 128 64 128 64",  "128 32 128 32 128", "32 64 . 64 32",
                       "64 128 256 128 64", "128 32 128 32 128", "64 64 32 64 32"};

// Records where a brick is at the end of every frame.
class PositionProbe : public Component {
    COMPONENT(PositionProbe)
  public:
    Ref<NumberedBrick> brick;
    std::vector<Vec2> seen;
    void LateUpdate() override {
        if (brick) seen.push_back(brick->transform().anchoredPosition);
    }
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len = ab.x * ab.x + ab.y * ab.y;
    const float t = len > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len, 0.f, 1.f) : 0;
    const Vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

TEST_F(HexaMergeTest, SelectingABlockMakesItBlinkAndAnotherTakesTheSelectionOver) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kEnclosedCorner);
    std::vector<std::pair<bool, Cell>> clicks;
    c->ClickOnBlockEvent.Subscribe([&](bool isBlock, Cell cell) { clicks.push_back({isBlock, cell}); });
    Ref<NumberedBrick> eight = c->field.at({4, 5});
    Ref<NumberedBrick> two = c->field.at({1, 0});

    TapCell(c, {4, 5});
    Frames(5);
    EXPECT_EQ(c->currentBrick, eight);
    EXPECT_EQ(eight->CurrentState(), "Blink");
    TapCell(c, {1, 0});
    Frames(5);
    EXPECT_EQ(eight->CurrentState(), "Default");
    EXPECT_EQ(two->CurrentState(), "Blink");
    EXPECT_EQ(c->currentBrickCoords, Cell(1, 0));
    TapCell(c, {1, 0});  // already selected: nothing new
    TapCell(c, {3, 3});
    WaitIdle(c);
    EXPECT_EQ(clicks, (std::vector<std::pair<bool, Cell>>{{true, {4, 5}}, {true, {1, 0}}, {false, {3, 3}}}));
    EXPECT_EQ(c->field.at({3, 3}), two);
    EXPECT_EQ(two->CurrentState(), "Default");
    EXPECT_FALSE(c->currentBrick);
}

TEST_F(HexaMergeTest, AMovedBlockTravelsThroughEveryCellOfItsShortestFreePath) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kEnclosedCorner);
    Ref<NumberedBrick> eight = c->field.at({4, 5});
    const std::vector<Cell> path =
        HexaMergeRules::FreePath(c->Numbers(), {4, 5}, {0, 2}, HexaMergeRules::Adjacency(5, 6));
    ASSERT_GE(path.size(), 5u);
    auto* probe = c->gameObject()->AddComponent<PositionProbe>();
    probe->brick = eight;

    Move(c, {4, 5}, {0, 2});
    // The block belongs to its target at once, while it is still on its way.
    EXPECT_EQ(c->field.at({0, 2}), eight);
    EXPECT_FALSE(c->field.at({4, 5}));
    WaitIdle(c);

    std::vector<Vec2> centres;
    for (Cell cell : path) centres.push_back(c->GetBlockAnchoredPosition({float(cell.x), float(cell.y)}));
    for (const Vec2& p : probe->seen) {
        float nearest = 1e9f;
        for (size_t i = 1; i < centres.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(p, centres[i - 1], centres[i]));
        EXPECT_LT(nearest, 0.5f) << "off the path at " << p.x << "," << p.y;
    }
    for (const Vec2& centre : centres) {
        bool visited = false;
        for (const Vec2& p : probe->seen)
            visited = visited || (std::abs(p.x - centre.x) < 0.01f && std::abs(p.y - centre.y) < 0.01f);
        EXPECT_TRUE(visited) << "never stood on " << centre.x << "," << centre.y;
    }
    EXPECT_EQ(eight->transform().anchoredPosition, centres.back());
}

TEST_F(HexaMergeTest, AFourMovedNextToTwoFoursMergesIntoItThenThePreviewsDrop) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kPairOfFours, {2, 8});
    Ref<NumberedBrick> moved = c->field.at({4, 5});

    Move(c, {4, 5}, {1, 0});
    // Until the merge the board holds the three 4s and nothing more.
    bool merged = false;
    int mostBeforeMerge = 0;
    for (int frame = 0; frame < 600 && !merged; ++frame) {
        mostBeforeMerge = std::max(mostBeforeMerge, Count(c));
        Frames(1);
        merged = moved && moved->Number() == 16;
    }
    ASSERT_TRUE(merged);
    EXPECT_EQ(mostBeforeMerge, 3) << "the previews dropped before the merge";
    EXPECT_EQ(Count(c), 1);
    WaitIdle(c);

    ASSERT_TRUE(moved);
    EXPECT_EQ(c->field.at({1, 0}), moved);
    EXPECT_EQ(moved->Number(), 16);
    EXPECT_EQ(c->gameState->Score(), 16);
    // The 4s left, the 2 and the 8 of the previews came in; a fresh pair waits.
    const HexaMergeBoards::Numbers n = c->Numbers();
    std::multiset<int64_t> onBoard;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 6; ++y)
            if (n(x, y)) onBoard.insert(n(x, y));
    EXPECT_EQ(onBoard, (std::multiset<int64_t>{2, 8, 16}));
    EXPECT_EQ(BrickObjects(c), 3);
    ASSERT_EQ(c->NextNumbers().size(), 2u);
    for (int64_t v : c->NextNumbers()) EXPECT_TRUE(v == 2 || v == 4 || v == 8 || v == 16) << v;
    // One snapshot, of the board before the move; the stored board is the one on screen.
    ASSERT_EQ(c->gameState->FieldSaves().size(), 1u);
    EXPECT_EQ(HexaMergeBoards::Print(HexaMergeBoards::FromSaved(c->gameState->FieldSaves()[0].field, 5, 6)),
              kPairOfFours);
    EXPECT_EQ(c->gameState->FieldSaves()[0].nextBricks, (std::vector<int64_t>{2, 8}));
    const GameState stored = Stored();
    EXPECT_EQ(stored.GetField(), c->gameState->GetField());
    EXPECT_EQ(stored.GetNextBricks(), c->NextNumbers());
    EXPECT_EQ(stored.Score(), 16);
}

TEST_F(HexaMergeTest, AMergedBlockThatMeetsTwoOfItsNewNumberMergesAgain) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kChain, {2, 8});
    Ref<NumberedBrick> moved = c->field.at({4, 5});
    Move(c, {4, 5}, {1, 0});
    WaitIdle(c);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Number(), 64);
    EXPECT_EQ(c->field.at({1, 0}), moved);
    EXPECT_EQ(c->gameState->Score(), 16 + 64);
    for (Cell gone : {Cell{0, 0}, Cell{0, 1}, Cell{2, 0}, Cell{2, 1}}) {
        if (c->field.at(gone)) {
            EXPECT_NE(c->field.at(gone)->Number(), 16) << gone.x << "," << gone.y;
        }
    }
}

TEST_F(HexaMergeTest, ADroppedPreviewMergesHalfASecondAfterLandingBeforeTheNextDrops) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kOneGap, {2, 16});
    Move(c, {2, 2}, {2, 3});
    // The 256 leaves (2, 2), the only empty cell, for the first preview.
    for (int i = 0; i < 300 && !(c->field.at({2, 2}) && c->field.at({2, 2})->Number() == 2); ++i) Frames(1);
    ASSERT_TRUE(c->field.at({2, 2}));
    Ref<NumberedBrick> dropped = c->field.at({2, 2});
    Seconds(0.4f);
    EXPECT_EQ(Count(c), 30) << "merged before half a second";
    EXPECT_EQ(dropped->Number(), 2);
    for (int i = 0; i < 300 && dropped && dropped->Number() == 2; ++i) Frames(1);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->Number(), 8);
    EXPECT_EQ(Count(c), 28) << "the second preview dropped before the merge ended";
    WaitIdle(c);
    EXPECT_EQ(Count(c), 29);
    // The 16 fell into one of the cells the 2s left.
    const bool left = c->field.at({1, 2}) && c->field.at({1, 2})->Number() == 16;
    const bool right = c->field.at({1, 1}) && c->field.at({1, 1})->Number() == 16;
    EXPECT_TRUE(left != right);
    EXPECT_EQ(c->gameState->Score(), 8);
    EXPECT_FALSE(c->gameState->IsGameOver());
}

TEST_F(HexaMergeTest, AnEnclosedCellRaisesNoPathAndNothingElseHappens) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kEnclosedCorner, {2, 8});
    auto* warning = c->gameObject()->GetComponentInChildren<NoPathWarning>();
    ASSERT_NE(warning, nullptr);
    int noPaths = 0;
    c->NoPath.Subscribe([&] { ++noPaths; });
    const std::string storedBefore = Prefs::GetString("HexaMerge");
    Ref<NumberedBrick> eight = c->field.at({4, 5});

    Move(c, {4, 5}, {0, 0});
    Frames(20);
    EXPECT_EQ(noPaths, 1);
    EXPECT_EQ(warning->PlayCount(), 1);
    EXPECT_EQ(Board(c), kEnclosedCorner);
    EXPECT_EQ(c->NextNumbers(), (std::vector<int64_t>{2, 8}));
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    EXPECT_FALSE(c->currentBrick);
    EXPECT_EQ(eight->CurrentState(), "Default");
    EXPECT_FALSE(c->isAnimating || c->IsTurnRunning());
    EXPECT_EQ(Prefs::GetString("HexaMerge"), storedBefore);
    // The message shows, then goes.
    auto* group = warning->gameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.9f);
    Seconds(2.5f);
    EXPECT_LT(group->alpha, 0.01f);
    // The next tap on an empty cell needs a new selection.
    TapCell(c, {2, 2});
    Frames(5);
    EXPECT_EQ(Board(c), kEnclosedCorner);
}

TEST_F(HexaMergeTest, AFullBoardEndsTheGameThoughEqualNumbersTouch) {
    GameControllerHexagonal* c = StartBoard();
    int overs = 0;
    c->OnGameOverEvent.Subscribe([&] { ++overs; });
    Deal(c, kLastGap, {256, 4});
    Move(c, {2, 2}, {2, 3});
    WaitIdle(c);

    EXPECT_TRUE(c->IsNoSpaceLeft());
    EXPECT_EQ(c->field.at({2, 2})->Number(), 256);
    EXPECT_EQ(c->field.at({2, 3})->Number(), 256);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(c->gameState->IsGameOver());
    EXPECT_TRUE(Stored().IsGameOver());
    // The last chance comes first; declining it ends the game.
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel);
    EXPECT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_FALSE(c->design.gameOverPanelUI->IsShown());
    Seconds(1);
    Tap(PixelOf(c->design.boosterRow.lastChancePanel->closeButton->gameObject()));
    Seconds(1);
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
}

TEST_F(HexaMergeTest, ATapCountsForTheHexagonUnderItNotTheRectangleAroundIt) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 4 . . ."});
    // Near the right corner of (0, 0): inside its hexagon, and inside the rectangle of the face
    // of (1, 0), which is drawn later, half a row higher.
    const Vec2 size = c->GetHexSize();
    NumberedBrick* two = c->field.at({0, 0}).Get();
    const Vec2 world = two->transform().LocalToWorld().Apply({size.x * 0.42f, size.y * 0.06f});
    ASSERT_TRUE(c->field.at({1, 0})->image->transform().ContainsWorldPoint(world));
    Tap(Engine::Instance().WorldToPixel().Apply(world));
    EXPECT_EQ(c->currentBrickCoords, Cell(0, 0));
    // Just past the slanted edge of (0, 0) lies (1, 0).
    const Vec2 above = two->transform().LocalToWorld().Apply({size.x * 0.4f, size.y * 0.3f});
    Tap(Engine::Instance().WorldToPixel().Apply(above));
    EXPECT_EQ(c->currentBrickCoords, Cell(1, 0));
}

TEST_F(HexaMergeTest, TapsWhileATurnRunsAreIgnored) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kPairOfFours, {2, 8});
    Move(c, {4, 5}, {1, 0});
    Move(c, {0, 0}, {3, 3});  // while the 4 travels
    WaitIdle(c);
    EXPECT_EQ(c->gameState->FieldSaves().size(), 1u);
    EXPECT_EQ(c->gameState->Score(), 16);
    EXPECT_FALSE(c->field.at({3, 3}) && c->field.at({3, 3})->Number() == 4);
}
}  // namespace

namespace {
TEST_F(HexaMergeTest, AHammerFromTheLastChancePanelMakesRoomAndTheGameGoesOn) {
    GameControllerHexagonal* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kLastGap, {256, 4});
    Move(c, {2, 2}, {2, 3});
    WaitIdle(c);
    ASSERT_TRUE(c->gameState->IsGameOver());
    LastChancePanelUI* panel = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(panel && panel->IsShown());
    Seconds(1.5f);  // the offer pops in
    BoosterButtonUI* hammer = nullptr;
    for (auto& b : panel->boosterButtons)
        if (b && b->Preset().Type == BoosterType::ClearBlock) hammer = b.Get();
    ASSERT_NE(hammer, nullptr);
    const int price = hammer->Preset().Price.value;
    Tap(PixelOf(hammer->gameObject()));
    ASSERT_TRUE(c->isBoosterSelected);
    TapCell(c, {4, 5});
    WaitIdle(c);
    EXPECT_FALSE(c->field.at({4, 5}));
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_FALSE(Stored().IsGameOver());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - price);
    // The freed cell takes the next move.
    Move(c, {4, 4}, {4, 5});
    WaitIdle(c);
    EXPECT_EQ(c->gameState->FieldSaves().size(), 2u);
}
}  // namespace

namespace {
class HexaMergeKeys : public HexaMergeTest {
  protected:
    void SetUp() override {
        HexaMergeTest::SetUp();
        GameObject::Create("Keys")->AddComponent<KeyRouter>();
    }
    static void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            PlatformEvent e;
            e.type = PlatformEvent::Type::Key;
            e.key = k;
            Engine::Instance().QueueEvent(e);
            Frames(1);
        }
    }
};

TEST_F(HexaMergeKeys, ArrowsWalkTheCellsEnterSelectsAndSendsEscapeDropsTheSelection) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kPairOfFours, {2, 8});
    BoardCursor* cursor = c->Cursor();
    ASSERT_NE(cursor, nullptr);
    using K = KeyCode;
    // The first arrow shows the cursor where it is; right goes across the columns, up a column.
    Keys({K::Right});
    ASSERT_TRUE(cursor->IsShown());
    EXPECT_EQ(cursor->Position(), Cell(0, 0));
    Keys({K::Right, K::Right, K::Right, K::Right, K::Right, K::Up, K::Up, K::Up, K::Up, K::Up, K::Up});
    EXPECT_EQ(cursor->Position(), Cell(4, 5));
    // The outline sits around the hexagon of its cell.
    const Rect r = c->KeyCellRect({4, 5});
    const Vec2 centre = c->field.at({4, 5})->transform().WorldPosition();
    EXPECT_NEAR(r.Center().x, centre.x, 0.01f);
    EXPECT_NEAR(r.Center().y, centre.y, 0.01f);
    EXPECT_NEAR(r.w,
                c->field.at({4, 5})->transform().WorldCorners()[2].x -
                    c->field.at({4, 5})->transform().WorldCorners()[0].x,
                0.01f);

    Keys({K::Enter});
    EXPECT_EQ(c->currentBrickCoords, Cell(4, 5));
    Keys({K::Escape});
    EXPECT_FALSE(c->currentBrick);
    Keys({K::Space, K::Left, K::Left, K::Left, K::Down, K::Down, K::Down, K::Down, K::Down});
    EXPECT_EQ(cursor->Position(), Cell(1, 0));
    Keys({K::Enter});
    WaitIdle(c);
    ASSERT_TRUE(c->field.at({1, 0}));
    EXPECT_EQ(c->field.at({1, 0})->Number(), 16);
    EXPECT_EQ(c->gameState->Score(), 16);
}

TEST_F(HexaMergeKeys, ByKeyAnArmedBombTakesAnEmptyCellItself) {
    GameControllerHexagonal* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kPairOfFours, {2, 8});
    const BoosterPreset* bomb = nullptr;
    for (const BoosterPreset& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::Explosion) bomb = &p;
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(*bomb));
    // (1, 0) is empty; its blast takes the two 4s beside it.
    Keys({KeyCode::Right, KeyCode::Right, KeyCode::Enter});
    WaitIdle(c);
    EXPECT_EQ(Board(c), (Rows{". . . . 4", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - bomb->Price.value);
}
}  // namespace
