// What every board shares, checked on each game's real board.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "BoardContract.h"
#include "boosters/BoosterPresetList.h"
#include "boosters/BoostersController.h"
#include "boosters/LastChancePanelUI.h"
#include "engine/Json.h"
#include "progress/GameState.h"
#include "shell/EventManager.h"
#include "shell/GameOverPanelUI.h"
#include "support/FakeTutorial.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"
#include "tutorial/BaseTutorialManager.h"

extern char** environ;

namespace {
INSTANTIATE_TEST_SUITE_P(Registry, BoardContract, ::testing::ValuesIn(ContractGames()),
                         [](const ::testing::TestParamInfo<GameName>& info) {
                             return std::string(GameNameText(info.param));
                         });

// The path of `go` below `root`, or "" when it is not inside it.
std::string PathBelow(const GameObject* root, const GameObject* go) {
    // Climbs from the object through its parents and puts each name in front, so B under A under
    // the root gives "A/B". The root's own name is left out, which lets a copy with another name
    // yield the same path as its template.
    std::string path;
    for (const GameObject* g = go; g; g = g->parent()) {
        // The root itself gives ".", so that the empty string can only mean an object outside the
        // root.
        if (g == root) return path.empty() ? "." : path;
        path = path.empty() ? g->name : g->name + "/" + path;
    }
    return "";
}

// Reduces a reference to the object it stands on, so component and object references compare
// alike. For a Ref<GameObject> the plain overload below wins over this template. An unset
// reference gives null.
template <typename T>
const GameObject* ObjectOf(const Ref<T>& r) {
    return r ? r->gameObject() : nullptr;
}
const GameObject* ObjectOf(const Ref<GameObject>& r) {
    return r.Get();
}

// A reference of a copy points at the copy's own object where the template's pointed into the
// template, and at the same object where it pointed outside.
template <typename T>
void ExpectSameRef(const char* what, const GameObject* templ, const Ref<T>& a, const GameObject* copy,
                   const Ref<T>& b) {
    const GameObject* ga = ObjectOf(a);
    const GameObject* gb = ObjectOf(b);
    // A fatal failure here leaves only this helper, so the caller still goes on to check its
    // remaining fields. Both references unset is a match and ends the check.
    ASSERT_EQ(bool(ga), bool(gb)) << what;
    if (!ga) return;
    const std::string inside = PathBelow(templ, ga);
    // Pointers are compared only for an object outside the template. For one inside, the two
    // pointers must differ, so its path in the copy is compared with its path in the template.
    if (inside.empty())
        EXPECT_EQ(ga, gb) << what;
    else
        EXPECT_EQ(PathBelow(copy, gb), inside) << what;
}

TEST_P(BoardContract, ACopyOfTheTemplateCarriesEveryDesignerField) {
    GameObject* templ = Templates::Get(game->boardTemplate);
    ASSERT_TRUE(templ);
    GameObject* copy = Templates::Instantiate(game->boardTemplate, nullptr);
    const C* a = templ->GetComponent<C>();
    const C* b = copy->GetComponent<C>();
    ASSERT_TRUE(a && b);
    const auto& da = a->design;
    const auto& db = b->design;
    ExpectSameRef("menuPopup", templ, da.menuPopup, copy, db.menuPopup);
    ExpectSameRef("gameOverPanelUI", templ, da.gameOverPanelUI, copy, db.gameOverPanelUI);
    ExpectSameRef("bestScoreBar", templ, da.bestScoreBar, copy, db.bestScoreBar);
    ExpectSameRef("diamonBar", templ, da.diamonBar, copy, db.diamonBar);
    ExpectSameRef("tutorialManager", templ, da.tutorialManager, copy, db.tutorialManager);
    ExpectSameRef("boosterHolderTransform", templ, da.boosterRow.boosterHolderTransform, copy,
                  db.boosterRow.boosterHolderTransform);
    ExpectSameRef("boosterButtonTemplate", templ, da.boosterRow.boosterButtonTemplate, copy,
                  db.boosterRow.boosterButtonTemplate);
    ExpectSameRef("boosterBlockerPanel", templ, da.boosterRow.boosterBlockerPanel, copy,
                  db.boosterRow.boosterBlockerPanel);
    ExpectSameRef("lastChancePanel", templ, da.boosterRow.lastChancePanel, copy,
                  db.boosterRow.lastChancePanel);
    ExpectSameRef("watchAdsGroup", templ, da.boosterRow.watchAdsGroup, copy, db.boosterRow.watchAdsGroup);
    ExpectSameRef("fieldTransform", templ, a->fieldTransform, copy, b->fieldTransform);
    ExpectSameRef("brickTemplate", templ, a->brickTemplate, copy, b->brickTemplate);
    ExpectSameRef("soundCollection", templ, a->soundCollection, copy, b->soundCollection);
    EXPECT_EQ(da.themePath, db.themePath);
    // The theme and the booster offer are the ones the game's registry row names.
    EXPECT_EQ(db.themePath, game->themePath);
    const std::vector<BoosterPreset> offer = BoosterPresetList::Load(game->boosterOffer);
    ASSERT_EQ(db.boosterRow.boosterPresets.size(), offer.size());
    for (size_t i = 0; i < offer.size(); ++i) EXPECT_EQ(db.boosterRow.boosterPresets[i].Type, offer[i].Type);
    EXPECT_EQ(da.showsInterstitial, db.showsInterstitial);
    EXPECT_EQ(da.boosterRow.hideHolderWhileArmed, db.boosterRow.hideHolderWhileArmed);
    ASSERT_EQ(da.boosterRow.boosterPresets.size(), db.boosterRow.boosterPresets.size());
    for (size_t i = 0; i < da.boosterRow.boosterPresets.size(); ++i)
        EXPECT_EQ(da.boosterRow.boosterPresets[i].Type, db.boosterRow.boosterPresets[i].Type);
    EXPECT_EQ(a->bricksCount, b->bricksCount);
    EXPECT_EQ(a->destroyVfx, b->destroyVfx);
    EXPECT_EQ(a->HighlightSortingOrder, b->HighlightSortingOrder);
    // The panels the shell hands every board are there.
    EXPECT_TRUE(db.menuPopup && db.gameOverPanelUI && db.bestScoreBar && db.diamonBar);
    EXPECT_TRUE(db.boosterRow.lastChancePanel && db.boosterRow.boosterHolderTransform);
}

TEST_P(BoardContract, ASavedGameComesBackAsItWasStored) {
    auto* c = this->Start();
    ASSERT_TRUE(c);
    Row().deal(c);
    this->Seconds(0.5f);
    const std::vector<int64_t> dealt = this->Shown(c);
    const std::string stored = Prefs::GetString(id);
    ASSERT_FALSE(stored.empty());
    DestroyImmediate(c->gameObject());
    this->ForgetProgress();

    auto* again = this->Start();
    ASSERT_TRUE(again);
    EXPECT_EQ(this->Shown(again), dealt);
    again->SaveGame();
    std::string restored = Prefs::GetString(id);
    if (Row().countsStarts) {
        // Every start counts, a resumed one too; nothing else changes.
        auto before = ParseJson(stored), after = ParseJson(restored);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->value("playCount", 0), before->value("playCount", 0) + 1);
        (*after)["playCount"] = before->value("playCount", 0);
        restored = after->dump();
    }
    EXPECT_EQ(restored, stored) << "a restore and a save change nothing stored";
}

