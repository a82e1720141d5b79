// The shared key layer on the real app: Escape's one routing, and the board cursor.
#include "ShellFixture.h"
#include "boosters/BoostersController.h"
#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "shell/BoardCursor.h"
#include "shell/GameMenuUI.h"
#include "shell/PausePanelUI.h"

namespace {
class KeyLayer : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterContent();
    }
    static void Key(KeyCode k) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Key;
        e.key = k;
        Engine::Instance().QueueEvent(e);
        Frames(1);
    }
    // The X2Blocks board from the main menu, its start menu still open.
    GameController_X2Block* OpenX2(GameManager* gm) {
        Frames(1);
        gm->InitializeGame(GameName::X2Blocks);
        Seconds(0.5f);
        return gm->currentGame ? gm->currentGame->GetComponent<GameController_X2Block>() : nullptr;
    }
};

TEST_F(KeyLayer, EscapeLeavesTheStartMenuForTheMainMenuThenPausesAndResumesPlay) {
    GameManager* gm = BuildMain();
    GameController_X2Block* board = OpenX2(gm);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->design.menuPopup->IsShown());
    Key(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(gm->IsMainMenuShown());
    EXPECT_FALSE(gm->currentGame);
    Key(KeyCode::Escape);  // the main menu keeps it
    EXPECT_TRUE(gm->IsMainMenuShown());

    board = OpenX2(gm);
    ASSERT_TRUE(board);
    board->design.menuPopup->Hide(nullptr, false);
    Key(KeyCode::Escape);
    ASSERT_TRUE(gm->pausePanelUI);
    EXPECT_TRUE(gm->pausePanelUI->IsShown());
    EXPECT_EQ(Time::timeScale, 0.f);
    Key(KeyCode::Escape);
    Seconds(0.2f);
    EXPECT_FALSE(gm->pausePanelUI->IsShown());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(gm->currentGame) << "a pause never leaves the board";
}

TEST_F(KeyLayer, EscapeCancelsAnArmedBoosterBeforeItPauses) {
    GameManager* gm = BuildMain();
    PlayerProgress::Current().SetDiamons(1000);
    GameController_X2Block* board = OpenX2(gm);
    ASSERT_TRUE(board);
    board->design.menuPopup->Hide(nullptr, false);
    Key(KeyCode::Enter);  // a block on the board, so a booster has a target
    Seconds(1.5f);
    ASSERT_FALSE(board->IsEmptyField());
    ASSERT_FALSE(board->design.boosterRow.boosterPresets.empty());
    ASSERT_TRUE(board->design.boosterRow.OnBoosterSelected(board->design.boosterRow.boosterPresets[0]));
    Key(KeyCode::Escape);
    Seconds(0.2f);
    EXPECT_FALSE(board->design.boosterRow.IsArmed());
    EXPECT_FALSE(board->isBoosterSelected);
    EXPECT_FALSE(gm->pausePanelUI->IsShown());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000) << "a cancel costs nothing";
}

TEST_F(KeyLayer, ArrowsMoveTheOutlinedCursorAndEnterLaunchesIntoItsColumn) {
    GameManager* gm = BuildMain();
    GameController_X2Block* board = OpenX2(gm);
    ASSERT_TRUE(board);
    board->design.menuPopup->Hide(nullptr, false);
    BoardCursor* cursor = board->Cursor();
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->IsShown());
    Key(KeyCode::Right);  // the first key shows where the cursor is
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(cursor->Position(), Cell(0, 0));
    Key(KeyCode::Right);
    Key(KeyCode::Right);
    Key(KeyCode::Up);
    EXPECT_EQ(cursor->Position(), Cell(2, 1));
    // The outline surrounds the cell it names.
    GameObject* outline = board->gameObject()->Find("KeyCursor");
    ASSERT_TRUE(outline);
    const Rect cell = board->KeyCellRect({2, 1});
    EXPECT_TRUE(outline->transform().ContainsWorldPoint(cell.Center()));
    const auto corners = outline->transform().WorldCorners();
    EXPECT_LE(corners[0].x, cell.x);
    EXPECT_GE(corners[2].x, cell.x + cell.w);

    const int64_t ready = board->readyBlock->Number();
    Key(KeyCode::Enter);
    Seconds(1.5f);
    EXPECT_EQ(
        board->field(2, board->bricksCount.y - 1) ? board->field(2, board->bricksCount.y - 1)->Number() : 0,
        ready);
}
}  // namespace
