// The steps every board's start and end of turn share, driven through a board that answers only
// the lifecycle's hooks.
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "shell/BoardTutorial.h"

namespace {

class LessonStandIn : public BoardTutorial {
    COMPONENT(LessonStandIn)
  public:
    bool completed = false;
    int begun = 0;
    bool IsTutorialCompleted() const override { return completed; }
    bool InTutorial() const override { return begun > 0 && !completed; }
    void BeginTutorial() override { ++begun; }
};

// The board's copy of itself is the field {7, 7}: what the state holds tells whether it was
// written.
class HookBoard : public BaseGameController<GameState> {
    COMPONENT(HookBoard)
  public:
    std::vector<std::string> calls;
    bool resumes = false, stuck = false, writesAtGameOver = true;
    float delay = 0.f;
    int gameOvers = 0;

    bool LoadGame() override {
        calls.push_back("load");
        return resumes;
    }
    void ShowMenu() override {}
    void OnGameOver() override { ++gameOvers; }

  protected:
    void BuildBoard() override { CreateField(); }
    void PrepareStart() override { calls.push_back("prepare"); }
    void DealNewGame() override { calls.push_back("deal"); }
    void WriteState() override {
        calls.push_back("write");
        gameState->SetField({7, 7});
    }
    bool IsStuck() override { return stuck; }
    bool WritesBoardAtGameOver() const override { return writesAtGameOver; }
    float GameOverDelay() const override { return delay; }
};

class BoardLifecycle : public BoardTest {
  protected:
    static constexpr const char* kId = "Get11Blocks";

    // A stored game with a score, marked over or not, and a board of its own.
    static void Store(bool over, bool atLastChance = false) {
        GameState saved;
        saved.SetScore(42);
        saved.SetField({3});
        saved.SetIsGameOver(over);
        saved.SetAtLastChance(atLastChance);
        Prefs::SetString(kId, saved.ToJsonText());
    }
    HookBoard* Board(bool lessonPending = false) {
        GameObject* go = GameObject::Create(kId, Root());
        auto* board = go->AddComponent<HookBoard>();
        board->bricksCount = {2, 1};
        board->fieldTransform = Field();
        if (lessonPending) board->design.tutorialManager = go->AddComponent<LessonStandIn>();
        return board;
    }
    static GameState Stored() {
        GameState stored;
        EXPECT_TRUE(stored.FromJsonText(Prefs::GetString(kId), nullptr));
        return stored;
    }
};

TEST_F(BoardLifecycle, StartBeginsALessonOrResumesOrDealsAndSaves) {
    struct Case {
        const char* what;
        bool lesson, resumes;
        std::vector<std::string> calls;
        int64_t score;
        std::vector<int64_t> stored;  // the field in the preferences after the start
    };
    const Case cases[] = {
        {"a pending lesson", true, true, {"prepare"}, 0, {3}},
        {"a stored game", false, true, {"prepare", "load"}, 42, {3}},
        {"nothing to resume", false, false, {"prepare", "load", "deal", "write"}, 0, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(false);
        PlayerProgress::ResetCurrent();
        HookBoard* board = Board(c.lesson);
        board->resumes = c.resumes;
        Frames(1);
        EXPECT_EQ(board->calls, c.calls);
        EXPECT_EQ(board->gameState->Score(), c.score);
        EXPECT_FALSE(board->gameState->IsGameOver());
        if (c.lesson) {
            EXPECT_EQ(board->GetComponent<LessonStandIn>()->begun, 1);
        }
        EXPECT_EQ(Stored().GetField(), c.stored);
        DestroyImmediate(board->gameObject());
    }
}

// A game over resumes only while it was stopped at its last chance and is still stuck: then the
// offer comes back with the board; otherwise a fresh game is dealt at score zero.
TEST_F(BoardLifecycle, AGameStoredAsOverResumesOnlyAtItsLastChance) {
    struct Case {
        const char* what;
        bool atLastChance, loads, stuck;
        bool resumed;
    };
    const Case cases[] = {
        {"over, nothing to restore", false, false, true, false},
        {"over past its last chance", false, true, true, false},
        {"at its last chance, still stuck", true, true, true, true},
        {"at its last chance, no longer stuck", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(true, c.atLastChance);
        PlayerProgress::ResetCurrent();
        HookBoard* board = Board();
        board->resumes = c.loads;
        board->stuck = c.stuck;
        Frames(1);
        EXPECT_EQ(board->gameState->Score(), c.resumed ? 42 : 0);
        EXPECT_EQ(board->gameOvers, c.resumed ? 1 : 0);
        const GameState stored = Stored();
        EXPECT_EQ(stored.IsGameOver(), c.resumed);
        EXPECT_EQ(stored.AtLastChance(), c.resumed);
        EXPECT_EQ(stored.GetField(), (std::vector<int64_t>{7, 7}));
        DestroyImmediate(board->gameObject());
    }
}

TEST_F(BoardLifecycle, EveryEndOfTurnStoresTheGameAndAStuckOneEnds) {
    struct Case {
        const char* what;
        bool stuck, writesAtGameOver;
        bool written, over;
        int gameOvers;
    };
    const Case cases[] = {
        {"a move left", false, true, true, false, 0},
        {"a move left, kept as it stands at game over", false, false, true, false, 0},
        {"stuck", true, true, true, true, 1},
        {"stuck, kept as it stands", true, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(false);
        PlayerProgress::ResetCurrent();
        HookBoard* board = Board();
        board->resumes = true;
        Frames(1);
        board->stuck = c.stuck;
        board->writesAtGameOver = c.writesAtGameOver;
        board->calls.clear();
        board->CheckGameOver();
        const std::vector<std::string> calls =
            c.written ? std::vector<std::string>{"write"} : std::vector<std::string>{};
        const std::vector<int64_t> field = c.written ? std::vector<int64_t>{7, 7} : std::vector<int64_t>{3};
        EXPECT_EQ(board->calls, calls);
        const GameState stored = Stored();
        EXPECT_EQ(stored.IsGameOver(), c.over);
        EXPECT_EQ(stored.GetField(), field);
        EXPECT_EQ(board->gameOvers, c.gameOvers);
        DestroyImmediate(board->gameObject());
    }
}

TEST_F(BoardLifecycle, ADelayedGameOverComesOnceAndNotAfterARescueOrANewGame) {
    Store(false);
    HookBoard* board = Board();
    board->resumes = true;
    board->delay = 0.5f;
    Frames(1);
    board->stuck = true;
    board->CheckGameOver();
    EXPECT_TRUE(Stored().IsGameOver());  // stored at once
    Seconds(0.3f);
    board->CheckGameOver();  // checked again while it waits: still one panel
    EXPECT_EQ(board->gameOvers, 0);
    Seconds(0.3f);
    EXPECT_EQ(board->gameOvers, 1);
    Seconds(1.f);
    EXPECT_EQ(board->gameOvers, 1);

    // A booster frees a move before the delay ends.
    board->CheckGameOver();
    board->stuck = false;
    board->CheckGameOver();
    Seconds(1.f);
    EXPECT_EQ(board->gameOvers, 1);
    EXPECT_FALSE(Stored().IsGameOver());

    // A new game (a restart ends the stored one first) drops the pending end, and its own stuck
    // turn waits again.
    board->stuck = true;
    board->CheckGameOver();
    board->gameState->Reset();
    board->BeginGame();
    Seconds(1.f);
    EXPECT_EQ(board->gameOvers, 1);
    board->CheckGameOver();
    Seconds(1.f);
    EXPECT_EQ(board->gameOvers, 2);
}

}  // namespace