// A stored state that breaks the game's rules starts a new game over it, the way a save the board
// cannot restore does: the best score stays, the undo snapshots go, and the new deal is stored.
TEST_P(BoardContract, AStoredStateOutsideTheRulesStartsANewGame) {
    if (Row().brokenStates.empty()) GTEST_SKIP() << "no stored state breaks this game's rules";
    for (const BrokenState& broken : Row().brokenStates) {
        const std::string& what = broken.what;
        Prefs::DeleteAll();
        Prefs::SetString(id, broken.stored);
        ForgetProgress();
        Log::Capture log;
        C* c = Start();
        ASSERT_TRUE(c) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is replaced by a new game")) << what;
        EXPECT_EQ(c->State()->Score(), 0) << what;
        EXPECT_EQ(c->State()->TopScore(), broken.topScore) << what << ": the best score stays";
        EXPECT_TRUE(c->State()->FieldSaves().empty()) << what;
        EXPECT_TRUE(Row().freshDeal(c)) << what << ": a new game's deal";
        EXPECT_EQ(Saved(c), Shown(c)) << what << ": what is shown is what is saved";
        DestroyImmediate(c->gameObject());
    }
}

// What a launch finds of a game: its stored state field by field (the play count aside: every
// start may count), the diamonds and the board shown.
struct Found {
    Json state;
    int diamonds = 0;
    std::vector<int64_t> shown;
    bool operator==(const Found&) const = default;
};
std::string Describe(const Found& f) {
    return f.state.dump() + " diamonds " + std::to_string(f.diamonds);
}

