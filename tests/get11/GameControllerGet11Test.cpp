/*
 * Plays the 5 x 5 number-merging board through its controller and checks the bricks on screen, the
 * score, the undo snapshots and the saved state together. A test starts a board, usually deals a
 * fixed layout, taps a cell and waits until the turn's routines are idle before looking. Layout
 * strings list rows from the top, while cells count y from the bottom and saved fields are indexed
 * x * 5 + y. Preferences and the current progress outlive a controller, which is how the resume
 * test carries a game from one controller to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "Get11Fixture.h"
#include "shell/GameOverPanelUI.h"

namespace {

using Board = std::vector<std::string>;

// Three 2s at (1, 0), (1, 1) and (2, 1); everything else alternates so no other 2 touches them.
const Board kThreeTwos = {"13131", "31313", "13131", "32231", "12131"};

// An L of five 4s: the stem down the left edge from the top, the foot along row 2.
const Board kLShape = {"41313", "43131", "44413", "13131", "31313"};

// A checkerboard, so equal numbers meet only at corners, which does not count as touching. Tests
// change one cell of it to get the board they need.
const Board kNoMoves = {"12121", "21212", "12121", "21212", "12121"};

TEST_F(Get11Test, ANewBoardHoldsOnlyOneToThreeAndIsSaved) {
    GameController_Get11* c = StartBoard();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(BrickObjects(c), 25);
    for (const std::string& row : Rows(c))
        for (char v : row) EXPECT_TRUE(v >= '1' && v <= '3') << row;
    const std::vector<int64_t> saved = c->gameState->GetField();
    ASSERT_EQ(saved.size(), 25u);
    for (int64_t v : saved) EXPECT_TRUE(v >= 1 && v <= 3);
    // The first save happens when the board is dealt, before any tap.
    EXPECT_TRUE(Prefs::HasKey("Get11Blocks"));
    EXPECT_EQ(PlayerProgress::Current().CurrentGameId(), "Get11Blocks");
}

TEST_F(Get11Test, TappingOneOfThreeConnectedTwosMergesFallsAndRefills) {
    GameController_Get11* c = StartBoard();
    Deal(c, kThreeTwos);
    // A Ref turns false once its brick is destroyed, so this shows that the tapped object itself
    // survives the merge and takes the new number.
    Ref<NumberedBrick> tapped = c->field.at({1, 0});
    std::vector<Cell> merges;
    c->OnMerge.Subscribe([&](Cell cell) { merges.push_back(cell); });

    TapCell(c, {1, 0});
    WaitIdle(c);

    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], Cell(1, 0));
    ASSERT_TRUE(tapped);
    EXPECT_EQ(c->field.at({1, 0}), tapped);
    EXPECT_EQ(tapped->Number(), 3);
    // The score grows by the sum of the merged numbers: 2 + 2 + 2.
    EXPECT_EQ(c->gameState->Score(), 6);
    // The columns fell by one; the two top cells are new.
    const Board after = Rows(c);
    // Column 1 from the bottom was 2 2 3 1 3; the tapped 2 becomes 3, the other 2 goes, and it
    // reads 3 3 1 3 plus a new brick. Column 2 was 1 2 1 3 1 and becomes 1 1 3 1 plus a new brick.
    EXPECT_EQ(Board(after.begin() + 1, after.end()), (Board{"33113", "11331", "33131", "13131"}));
    EXPECT_EQ(after[0][0], '1');
    EXPECT_EQ(after[0].substr(3), "31");
    for (int x : {1, 2}) EXPECT_TRUE(after[0][x] >= '1' && after[0][x] <= '3');
    EXPECT_EQ(BrickObjects(c), 25);
    // One snapshot, of the board before the tap; the saved board is the one on screen.
    ASSERT_EQ(c->gameState->FieldSaves().size(), 1u);
    EXPECT_EQ(c->gameState->FieldSaves()[0].score, 0);
    Get11Rules::Numbers before(5, 5);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) before(x, y) = c->gameState->FieldSaves()[0].field[size_t(x) * 5 + y];
    EXPECT_EQ(Rows(before), kThreeTwos);
    // Parsed into a separate state, so the comparison covers what was written out and not just
    // what is in memory.
    GameState stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Get11Blocks"), nullptr));
    EXPECT_EQ(stored.GetField(), c->gameState->GetField());
    EXPECT_EQ(stored.Score(), 6);
    EXPECT_FALSE(stored.IsGameOver());
}

TEST_F(Get11Test, ALoneBrickChangesNothingAndTakesNoSnapshot) {
    GameController_Get11* c = StartBoard();
    Deal(c, kThreeTwos);
    // Starting the board has already saved it, so the key is removed to make its return proof of a
    // new save.
    Prefs::DeleteKey("Get11Blocks");
    int merges = 0;
    c->OnMerge.Subscribe([&](Cell) { ++merges; });

    TapCell(c, {0, 4});
    WaitIdle(c);

    // OnMerge fires even for a group of one, so a listener cannot take it as proof that bricks
    // were joined.
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(Rows(c), kThreeTwos);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    EXPECT_FALSE(c->isAnimating);
    // The turn still ends with the check, which saves the unchanged board.
    EXPECT_TRUE(Prefs::HasKey("Get11Blocks"));
}

// Whether p lies on the straight line between the centres of two neighbouring group cells.
bool OnGroup(const GameController_Get11* c, const std::vector<Cell>& group, Vec2 p) {
    for (Cell a : group)
        for (Cell b : group) {
            // Only side-by-side cells form a segment. Accepting diagonal pairs would let a brick
            // cut the corner of the L, say from (0, 3) straight to (1, 2), unnoticed.
            if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) continue;
            const Vec2 pa = c->GetBlockAnchoredPosition({float(a.x), float(a.y)});
            const Vec2 pb = c->GetBlockAnchoredPosition({float(b.x), float(b.y)});
            // The segment runs along x when both centres share a y; p must share it too and lie
            // between the ends. The 0.01 slack absorbs float rounding.
            const bool onX = std::abs(pa.y - pb.y) < 0.01f && std::abs(p.y - pa.y) < 0.01f &&
                             p.x >= std::min(pa.x, pb.x) - 0.01f && p.x <= std::max(pa.x, pb.x) + 0.01f;
            const bool onY = std::abs(pa.x - pb.x) < 0.01f && std::abs(p.x - pa.x) < 0.01f &&
                             p.y >= std::min(pa.y, pb.y) - 0.01f && p.y <= std::max(pa.y, pb.y) + 0.01f;
            if (onX || onY) return true;
        }
    return false;
}

// Records where the bricks are at the end of every frame.
class PositionProbe : public Component {
    COMPONENT(PositionProbe)
  public:
    std::vector<Ref<NumberedBrick>> bricks;
    // Must be as long as bricks, because LateUpdate writes it by the same index.
    std::vector<Vec2> last;
    std::vector<Vec2> seen;
    void LateUpdate() override {
        for (size_t i = 0; i < bricks.size(); ++i) {
            // A removed brick is skipped, which leaves its final position in last for the test to
            // read.
            if (!bricks[i]) continue;
            last[i] = bricks[i]->transform().anchoredPosition;
            seen.push_back(last[i]);
        }
    }
};

TEST_F(Get11Test, AnLShapedGroupConvergesAlongItselfFarthestFirst) {
    GameController_Get11* c = StartBoard();
    Deal(c, kLShape);
    // Ordered by steps from the tapped cell: 0, 1, 2, 3, 4. The movers leave out the first, so
    // movers[i] starts i + 1 steps away and movers[3] is the farthest.
    const std::vector<Cell> group = {{0, 4}, {0, 3}, {0, 2}, {1, 2}, {2, 2}};
    std::vector<Ref<NumberedBrick>> movers;
    std::vector<Vec2> last;
    for (size_t i = 1; i < group.size(); ++i) {
        movers.push_back(c->field.at(group[i]));
        last.push_back(movers.back()->transform().anchoredPosition);
    }
    const std::vector<Vec2> start = last;

    TapCell(c, {0, 4});
    Frames(2);
    // Only the end of the foot, four steps away, has set off.
    EXPECT_NE(movers[3]->transform().anchoredPosition, start[3]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(movers[i]->transform().anchoredPosition, start[i]) << i;

    // Sampled after the frame's routines, so the final step is seen before the bricks go.
    auto* probe = c->gameObject()->AddComponent<PositionProbe>();
    probe->bricks = movers;
    // Seeded with the positions from before the tap, so a brick never sampled would fail the
    // arrival check.
    probe->last = last;
    WaitIdle(c);
    for (const Vec2& p : probe->seen) EXPECT_TRUE(OnGroup(c, group, p)) << "a brick left the group";
    last = probe->last;
    const Vec2 target = c->GetBlockAnchoredPosition({0, 4});
    for (size_t i = 0; i < movers.size(); ++i) {
        EXPECT_FALSE(movers[i]) << "brick " << i << " was not removed";
        EXPECT_EQ(last[i], target) << "brick " << i << " did not arrive";
    }
    // Five 4s add up to 20.
    EXPECT_EQ(c->gameState->Score(), 20);
    // The new 5 fell from the top of the stem onto the bricks under the emptied cells.
    ASSERT_TRUE(c->field.at({0, 2}));
    EXPECT_EQ(c->field.at({0, 2})->Number(), 5);
    EXPECT_EQ(BrickObjects(c), 25);
}

TEST_F(Get11Test, SpawnedNumbersWidenWithTheHighestOnTheBoard) {
    GameController_Get11* c = StartBoard();
    struct Case {
        char highest;
        std::set<int64_t> values;
    };
    // The top spawned value is one below the board's highest, limited to 5: 4 gives 1 to 3, 6
    // gives 1 to 5, and 9 still gives 1 to 5.
    for (const Case& k : {Case{'4', {1, 2, 3}}, Case{'5', {1, 2, 3, 4}}, Case{'6', {1, 2, 3, 4, 5}},
                          Case{'9', {1, 2, 3, 4, 5}}}) {
        Board rows = kNoMoves;
        rows[2][2] = k.highest;
        Deal(c, rows);
        std::set<int64_t> seen;
        // Enough draws that, with roughly even odds, missing one of five values is practically
        // impossible; the set then shows both that none is absent and that none is out of range.
        for (int i = 0; i < 400; ++i) seen.insert(c->GetRandomNumber());
        EXPECT_EQ(seen, k.values) << "highest " << k.highest;
    }
}

TEST_F(Get11Test, GameOverExactlyWhenNoTwoNeighboursAreEqual) {
    GameController_Get11* c = StartBoard();
    int overs = 0;
    c->OnGameOverEvent.Subscribe([&] { ++overs; });

    Board onePair = kNoMoves;
    onePair[4][4] = '2';  // (4, 0) now equals (3, 0)
    Deal(c, onePair);
    // This 1 has only 2s beside it, so the tap merges nothing but still runs the check at the end
    // of the turn.
    TapCell(c, {0, 4});
    WaitIdle(c);
    EXPECT_EQ(overs, 0);
    EXPECT_FALSE(c->gameState->IsGameOver());

    Deal(c, kNoMoves);
    TapCell(c, {0, 4});
    WaitIdle(c);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(c->gameState->IsGameOver());
    GameState stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Get11Blocks"), nullptr));
    // The game is marked over and saved as such while the last chance is still on offer, before
    // the player has declined it.
    EXPECT_TRUE(stored.IsGameOver());

    // The last chance comes first; declining it ends the game.
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel);
    EXPECT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_FALSE(c->design.gameOverPanelUI->IsShown());
    Seconds(1);  // the offer's buttons pop in
    Tap(PixelOf(c->design.boosterRow.lastChancePanel->closeButton->gameObject()));
    Seconds(1);
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
}

// Returns a reference into the controller's own presets, so it is valid only while the controller
// lives. When the type is missing, the static fallback keeps the reference valid and the test
// fails without stopping.
const BoosterPreset& Offer(const GameController_Get11* c, BoosterType type) {
    for (const BoosterPreset& p : c->design.boosterRow.boosterPresets)
        if (p.Type == type) return p;
    static const BoosterPreset none;
    ADD_FAILURE() << "no " << BoosterTypeName(type) << " on offer";
    return none;
}

TEST_F(Get11Test, TheUndoBoosterTakesBackOneMerge) {
    GameController_Get11* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kThreeTwos);
    TapCell(c, {1, 0});
    // No booster while the group converges.
    EXPECT_FALSE(c->design.boosterRow.OnBoosterSelected(Offer(c, BoosterType::Undo)));
    WaitIdle(c);
    ASSERT_EQ(c->gameState->Score(), 6);

    const BoosterPreset& undo = Offer(c, BoosterType::Undo);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(undo));
    // With undo selected, the tap spends the booster instead of starting a merge at this cell.
    TapCell(c, {3, 3});
    Frames(2);
    EXPECT_EQ(Rows(c), kThreeTwos);
    EXPECT_EQ(BrickObjects(c), 25);
    EXPECT_EQ(c->gameState->Score(), 0);
    // Undo takes back the score but not the top score reached by the undone merge.
    EXPECT_EQ(c->gameState->TopScore(), 6);
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - undo.Price.value);
    EXPECT_FALSE(c->isBoosterSelected);

    // The board plays on from the restored position.
    TapCell(c, {1, 0});
    WaitIdle(c);
    EXPECT_EQ(c->gameState->Score(), 6);
}

TEST_F(Get11Test, AClearedBrickIsFilledLikeAMerge) {
    GameController_Get11* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kThreeTwos);
    // Held to show that this same brick drops from (2, 3) into the cleared cell, rather than a new
    // one appearing there.
    Ref<NumberedBrick> above = c->field.at({2, 3});
    const BoosterPreset& hammer = Offer(c, BoosterType::ClearBlock);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(hammer));
    TapCell(c, {2, 2});
    // Bounded, so a booster that never finishes fails the check below instead of hanging the run.
    for (int i = 0; i < 300 && c->isProcessingBooster; ++i) Frames(1);
    WaitIdle(c);

    EXPECT_FALSE(c->isProcessingBooster);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - hammer.Price.value);
    EXPECT_EQ(c->field.at({2, 2}), above);
    EXPECT_EQ(BrickObjects(c), 25);
    EXPECT_TRUE(c->IsNoSpaceLeft());
    EXPECT_EQ(c->gameState->Score(), 0);
    // Clearing a brick scores nothing and adds no snapshot, unlike a merge.
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    // Rebuilds the board from the bricks in saved order, x outermost, to show that the save was
    // made after the refill.
    EXPECT_EQ(c->gameState->GetField(), [&] {
        std::vector<int64_t> board;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) board.push_back(c->field(x, y)->Number());
        return board;
    }());
}

TEST_F(Get11Test, TapsWhileATurnRunsAreIgnored) {
    GameController_Get11* c = StartBoard();
    Deal(c, kThreeTwos);
    TapCell(c, {1, 0});
    // Sent before a frame has passed since the first tap. If it were obeyed, the score would
    // exceed 6 and a second snapshot would appear.
    TapCell(c, {3, 1});  // a pair of 3s with (3, 2)
    WaitIdle(c);
    EXPECT_EQ(c->gameState->Score(), 6);
    EXPECT_EQ(c->gameState->FieldSaves().size(), 1u);
}

TEST_F(Get11Test, ARestartDuringAMergeLeavesOnlyTheNewBoard) {
    GameController_Get11* c = StartBoard();
    Deal(c, kLShape);
    TapCell(c, {0, 4});
    // Far enough in for a brick to be on its way, so the restart interrupts a merge that is really
    // running.
    Frames(2);
    ASSERT_TRUE(c->isAnimating);

    c->RestartGame();
    Frames(2);
    const Board dealt = Rows(c);
    EXPECT_FALSE(c->isAnimating);
    EXPECT_EQ(BrickObjects(c), 25);
    // The old board held 4s and was about to make a 5, while a new one stops at 3, so a leftover
    // number would show here.
    EXPECT_LE(Get11Rules::Highest(c->Numbers()), 3);
    EXPECT_EQ(c->gameState->Score(), 0);
    // Nothing the interrupted merge left behind comes back to change the new board.
    Seconds(2);
    EXPECT_EQ(Rows(c), dealt);
    EXPECT_EQ(BrickObjects(c), 25);
    EXPECT_EQ(c->gameState->Score(), 0);
    TapCell(c, {0, 0});
    WaitIdle(c);
    EXPECT_EQ(BrickObjects(c), 25);
}

TEST_F(Get11Test, ASavedGameResumesAndAnEndedOrForeignOneDoesNot) {
    {
        GameController_Get11* c = StartBoard();
        Deal(c, kLShape);
        c->gameState->SetScore(40);
        c->SaveGame();
        ::Destroy(c->gameObject());
        // Gives the destroyed controller a frame to go before another one is started.
        Frames(1);
    }
    ASSERT_TRUE(Prefs::Flush());
    // Reloading the preferences and dropping the current progress forces the next board to come
    // from what was written to disk.
    Prefs::Load(dir.path);
    PlayerProgress::ResetCurrent();
    GameController_Get11* c = StartBoard();
    EXPECT_EQ(Rows(c), kLShape);
    EXPECT_EQ(c->gameState->Score(), 40);

    struct Case {
        const char* what;
        std::function<void(GameState&)> spoil;
    };
    // Each case spoils an otherwise resumable save in one way: a finished game, a field of 36
    // cells where 25 are needed, or an empty field.
    const Case cases[] = {
        {"over", [](GameState& s) { s.SetIsGameOver(true); }},
        {"another size", [](GameState& s) { s.SetField(std::vector<int64_t>(36, 4)); }},
        {"no field", [](GameState& s) { s.SetField({}); }},
    };
    for (const Case& k : cases) {
        // Uses the controller left by the previous pass. The L layout holds 4s, which a fresh
        // board never does, so a wrongly resumed save would be noticed.
        Deal(c, kLShape);
        k.spoil(*c->gameState);
        PlayerProgress::Current().SaveGameState("Get11Blocks");
        ::Destroy(c->gameObject());
        Frames(1);
        PlayerProgress::ResetCurrent();
        c = StartBoard();
        EXPECT_NE(Rows(c), kLShape) << k.what;
        EXPECT_LE(Get11Rules::Highest(c->Numbers()), 3) << k.what;
        EXPECT_EQ(BrickObjects(c), 25) << k.what;
        EXPECT_FALSE(c->gameState->IsGameOver()) << k.what;
    }
}

}  // namespace
