/*
 * Follows the game-over panel through its timed steps and checks when it shows the new-best
 * banner, when its buttons appear and which commands they raise. The fixture builds a game screen
 * over stored progress with a score of 40, and its tests step time past the count and the
 * celebration. The last test plays stored games on a real board through the shared game-over step.
 * Progress is stored under the game's id before a panel is shown or a board is started.
 */
#include "ShellFixture.h"
#include "content/ShellContent.h"
#include "progress/GameState.h"
#include "shell/EventManager.h"
#include "shell/GameOverPanelUI.h"

namespace {
class GameOver : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The celebration's confetti is looked up in the scene later, so the effects layer is
        // built and active before a panel is shown.
        ShellContent::BuildVfxLayer()->SetActive(true);
        GameObject* board = GameObject::Create("X2Blocks");
        board->transform().Stretch();
        panel = ShellContent::BuildGameScreen(board, GameName::X2Blocks).gameOver;
        auto state = std::make_shared<GameState>();
        state->SetScore(40);
        PlayerProgress::Current().SetGameState("X2Blocks", state);
        PlayerProgress::Current().SetCurrentGameId("X2Blocks");
        Frames(1);
    }
    // The buttons grow with their common parent: a scale of 0 means not yet there, 1 fully grown.
    float HolderScale() const {
        return panel->replayButton->gameObject()->parent()->transform().localScale.x;
    }
    GameOverPanelUI* panel = nullptr;
};

TEST_F(GameOver, ButtonsFollowTheCountOrTheCelebration) {
    // A plain result has its buttons 1.4 s after Show. A new best still has none at that point and
    // gets them by 4.0 s, once the light rays have shrunk to 0.
    for (bool best : {false, true}) {
        panel->Show(best, nullptr);
        EXPECT_EQ(HolderScale(), 0);
        Seconds(1.1f);  // the score has counted up
        EXPECT_EQ(panel->scoreUI->numberText->text, "40");
        EXPECT_EQ(panel->newBanner->activeSelf(), best);
        Seconds(0.3f);
        if (!best) {
            EXPECT_FLOAT_EQ(HolderScale(), 1) << "the buttons grow in as soon as the count ends";
            // Hidden without animation, so the next round's Show starts from a closed panel at
            // once.
            panel->Hide(nullptr, false);
            continue;
        }
        EXPECT_EQ(HolderScale(), 0) << "a new best score waits for the celebration";
        EXPECT_GT(panel->lightRays->transform().localScale.x, 0.5f);
        EXPECT_NE(Find("ConfettiVFX"), nullptr);
        Seconds(2.6f);
        EXPECT_EQ(panel->lightRays->transform().localScale.x, 0);
        EXPECT_FLOAT_EQ(HolderScale(), 1);
    }
}

TEST_F(GameOver, ReplayAndMenuHideThePanelThenRaiseTheirCommand) {
    int restarts = 0, ends = 0;
    ScopedConnection r = EventManager::RestartGame.Subscribe([&] {
        EXPECT_FALSE(panel->IsShown());
        ++restarts;
    });
    ScopedConnection e = EventManager::EndGame.Subscribe([&] { ++ends; });
    panel->Show(false, nullptr);
    // The buttons grow in only after the count, so the click has to wait for them.
    Seconds(1.5f);
    Click("ReplayButton");
    EXPECT_EQ(restarts, 1);
    panel->Show(false, nullptr);
    Seconds(1.5f);
    Click("MenuButton");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(panel->content->activeSelf());
}
}  // namespace

namespace {
// The new-best rule of the shared game-over step, on a real board: the game's score is the best
// score, whether the game was played in one sitting or resumed, and a game that scored nothing
// never celebrates.
TEST_F(ShellTest, ANewBestIsAScoreThatIsTheBestScore) {
    RegisterContent();
    GameManager* gm = BuildMain();
    Frames(2);
    // A full board with no move, so a stored game resumes as it is.
    std::vector<int64_t> field(25);
    for (size_t i = 0; i < field.size(); ++i) field[i] = 1 + int64_t((i + i / 5) % 3);
    // A tie celebrates because the final score has only to equal the best, as 50 against 50 does;
    // 0 against 0 is the exception.
    const struct {
        const char* what;
        int64_t storedScore, storedBest, finalScore;
        bool celebrates;
    } cases[] = {
        {"0 vs 0", 0, 0, 0, false},
        {"the first points ever", 0, 0, 10, true},
        {"level with the best", 0, 50, 50, true},
        {"beaten", 0, 50, 60, true},
        {"short of it", 0, 50, 40, false},
        {"resumed holding the best, ended there", 70, 70, 70, true},
        {"resumed holding the best: beaten", 70, 70, 80, true},
    };
    for (const auto& c : cases) {
        auto state = std::make_shared<GameState>();
        // The order matters: the first call raises the best score, and the second sets the current
        // score without lowering the best. For 50 and 0 this leaves a new game with a best of 50.
        state->SetScore(c.storedBest);
        state->SetScore(c.storedScore);
        // Only a resumed game gets a field; the others start anew from 0.
        if (c.storedScore > 0) state->SetField(field);
        PlayerProgress::Current().SetGameState("Get11Blocks", state);
        gm->InitializeGame(GameName::Get11Blocks);
        Seconds(1);
        ASSERT_TRUE(gm->currentGame) << c.what;
        auto* board = gm->currentGame->GetComponent<BoardShell>();
        ASSERT_TRUE(board) << c.what;
        ASSERT_EQ(board->State()->Score(), c.storedScore) << c.what;
        // Sets the final score directly instead of playing to it, then enters the game-over step
        // as a finished board would.
        board->State()->SetScore(c.finalScore);
        board->ShowGameOverPanel();
        Seconds(1.5f);  // the score has counted
        ASSERT_TRUE(board->design.gameOverPanelUI->IsShown()) << c.what;
        EXPECT_EQ(board->design.gameOverPanelUI->newBanner->activeSelf(), c.celebrates) << c.what;
        EXPECT_EQ(board->design.gameOverPanelUI->bestScoreText->text,
                  std::to_string(std::max(c.storedBest, c.finalScore)))
            << c.what << ": the best is shown either way";
    }
}
}  // namespace