// The app stopped at every frame of a move, from the input to rest, comes back with the position
// before the move or the one after it, at rest by the game's rules, with exactly that position's
// diamonds and best score (the best is part of the stored state).
TEST_P(BoardContract, AMoveStoppedAtAnyFrameComesBackBeforeOrAfterItWithItsRewards) {
    if (!Row().atRest) GTEST_SKIP() << "no rules to tell a board at rest";
    TempDir runs;
    int run = 0;
    auto find = [&](C* c) {
        Found f;
        auto state = ParseJson(Prefs::GetString(id));
        EXPECT_TRUE(state && state->is_object());
        if (state) {
            state->erase("playCount");
            // The round's counters are taken when the turn ends, after the move's animation: a kill
            // in between leaves the move uncounted, never the position half played.
            state->erase("round");
            f.state = *state;
        }
        f.diamonds = PlayerProgress::Current().Diamons();
        f.shown = Shown(c);
        return f;
    };
    // A new data folder with the dealt position stored; the move is started and `frames` frames
    // run (all of them to rest when negative); then the app quits and is launched again.
    auto play = [&](int frames, int* toRest, bool move = true) {
        const std::string folder = runs.File("run" + std::to_string(run++));
        C* c = Launch(folder);
        Row().deal(c);
        Frames(1);
        Random::Seed(11);
        if (move) Row().move(c);
        if (frames >= 0) {
            Frames(frames);
        } else {
            int n = 0;
            while (n < 900 && Row().busy(c)) Frames(1), ++n;
            if (toRest) *toRest = n;
            Seconds(3);
        }
        Quit();
        c = Launch(folder);
        WaitIdle(c);
        EXPECT_TRUE(Row().atRest(c)) << "launched after " << frames << " frames";
        return find(c);
    };
    int toRest = 0;
    const Found before = play(0, nullptr, false);
    const Found after = play(-1, &toRest);
    ASSERT_NE(before.shown, after.shown) << "the move must have been played";
    ASSERT_GT(toRest, 0) << "the move must animate";
    for (int k = 0; k <= toRest + 2; ++k) {
        const Found found = play(k, nullptr);
        EXPECT_TRUE(found == before || found == after)
            << "stopped " << k << " frames into the move:\n  found  " << Describe(found) << "\n  before "
            << Describe(before) << "\n  after  " << Describe(after);
        if (HasFailure()) break;
    }
}

// A board stopped at its last chance comes back there, its offer and the start menu's Continue
// with it; declined, it celebrates the best score it holds though the game began in another
// launch; a launch after that deals a fresh game.
TEST_P(BoardContract, TheLastChanceAndANewBestSurviveARelaunch) {
    if (!HasRow()) GTEST_SKIP() << "no contract row";
    const std::string folder = dir.path.string();
    C* c = Launch(folder);
    c->State()->SetScore(300);
    ASSERT_EQ(c->State()->TopScore(), 300);
    Row().stick(c);
    // Stored as the turn that left the board stuck stores it.
    c->SaveGame();
    Seconds(1);
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    Quit();

    c = Launch(folder);
    EXPECT_TRUE(c->design.menuPopup->Resumes()) << "the start menu says Continue";
    Seconds(1);
    LastChancePanelUI* lastChance = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(lastChance->IsShown()) << "the offer is back";
    EXPECT_TRUE(c->State()->IsGameOver());
    EXPECT_EQ(c->State()->Score(), 300);
    lastChance->closeButton->onClick.Invoke();
    Seconds(1.5f);
    ASSERT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_TRUE(c->design.gameOverPanelUI->newBanner->activeSelf()) << "NEW BEST!";
    Quit();

    c = Launch(folder);
    EXPECT_FALSE(c->design.menuPopup->Resumes());
    Seconds(1);
    EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_FALSE(c->State()->IsGameOver());
    EXPECT_EQ(c->State()->Score(), 0);
    EXPECT_EQ(c->State()->TopScore(), 300);
}

