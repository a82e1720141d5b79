#include <algorithm>

#include "HexaMergeFixture.h"
#include "engine/Text.h"
#include "shell/BoardCursor.h"
#include "tutorial/BaseTutorialManager.h"

using Vantrel::BaseTutorialManager;

namespace {

// The rows run from the top down while cells count y from the bottom. The lone 4 in the second
// line is therefore cell {3, 4}, and the pair in the fourth line is {1, 2} and {2, 2}.
const HexaMergeBoards::Rows kLesson = {
    "2 . . . .",  // row 5
    ". . . 4 .",  //
    ". . . . .",  //
    ". 4 4 . .",  //
    ". . . . 8",  //
    "2 . . . .",  // row 0
};

class HexaMergeTutorialTest : public HexaMergeTest {
  protected:
    // The flag is static, so it holds for boards started later in the test. It is set after the
    // base SetUp, so nothing done there can override it.
    void SetUp() override {
        HexaMergeTest::SetUp();
        BaseTutorialManager::skipAll = false;
    }
    // Gives null when the board's manager is of another type, so a test that relies on the lesson
    // checks the result first.
    static BaseTutorialManager* Manager(GameControllerHexagonal* c) {
        return dynamic_cast<BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    // Looked up afresh on each call, so the result belongs to the present scene even after a board
    // was destroyed and started again.
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
    static GameObject* Ripple() {
        return Engine::Instance().FindByPathSuffix("HandCursor/TouchEffect", false);
    }

    // The ripple taps the cell: the fingertip lies inside its hexagon.
    static void ExpectHandOn(GameControllerHexagonal* c, Cell cell) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(Hand()->activeSelf());
        EXPECT_TRUE(Ripple()->activeSelf());
        EXPECT_TRUE(c->KeyCellRect(cell).Contains(Hand()->transform().WorldPosition()));
    }

    // The lesson is over and a normal game runs: side UI back, a new board and previews, score 0,
    // no undo back into the lesson, the completion and the game stored.
    static void ExpectNormalGame(GameControllerHexagonal* c) {
        BaseTutorialManager* m = Manager(c);
        EXPECT_TRUE(m->IsTutorialCompleted());
        EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_HexaMerge", -1), 4);
        EXPECT_FALSE(m->dialoguePanel->activeSelf());
        EXPECT_FALSE(Hand()->activeSelf());
        EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());
        EXPECT_TRUE(c->design.bestScoreBar->activeSelf());
        EXPECT_TRUE(c->design.diamonBar->activeSelf());
        EXPECT_EQ(c->gameState->Score(), 0);
        // The numbers are sorted before comparing, so the check doesn't depend on the cells the
        // five blocks were dealt to.
        std::vector<int64_t> numbers;
        const HexaMergeRules::Numbers n = c->Numbers();
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y)) numbers.push_back(n(x, y));
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<int64_t>{2, 4, 8, 16, 32}));
        EXPECT_EQ(c->NextNumbers().size(), 2u);
        // Counts the brick objects as well as the numbers: a block left over from the lesson would
        // make this more than five.
        EXPECT_EQ(BrickObjects(c), 5);
        const GameState stored = Stored();
        EXPECT_EQ(stored.Score(), 0);
        EXPECT_TRUE(stored.FieldSaves().empty());
        // The saved field is rebuilt as 5 columns by 6 rows and printed, so it can be compared
        // with the live board as text.
        EXPECT_EQ(HexaMergeBoards::Print(HexaMergeBoards::FromSaved(stored.GetField(), 5, 6)), Board(c));
    }

    // Walks the board's key cursor to `target` with the arrows and presses Enter there.
    static void KeyTo(GameControllerHexagonal* c, Cell target) {
        BoardCursor* cursor = c->Cursor();
        // Closes the x distance first, then y, with one key a frame. From {3, 4} to {2, 3} that is
        // Left, then Down. The limit of 20 ends the loop if the cursor stops responding, and the
        // check below then fails before Enter is pressed on a wrong cell.
        for (int i = 0; i < 20 && cursor->Position() != target; ++i) {
            const Cell at = cursor->Position();
            cursor->HandleKey(at.x < target.x   ? KeyCode::Right
                              : at.x > target.x ? KeyCode::Left
                              : at.y < target.y ? KeyCode::Up
                                                : KeyCode::Down);
            Frames(1);
        }
        ASSERT_EQ(cursor->Position(), target);
        cursor->HandleKey(KeyCode::Enter);
        Frames(1);
    }
};

