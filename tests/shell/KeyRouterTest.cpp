// The shared key layer on the real app: Escape's one routing, and the board cursor.
#include "ShellFixture.h"
#include "boosters/BoostersController.h"
#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "shell/BoardCursor.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/GameMenuUI.h"
#include "shell/KeyRouter.h"
#include "shell/PausePanelUI.h"

namespace {
class KeyLayer : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterContent();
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
    Key(KeyCode::Escape);  // the main menu asks whether to quit; Escape again stays
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->IsShown());
    Key(KeyCode::Escape);
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_FALSE(Engine::Instance().quitRequested);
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

TEST_F(KeyLayer, ArrowsAimTheLauncherDownLaunchesAndUpLeavesTheBoard) {
    GameManager* gm = BuildMain();
    GameController_X2Block* board = OpenX2(gm);
    ASSERT_TRUE(board);
    board->design.menuPopup->Hide(nullptr, false);
    Frames(1);
    BoardCursor* cursor = board->Cursor();
    ASSERT_TRUE(cursor);
    const int middle = board->bricksCount.x / 2;
    Key(KeyCode::Left);  // the first key shows the aimed column
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(board->AimedColumn(), middle);
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    Key(KeyCode::Left);  // the edge stops the aim
    EXPECT_EQ(board->AimedColumn(), 0);
    Key(KeyCode::Right);
    EXPECT_EQ(board->AimedColumn(), 1);
    EXPECT_EQ(cursor->Position(), Cell(1, 0));
    // The outline surrounds the whole column, and the ghost shows the landing at its top.
    GameObject* outline = board->gameObject()->Find("KeyCursor");
    ASSERT_TRUE(outline);
    const Rect column = board->KeyCellRect({1, 0});
    const auto corners = outline->transform().WorldCorners();
    EXPECT_LE(corners[0].y, board->BaseGameController::KeyCellRect({1, 0}).y);
    EXPECT_GE(corners[2].y, board->BaseGameController::KeyCellRect({1, board->bricksCount.y - 1}).y);
    EXPECT_LE(corners[0].x, column.x);
    EXPECT_GE(corners[2].x, column.x + column.w);
    ASSERT_TRUE(board->indicatorBlock);
    EXPECT_TRUE(board->indicatorBlock->gameObject()->activeSelf());
    EXPECT_EQ(board->GetCoords(board->indicatorBlock.Get()), Cell(1, board->bricksCount.y - 1));

    const int64_t ready = board->readyBlock->Number();
    Key(KeyCode::Down);
    Seconds(1.5f);
    const Cell top{1, board->bricksCount.y - 1};
    EXPECT_EQ(board->field.at(top) ? board->field.at(top)->Number() : 0, ready);

    // Up leaves the board for the buttons above it; Enter presses the pause button.
    KeyFocus& focus = KeyRouter::Instance()->Focus();
    Key(KeyCode::Up);
    EXPECT_FALSE(focus.BoardFocused());
    ASSERT_TRUE(focus.Focused());
    EXPECT_EQ(focus.Focused()->gameObject()->name, "PauseButton");
    EXPECT_TRUE(focus.RingShown());
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_FALSE(board->indicatorBlock->gameObject()->activeSelf()) << "no landing shown off the board";
    const int aim = board->AimedColumn();
    Key(KeyCode::Left);  // moves the focus, not the aim
    EXPECT_EQ(board->AimedColumn(), aim);
    Key(KeyCode::Down);  // back onto the board: nothing is launched
    EXPECT_TRUE(focus.BoardFocused());
    Seconds(0.5f);
    EXPECT_FALSE(board->isMovingUpCurrentBlock);
    Key(KeyCode::Up);
    Key(KeyCode::Enter);
    EXPECT_TRUE(gm->pausePanelUI->IsShown());
    Key(KeyCode::Left);  // keys on the pause panel never reach the launcher
    EXPECT_EQ(board->AimedColumn(), aim);
}
}  // namespace