// Every round played to its end is kept in the game's history: one ended by a restart with what
// it counted (a relaunch in the middle goes on counting the same round), none for a restart of a
// game without a move, and one ended at the game-over panel, flagged as the new best it was.
TEST_P(BoardContract, EveryRoundPlayedToItsEndIsKeptInTheGamesHistory) {
    if (!HasRow()) GTEST_SKIP() << "no contract row";
    const std::string folder = dir.path.string();
    C* c = Launch(folder);
    Row().deal(c);
    Frames(1);
    Row().move(c);
    WaitIdle(c);
    ASSERT_TRUE(c->State()->Round().IsOpen()) << "the first move opens the round";
    const OpenRound opened = c->State()->Round();
    Quit();

    c = Launch(folder);
    EXPECT_EQ(c->State()->Round(), opened) << "the resumed game is in the same round";
    // The end of a turn, as every game's move ends (the dealt position may allow only one move).
    c->CheckGameOver();
    const int64_t score = c->State()->Score();
    const int64_t highest = c->HighestPiece();
    EventManager::Call_RestartGame();
    Seconds(1);
    std::vector<RoundRecord> rounds = RoundHistory::Current().Rounds(id);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].startedAt, opened.startedAt);
    EXPECT_EQ(rounds[0].moves, 2);
    EXPECT_EQ(rounds[0].score, score);
    if (game->highestPiece) {
        EXPECT_GT(rounds[0].highest, 0);
        EXPECT_GE(rounds[0].highest, highest);
    } else {
        EXPECT_EQ(rounds[0].highest, 0) << "the game ranks no pieces";
    }
    EXPECT_FALSE(c->State()->Round().IsOpen());

    EventManager::Call_RestartGame();
    Seconds(1);
    EXPECT_EQ(RoundHistory::Current().Rounds(id).size(), 1u) << "a game without a move is no round";

    c->State()->SetScore(rounds[0].score + 500);
    Row().stick(c);
    Seconds(1);
    LastChancePanelUI* lastChance = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(lastChance && lastChance->IsShown());
    EXPECT_EQ(RoundHistory::Current().Rounds(id).size(), 1u) << "the last chance may still save it";
    lastChance->closeButton->onClick.Invoke();
    Seconds(1.5f);
    ASSERT_TRUE(c->design.gameOverPanelUI->IsShown());
    rounds = RoundHistory::Current().Rounds(id);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[1].number, 2);
    EXPECT_EQ(rounds[1].score, rounds[0].score + 500);
    EXPECT_TRUE(rounds[1].newBest);
    Quit();

    Launch(folder);
    EXPECT_EQ(RoundHistory::Current().Rounds(id), rounds) << "read back from the data folder";
}

TEST_P(BoardContract, ARestartDuringAMoveDealsACleanGameThatNothingOfTheOldMoveTouches) {
    auto* c = this->Start();
    Row().deal(c);
    c->State()->SetScore(50);
    Row().move(c);
    this->Frames(2);
    ASSERT_TRUE(Row().busy(c)) << "the move must still be running";
    // Without a screen cover the fresh game is dealt at once, while the old move's completions
    // are still due.
    EventManager::Call_RestartGame();
    ASSERT_FALSE(c->State()->IsGameOver());
    const std::string dealt = Prefs::GetString(id);
    this->Seconds(3);
    EXPECT_EQ(Prefs::GetString(id), dealt) << "the old move wrote into the new game";
    EXPECT_FALSE(Row().busy(c));
    EXPECT_EQ(c->State()->Score(), 0);
    EXPECT_FALSE(c->State()->IsGameOver());
    EXPECT_GE(c->State()->TopScore(), 50);
    const std::vector<int64_t> fresh = this->Shown(c);
    EXPECT_EQ(this->Saved(c), fresh) << "what is shown is what is saved";
    this->Seconds(2);
    EXPECT_EQ(this->Shown(c), fresh) << "no callback of the old move arrives late";
}

TEST_P(BoardContract, DecliningTheLastChanceShowsTheGameOverPanelAfterTheInterstitial) {
    auto* c = this->Start();
    Row().stick(c);
    this->Seconds(1);
    LastChancePanelUI* lastChance = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(lastChance && lastChance->IsShown());
    EXPECT_TRUE(c->State()->IsGameOver());
    GameState stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString(id), nullptr));
    EXPECT_TRUE(stored.IsGameOver());
    EXPECT_FALSE(c->design.gameOverPanelUI->IsShown());
    EXPECT_TRUE(this->ads->interstitials.empty());

    ASSERT_TRUE(lastChance->closeButton);
    lastChance->closeButton->onClick.Invoke();
    this->Seconds(0.5f);
    EXPECT_FALSE(lastChance->IsShown());
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_EQ(this->ads->interstitials.size(), Row().showsInterstitial ? 1u : 0u);
}

TEST_P(BoardContract, EveryStartOfAGameReportsOneGameStart) {
    auto* c = this->Start();
    EXPECT_EQ(this->GameStarts(), 1);
    EventManager::Call_RestartGame();
    this->Seconds(1);
    EXPECT_EQ(this->GameStarts(), 2);
    EventManager::Call_EndGame();
    this->Seconds(1);
    EXPECT_EQ(this->GameStarts(), 3);
    (void)c;
}