TEST_F(HexaMergeTutorialTest, TappingWhereTheHandTapsMergesThenANewGameIsDealt) {
    GameControllerHexagonal* c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_HexaMerge");
    ASSERT_TRUE(m->InTutorial());
    EXPECT_EQ(m->dialogueText->text, "Tap the 4 on its own to pick it up.");
    EXPECT_EQ(Board(c), kLesson);
    ExpectHandOn(c, {3, 4});
    // Boosters and the watch-ad button are out of reach for the whole lesson.
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.watchAdsGroup->activeSelf());
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    // The line sits clear of the board.
    const auto line = m->dialoguePanel->transform().WorldCorners();
    // Taking the min and max of two opposite corners makes the test independent of which one is
    // higher. The line may be wholly below or wholly above the board.
    const auto board = c->fieldTransform->transform().WorldCorners();
    EXPECT_TRUE(std::max(line[0].y, line[2].y) < std::min(board[0].y, board[2].y) ||
                std::min(line[0].y, line[2].y) > std::max(board[0].y, board[2].y));

    // A tap on an empty cell with nothing picked up does nothing: the hand keeps tapping.
    TapCell(c, {4, 4});
    Seconds(1);
    EXPECT_EQ(m->CurrentStep(), 0);
    ExpectHandOn(c, {3, 4});

    TapCell(c, {3, 4});
    Seconds(0.6f);
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_EQ(m->dialogueText->text, "Now tap the empty cell next to the two 4s.");
    ExpectHandOn(c, {2, 3});

    TapCell(c, {2, 3});
    Frames(1);
    EXPECT_FALSE(Hand()->activeSelf());
    // The move, its merge and the drops play out before the script goes on.
    Seconds(3.8f);
    // About 3.8 seconds after the tap the turn is over but the step is still 1. It becomes 2
    // within the next 0.4 seconds, which pins the script's pause from both sides.
    EXPECT_FALSE(c->isAnimating || c->IsTurnRunning());
    EXPECT_EQ(m->CurrentStep(), 1);
    const HexaMergeRules::Numbers n = c->Numbers();
    // Three 4s give 16, not their sum of 12.
    EXPECT_EQ(n(2, 3), 16);
    EXPECT_EQ(n(1, 2) + n(2, 2) + n(3, 4), 0);
    Seconds(0.4f);
    EXPECT_EQ(m->CurrentStep(), 2);
    EXPECT_EQ(m->dialogueText->text, "Three equal numbers that touch merge into one. Nice!");
    Seconds(4);
    ExpectNormalGame(c);

    // A normal move plays: the block travels and the previews drop.
    const HexaMergeRules::Numbers before = c->Numbers();
    // The scan stops at the first block found, as both loops test from.x. Of its free neighbours
    // the last one wins, and if there is none, to stays at -1 and the test stops before the move.
    Cell from{-1, -1}, to{-1, -1};
    for (int x = 0; x < before.Width() && from.x < 0; ++x)
        for (int y = 0; y < before.Height() && from.x < 0; ++y)
            if (before(x, y)) from = {x, y};
    for (Cell d : c->GetAdjacentCoords(from))
        if (!before(d.x, d.y)) to = d;
    ASSERT_GE(to.x, 0);
    Move(c, from, to);
    WaitIdle(c);
    // Five blocks were dealt and a move adds none, so a sixth must have come from the previews.
    EXPECT_GE(Count(c), 6);
}

TEST_F(HexaMergeTutorialTest, KeysPlayTheLessonToo) {
    GameControllerHexagonal* c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    ASSERT_TRUE(m->InTutorial());
    KeyTo(c, {3, 4});
    Seconds(0.6f);
    EXPECT_EQ(m->CurrentStep(), 1);
    // Putting the block back would leave nothing to send and no way to pick it again.
    EXPECT_FALSE(c->OnKeyPutBack());
    EXPECT_EQ(c->currentBrickCoords, Cell(3, 4));
    KeyTo(c, {2, 3});
    WaitIdle(c);
    EXPECT_EQ(c->Numbers()(2, 3), 16);
    Seconds(8);
    ExpectNormalGame(c);
}

TEST_F(HexaMergeTutorialTest, LeavingMidwayOrRestartingBeginsTheLessonAgain) {
    GameControllerHexagonal* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    TapCell(c, {3, 4});
    Seconds(0.6f);
    ASSERT_EQ(Manager(c)->CurrentStep(), 1);
    // Restarts on the same controller, so the step must be wound back in place rather than by
    // building a new board.
    c->RestartGame();
    Seconds(1);
    EXPECT_EQ(Manager(c)->CurrentStep(), 0);
    EXPECT_EQ(Board(c), kLesson);
    ExpectHandOn(c, {3, 4});

    TapCell(c, {3, 4});
    Seconds(0.6f);
    DestroyImmediate(c->gameObject());
    Frames(1);
    // The step reached was stored, yet the new board doesn't resume from it: it shows step 0 and
    // the untouched lesson.
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_HexaMerge", -1), 1);
    c = StartBoard();
    EXPECT_FALSE(Manager(c)->IsTutorialCompleted());
    EXPECT_EQ(Manager(c)->CurrentStep(), 0);
    EXPECT_EQ(Board(c), kLesson);
    ExpectHandOn(c, {3, 4});
}

}  // namespace
