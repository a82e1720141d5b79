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
    float HolderScale() const {
        return panel->replayButton->gameObject()->parent()->transform().localScale.x;
    }
    GameOverPanelUI* panel = nullptr;
};

TEST_F(GameOver, ButtonsFollowTheCountOrTheCelebration) {
    for (bool best : {false, true}) {
        panel->Show(best, nullptr);
        EXPECT_EQ(HolderScale(), 0);
        Seconds(1.1f);  // the score has counted up
        EXPECT_EQ(panel->scoreUI->numberText->text, "40");
        EXPECT_EQ(panel->newBanner->activeSelf(), best);
        Seconds(0.3f);
        if (!best) {
            EXPECT_FLOAT_EQ(HolderScale(), 1) << "the buttons grow in as soon as the count ends";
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