TEST_P(BoardContract, APendingTutorialBeginsInsteadOfAGameAndItsSideUiHidesAndShows) {
    GameObject* go = Templates::Instantiate(game->boardTemplate, nullptr);
    go->name = id;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    auto* c = go->GetComponent<C>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    EXPECT_EQ(tutorial->begun, 1);
    EXPECT_TRUE(c->IsTutorialPending());
    EXPECT_TRUE(c->InTutorial());
    EXPECT_FALSE(Prefs::HasKey(id)) << "the tutorial deals the board, not the game";

    const auto& d = c->design;
    std::vector<GameObject*> side = {d.bestScoreBar.Get(), d.diamonBar.Get(),
                                     d.boosterRow.boosterHolderTransform.Get()};
    for (GameObject* g : side) ASSERT_TRUE(g);
    // The watch-ad group, when the board has one.
    if (GameObject* ads = d.boosterRow.watchAdsGroup.Get()) side.push_back(ads);
    c->ControlUnNeedUIsInTutorial(false);
    for (GameObject* g : side) EXPECT_FALSE(g->activeSelf()) << g->name;
    c->ControlUnNeedUIsInTutorial(true);
    for (GameObject* g : side) EXPECT_TRUE(g->activeSelf()) << g->name;
}

// A lesson's points are the board's, not the player's: the best score stays and nothing
// celebrates; once the lesson is over a move raises the best score as usual.
TEST_P(BoardContract, PointsScoredInATutorialNeverRaiseTheBestScore) {
    GameObject* go = Templates::Instantiate(game->boardTemplate, nullptr);
    go->name = id;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    tutorial->completed = true;
    auto* c = go->GetComponent<C>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    const int64_t best = c->State()->TopScore();

    tutorial->running = true;
    Row().deal(c);
    Row().move(c);
    this->WaitIdle(c);
    // What a lesson's clear or merge adds, on boards whose moves score nothing by themselves.
    c->State()->AddScore(40);
    EXPECT_EQ(c->State()->TopScore(), best);
    c->ShowGameOverPanel();
    this->Seconds(1.5f);
    ASSERT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_FALSE(c->design.gameOverPanelUI->newBanner->activeSelf());
    c->design.gameOverPanelUI->Hide(nullptr, false);
    c->SaveGame();
    this->ForgetProgress();
    EXPECT_EQ(PlayerProgress::Current().StoredTopScore(id), best);

    tutorial->running = false;
    c->State()->SetScore(0);
    Row().deal(c);
    Row().move(c);
    this->WaitIdle(c);
    c->State()->AddScore(40);
    EXPECT_GT(c->State()->TopScore(), best);
}

// The start menu says Continue only over a game that will resume: not over a pending lesson,
// which starts over whatever the board holds.
TEST_P(BoardContract, TheStartMenuOffersToContinueOnlyWhatWillResume) {
    GameObject* go = Templates::Instantiate(game->boardTemplate, nullptr);
    go->name = id;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    tutorial->completed = true;
    auto* c = go->GetComponent<C>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    EXPECT_FALSE(c->design.menuPopup->Resumes()) << "a fresh board";
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    Row().deal(c);
    Row().move(c);
    this->WaitIdle(c);
    c->State()->AddScore(10);
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_TRUE(c->design.menuPopup->Resumes()) << "a game with points in it";
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    tutorial->completed = false;
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_FALSE(c->design.menuPopup->Resumes()) << "a pending lesson";
}

// Through the app itself, on a fresh data folder: a game opened from the main menu and played by
// taps is stored at rest, and the next launch shows it as it was stored, changing nothing.
TEST_P(BoardContract, PlayedFromTheMainMenuByTapsAndResumedAfterARestart) {
    if (!Row().play) GTEST_SKIP() << "no scripted play for this board";
    const ScriptedPlay& play = *Row().play;
    TempDir data;
    auto run = [&](const std::string& name, const std::string& script) {
        return RunBrixora("--headless --skip-tutorials --size 540x960 --seed " + std::to_string(play.seed) +
                          " --data-dir '" + data.path.string() + "' --script '" + data.Write(name, script) +
                          "'");
    };
    const std::string open = "click " + id + "Button\nwait 1.5\nclick PlayButton\nwait 0.5\n";
    RunResult first =
        run("play.txt", "wait 3\nclick AcceptButton\nwait 0.5\n" + open + play.moves + "quit\n");
    ASSERT_EQ(first.code, 0) << first.out;
    const std::string stored = StoredPref(data.path.string(), id).value_or("");
    GameState state;
    ASSERT_TRUE(state.FromJsonText(stored, nullptr)) << stored;
    EXPECT_FALSE(state.IsGameOver());
    EXPECT_GT(state.Score(), 0);
    if (play.checkPlayed) play.checkPlayed(stored);

    RunResult second = run("again.txt", "wait 3\nclick DailyRewardCloseButton\n" + open + "dump " +
                                            data.File("tree.json") + "\nquit\n");
    ASSERT_EQ(second.code, 0) << second.out;
    if (!Row().countsStarts) {
        EXPECT_EQ(StoredPref(data.path.string(), id).value_or(""), stored)
            << "the resumed game is stored as it was";
    }
    if (play.checkShown) {
        std::ifstream in(data.File("tree.json"));
        play.checkShown(std::string(std::istreambuf_iterator<char>(in), {}), stored);
    }
}

// Each game teaches itself once: its tutorial's completion is stored under its own game id.
// The real program killed outright (kill -9) at sampled moments of a game played by taps: the
// folder it leaves opens on a board at rest, a game of its own rules, not over.
TEST_P(BoardContract, KilledAnywhereInAPlayedGameItComesBackAtRest) {
    if (!Row().play || !Row().atRest) GTEST_SKIP() << "no scripted play for this board";
    const ScriptedPlay& play = *Row().play;
    TempDir runs;
    const std::string script =
        runs.Write("play.txt", "wait 3\nclick AcceptButton\nwait 0.5\nclick " + id +
                                   "Button\nwait 1.5\nclick PlayButton\nwait 0.5\n" + play.moves + "quit\n");
    const std::string seed = std::to_string(play.seed);
    auto spawn = [&](const std::string& data) {
        const char* argv[] = {BRIXORA_BIN,  "--headless", "--skip-tutorials", "--size",
                              "540x960",    "--seed",     seed.c_str(),       "--data-dir",
                              data.c_str(), "--script",   script.c_str(),     nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, BRIXORA_BIN, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return pid;
    };
    // How long the whole play takes here, so the kills fall inside it.
    const auto begun = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(spawn(runs.File("whole")), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::steady_clock::now() - begun;
    int opened = 0;
    for (int sample = 1; sample <= 6; ++sample) {
        SCOPED_TRACE("killed at sample " + std::to_string(sample) + " of the play");
        const std::string data = runs.File("killed" + std::to_string(sample));
        const pid_t pid = spawn(data);
        if (sample <= 3) {
            // Anywhere in the play, by its measured length: some of these land before the first store.
            std::this_thread::sleep_for(whole * sample / 4);
        } else {
            // Once the game's journal exists, so that a busy machine's timing still leaves kills
            // in the middle of a stored game.
            const auto limit = std::chrono::steady_clock::now() + 10 * whole + std::chrono::seconds(5);
            while (!std::filesystem::exists(data + "/" + id + ".journal") &&
                   std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(whole * (sample - 4) / 8);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (!StoredPref(data, id)) continue;  // killed before the game was first stored
        ++opened;
        Log::Capture log;
        C* c = Launch(data);
        WaitIdle(c);
        EXPECT_TRUE(Row().atRest(c));
        EXPECT_FALSE(c->State()->IsGameOver());
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find("does not fit the game's rules"), std::string::npos) << line.text;
        Quit();
    }
    EXPECT_GT(opened, 0) << "no kill came after the game was stored";
}

TEST_P(BoardContract, ItsTutorialIsStoredUnderItsOwnKey) {
    auto* c = this->Start();
    auto* m = dynamic_cast<Vantrel::BaseTutorialManager*>(c->design.tutorialManager.Get());
    if (!m) GTEST_SKIP() << "this board has no tutorial";
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_" + id);
    EXPECT_GT(m->TotalSteps(), 0);
}

TEST_P(BoardContract, UndoTakesTheBoardBackWhereTheGameTakesSnapshots) {
    auto* c = this->Start();
    PlayerProgress::Current().SetDiamons(1000);
    const auto& presets = c->design.boosterRow.boosterPresets;
    auto undo = std::find_if(presets.begin(), presets.end(),
                             [](const BoosterPreset& p) { return p.Type == BoosterType::Undo; });
    EXPECT_EQ(undo != presets.end(), Row().offersUndo);
    if (!Row().takesSnapshots) {
        // Nothing to take back: a move leaves the snapshot list as it was.
        Row().deal(c);
        const std::vector<int64_t> dealt = this->Shown(c);
        Row().move(c);
        this->WaitIdle(c);
        EXPECT_NE(this->Shown(c), dealt) << "the move must have been played";
        EXPECT_TRUE(c->State()->FieldSaves().empty());
        return;
    }
    Row().deal(c);
    const std::vector<int64_t> before = this->Shown(c);
    Row().snapshot(c);
    this->WaitIdle(c);
    ASSERT_NE(this->Shown(c), before);
    ASSERT_FALSE(c->State()->FieldSaves().empty());
    if (Row().offersUndo) {
        ASSERT_NE(undo, presets.end());
        ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(*undo));
        Component* target = c->field(0, 0).Get();
        ASSERT_TRUE(target);
        c->OnClickHighlightedTarget(target);
        this->WaitIdle(c);
        EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - undo->Price.value);
    } else {
        // What an undo would restore: the state's snapshot, the board rebuilt from it.
        ASSERT_TRUE(c->State()->UndoGameState());
        c->BeginGame();
        this->WaitIdle(c);
    }
    EXPECT_EQ(this->Shown(c), before);
    EXPECT_EQ(this->Saved(c), before) << "the restored board is what is stored";
}

TEST_P(BoardContract, TheKeyCursorReachesEveryCellInsideTheBoard) {
    auto* c = this->Start();
    BoardCursor* cursor = c->Cursor();
    ASSERT_TRUE(cursor);
    const Cell size = c->KeyGridSize();
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    std::set<std::pair<int, int>> seen;
    auto note = [&] { seen.insert({cursor->Position().x, cursor->Position().y}); };
    // The first key shows where the cursor is; then to the lower-left corner, never past an
    // edge (past one the keys leave the board for the controls around it).
    this->Key(c, KeyCode::Right);
    ASSERT_TRUE(cursor->IsShown());
    for (int i = cursor->Position().x; i > 0; --i) this->Key(c, KeyCode::Left);
    for (int i = cursor->Position().y; i > 0; --i) this->Key(c, KeyCode::Down);
    ASSERT_EQ(cursor->Position(), Cell(0, 0));
    note();
    // Row by row, back and forth.
    for (int row = 0; row < size.y; ++row) {
        for (int i = 1; i < size.x; ++i) {
            this->Key(c, row % 2 ? KeyCode::Left : KeyCode::Right);
            note();
        }
        if (row + 1 < size.y) {
            this->Key(c, KeyCode::Up);
            note();
        }
    }
    const auto field = c->fieldTransform->transform().WorldCorners();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            if (!c->IsKeyCell({x, y})) continue;
            EXPECT_TRUE(seen.count({x, y})) << "cell " << x << "," << y;
            const Vec2 centre = c->KeyCellRect({x, y}).Center();
            EXPECT_TRUE(centre.x > field[0].x && centre.x < field[2].x && centre.y > field[0].y &&
                        centre.y < field[2].y)
                << "cell " << x << "," << y << " is drawn off the board";
        }
}
}  // namespace

namespace {
// A booster that cannot act on the board as it is: its button dims, a press says why through
// the board's own tap path, and nothing is armed or charged. What it needs (something on the
// board, a move to take back) brings it back.
TEST_P(BoardContract, ABoosterThatCannotActIsShownUnavailableAndSaysWhyWithoutArmingOrCharging) {
    auto* c = this->Start();
    PlayerProgress::Current().SetDiamons(1000);
    BoosterRow& row = c->design.boosterRow;
    auto said = [] {
        GameObject* info = Engine::Instance().FindByPathSuffix("InformationText/Content", true);
        return info ? info->GetComponent<Text>()->text : std::string();
    };
    auto press = [&](BoosterButtonUI& b) {
        this->Tap(this->PixelOf(b.gameObject()));
        this->Frames(1);
    };
    struct Case {
        const char* board;
        std::function<void()> make;
        // The reason each type gives on this board, "" where it can act.
        std::function<std::string(BoosterType)> expected;
    };
    const bool undoDone = Row().takesSnapshots;
    const Case cases[] = {
        {"empty, nothing to undo", [&] { this->Empty(c); },
         [](BoosterType t) {
             return t == BoosterType::Undo           ? BoosterRow::kNothingToUndo
                    : t == BoosterType::RemoveFigure ? ""
                    : t == BoosterType::Swap         ? BoosterRow::kNothingToSwap
                                                     : BoosterRow::kNothingToClear;
         }},
        {"dealt, after a move",
         [&] {
             Row().deal(c);
             if (undoDone) {
                 Row().snapshot(c);
                 this->WaitIdle(c);
             }
         },
         [&](BoosterType t) {
             return t == BoosterType::Undo && !undoDone ? BoosterRow::kNothingToUndo : "";
         }},
    };
    for (const Case& k : cases) {
        k.make();
        this->Frames(2);
        for (const Ref<BoosterButtonUI>& ref : row.Buttons()) {
            ASSERT_TRUE(ref);
            BoosterButtonUI& b = *ref;
            const BoosterType type = b.Preset().Type;
            const std::string why = k.expected(type);
            const std::string where = std::string(k.board) + ", " + BoosterTypeName(type);
            EXPECT_EQ(row.WhyCannotAct(type), why) << where;
            EXPECT_EQ(b.IsUnavailable(), !why.empty()) << where;
            if (why.empty()) continue;
            this->Seconds(2);  // the last word has gone
            press(b);
            EXPECT_EQ(said(), why) << where;
            EXPECT_FALSE(row.IsArmed()) << where;
            EXPECT_FALSE(row.OnBoosterSelected(b.Preset())) << where;
            EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000) << where;
        }
    }
}
}  // namespace

namespace {
// A piece carried by keys stays on the board whole, wherever the arrows push it, and the cursor
// says where it cannot drop; Enter there leaves the board as it was, Enter where it fits drops it.
TEST_P(BoardContract, AKeyCarriedPieceStaysWhollyOnTheBoardAndShowsWhereItCannotDrop) {
    auto* c = this->Start();
    if (c->KeyTraySize() == 0) GTEST_SKIP() << "no tray pieces to carry";
    BoardCursor* cursor = c->Cursor();
    ASSERT_TRUE(cursor);
    const Cell size = c->KeyGridSize();
    const KeyCode walk[] = {KeyCode::Right, KeyCode::Up, KeyCode::Left, KeyCode::Down};
    for (int slot = 0; slot < c->KeyTraySize(); ++slot) {
        Row().deal(c);
        this->Frames(2);
        this->Key(c, KeyCode(int(KeyCode::Digit1) + slot));
        if (c->KeyHeldSlot() != slot) continue;  // an empty slot
        int valid = 0, invalid = 0;
        Cell refused{-1, -1}, fits{-1, -1};
        for (KeyCode key : walk)
            for (int i = 0; i < std::max(size.x, size.y) + 2; ++i) {
                this->Key(c, key);
                const Cell at = cursor->Position();
                const std::string where = "slot " + std::to_string(slot) + " at " + std::to_string(at.x) +
                                          "," + std::to_string(at.y);
                for (Cell o : c->KeyHeldFootprint()) {
                    const Cell p = at + o;
                    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y) << where;
                }
                const Rect outline = cursor->OutlineRect(), board = cursor->BoardRect();
                EXPECT_TRUE(outline.x >= board.x - 1 && outline.y >= board.y - 1 &&
                            outline.x + outline.w <= board.x + board.w + 1 &&
                            outline.y + outline.h <= board.y + board.h + 1)
                    << where << ": the outline round the piece stays on the board";
                const bool drops = c->KeyHeldFits(at);
                EXPECT_EQ(cursor->ShowsInvalid(), !drops) << where;
                (drops ? valid : invalid)++;
                (drops ? fits : refused) = at;
            }
        ASSERT_GT(invalid, 0) << "slot " << slot << ": the dealt board has spots the piece cannot take";
        ASSERT_GT(valid, 0) << "slot " << slot;
        cursor->MoveTo(refused);
        const std::vector<int64_t> before = this->Shown(c);
        this->Key(c, KeyCode::Enter);
        this->WaitIdle(c);
        const bool goesHome = Row().refusedPieceGoesHome;
        EXPECT_EQ(c->KeyHeldSlot(), goesHome ? -1 : slot) << "refused: in hand, or home";
        EXPECT_EQ(this->Shown(c), before);
        if (c->KeyHeldSlot() != slot) this->Key(c, KeyCode(int(KeyCode::Digit1) + slot));
        cursor->MoveTo(fits);
        this->Frames(1);
        this->Key(c, KeyCode::Enter);
        this->WaitIdle(c);
        EXPECT_NE(c->KeyHeldSlot(), slot) << "slot " << slot << " drops where it fits";
        EXPECT_NE(this->Shown(c), before);
    }
}
}  // namespace
