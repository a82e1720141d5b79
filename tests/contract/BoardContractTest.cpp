// What every board shares, checked on each game's real board.
#include <set>

#include "Blocks1010Traits.h"
#include "BoardContract.h"
#include "ColorRingsTraits.h"
#include "Get11Traits.h"
#include "HexaMergeTraits.h"
#include "Make10Traits.h"
#include "X2BlocksTraits.h"
#include "boosters/BoostersController.h"
#include "engine/Json.h"
#include "progress/GameState.h"
#include "shell/EventManager.h"
#include "shell/GameOverPanelUI.h"
#include "support/FakeTutorial.h"
#include "tutorial/BaseTutorialManager.h"

namespace {
using Boards = ::testing::Types<X2BlocksTraits, Get11Traits, Blocks1010Traits, HexaMergeTraits,
                                ColorRingsTraits, Make10Traits>;
TYPED_TEST_SUITE(BoardContract, Boards);

// The path of `go` below `root`, or "" when it is not inside it.
std::string PathBelow(const GameObject* root, const GameObject* go) {
    std::string path;
    for (const GameObject* g = go; g; g = g->parent()) {
        if (g == root) return path.empty() ? "." : path;
        path = path.empty() ? g->name : g->name + "/" + path;
    }
    return "";
}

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
    ASSERT_EQ(bool(ga), bool(gb)) << what;
    if (!ga) return;
    const std::string inside = PathBelow(templ, ga);
    if (inside.empty())
        EXPECT_EQ(ga, gb) << what;
    else
        EXPECT_EQ(PathBelow(copy, gb), inside) << what;
}

TYPED_TEST(BoardContract, ACopyOfTheTemplateCarriesEveryDesignerField) {
    using C = typename TypeParam::Controller;
    GameObject* templ = Templates::Get(TypeParam::kTemplate);
    ASSERT_TRUE(templ);
    GameObject* copy = Templates::Instantiate(TypeParam::kTemplate, nullptr);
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
    EXPECT_FALSE(db.themePath.empty());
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

TYPED_TEST(BoardContract, ASavedGameComesBackAsItWasStored) {
    auto* c = this->Start();
    ASSERT_TRUE(c);
    TypeParam::Deal(c);
    this->Seconds(0.5f);
    const std::vector<int64_t> dealt = this->Shown(c);
    const std::string stored = Prefs::GetString(TypeParam::kId);
    ASSERT_FALSE(stored.empty());
    DestroyImmediate(c->gameObject());
    this->ForgetProgress();

    auto* again = this->Start();
    ASSERT_TRUE(again);
    EXPECT_EQ(this->Shown(again), dealt);
    again->SaveGame();
    std::string restored = Prefs::GetString(TypeParam::kId);
    if constexpr (TypeParam::kCountsStarts) {
        // Every start counts, a resumed one too; nothing else changes.
        auto before = ParseJson(stored), after = ParseJson(restored);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->value("playCount", 0), before->value("playCount", 0) + 1);
        (*after)["playCount"] = before->value("playCount", 0);
        restored = after->dump();
    }
    EXPECT_EQ(restored, stored) << "a restore and a save change nothing stored";
}

// What a launch finds of a game: its stored state field by field (the play count aside: every
// start may count), the diamonds and the board shown.
struct Found {
    Json state;
    int diamonds = 0;
    std::vector<int64_t> shown;
    bool operator==(const Found&) const = default;
};
template <typename F>
std::string Describe(const F& f) {
    return f.state.dump() + " diamonds " + std::to_string(f.diamonds);
}

// The app stopped at every frame of a move, from the input to rest, comes back with the position
// before the move or the one after it, at rest by the game's rules, with exactly that position's
// diamonds and best score (the best is part of the stored state).
TYPED_TEST(BoardContract, AMoveStoppedAtAnyFrameComesBackBeforeOrAfterItWithItsRewards) {
    TempDir runs;
    int run = 0;
    auto find = [&](typename TypeParam::Controller* c) {
        Found f;
        auto state = ParseJson(Prefs::GetString(TypeParam::kId));
        EXPECT_TRUE(state && state->is_object());
        if (state) {
            state->erase("playCount");
            f.state = *state;
        }
        f.diamonds = PlayerProgress::Current().Diamons();
        f.shown = this->Shown(c);
        return f;
    };
    // A new data folder with the dealt position stored; the move is started and `frames` frames
    // run (all of them to rest when negative); then the app quits and is launched again.
    auto play = [&](int frames, int* toRest, bool move = true) {
        const std::string folder = runs.File("run" + std::to_string(run++));
        auto* c = this->Launch(folder);
        TypeParam::Deal(c);
        this->Frames(1);
        Random::Seed(11);
        if (move) TypeParam::Move(c);
        if (frames >= 0) {
            this->Frames(frames);
        } else {
            int n = 0;
            while (n < 900 && TypeParam::Busy(c)) this->Frames(1), ++n;
            if (toRest) *toRest = n;
            this->Seconds(3);
        }
        this->Quit();
        c = this->Launch(folder);
        this->WaitIdle(c);
        EXPECT_TRUE(TypeParam::AtRest(c)) << "launched after " << frames << " frames";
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
        if (this->HasFailure()) break;
    }
}

// A board stopped at its last chance comes back there, its offer and the start menu's Continue
// with it; declined, it celebrates the best score it holds though the game began in another
// launch; a launch after that deals a fresh game.
TYPED_TEST(BoardContract, TheLastChanceAndANewBestSurviveARelaunch) {
    const std::string folder = this->dir.path.string();
    auto* c = this->Launch(folder);
    c->gameState->SetScore(300);
    ASSERT_EQ(c->gameState->TopScore(), 300);
    TypeParam::Stick(c);
    // Stored as the turn that left the board stuck stores it.
    c->SaveGame();
    this->Seconds(1);
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    this->Quit();

    c = this->Launch(folder);
    EXPECT_TRUE(c->design.menuPopup->Resumes()) << "the start menu says Continue";
    this->Seconds(1);
    LastChancePanelUI* lastChance = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(lastChance->IsShown()) << "the offer is back";
    EXPECT_TRUE(c->gameState->IsGameOver());
    EXPECT_EQ(c->gameState->Score(), 300);
    lastChance->closeButton->onClick.Invoke();
    this->Seconds(1.5f);
    ASSERT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_TRUE(c->design.gameOverPanelUI->newBanner->activeSelf()) << "NEW BEST!";
    this->Quit();

    c = this->Launch(folder);
    EXPECT_FALSE(c->design.menuPopup->Resumes());
    this->Seconds(1);
    EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 300);
}

TYPED_TEST(BoardContract, ARestartDuringAMoveDealsACleanGameThatNothingOfTheOldMoveTouches) {
    auto* c = this->Start();
    TypeParam::Deal(c);
    c->gameState->SetScore(50);
    TypeParam::Move(c);
    this->Frames(2);
    ASSERT_TRUE(TypeParam::Busy(c)) << "the move must still be running";
    // Without a screen cover the fresh game is dealt at once, while the old move's completions
    // are still due.
    EventManager::Call_RestartGame();
    ASSERT_FALSE(c->gameState->IsGameOver());
    const std::string dealt = Prefs::GetString(TypeParam::kId);
    this->Seconds(3);
    EXPECT_EQ(Prefs::GetString(TypeParam::kId), dealt) << "the old move wrote into the new game";
    EXPECT_FALSE(TypeParam::Busy(c));
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_GE(c->gameState->TopScore(), 50);
    const std::vector<int64_t> fresh = this->Shown(c);
    EXPECT_EQ(this->Saved(c), fresh) << "what is shown is what is saved";
    this->Seconds(2);
    EXPECT_EQ(this->Shown(c), fresh) << "no callback of the old move arrives late";
}

TYPED_TEST(BoardContract, DecliningTheLastChanceShowsTheGameOverPanelAfterTheInterstitial) {
    auto* c = this->Start();
    TypeParam::Stick(c);
    this->Seconds(1);
    LastChancePanelUI* lastChance = c->design.boosterRow.lastChancePanel.Get();
    ASSERT_TRUE(lastChance && lastChance->IsShown());
    EXPECT_TRUE(c->gameState->IsGameOver());
    GameState stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString(TypeParam::kId), nullptr));
    EXPECT_TRUE(stored.IsGameOver());
    EXPECT_FALSE(c->design.gameOverPanelUI->IsShown());
    EXPECT_TRUE(this->ads->interstitials.empty());

    ASSERT_TRUE(lastChance->closeButton);
    lastChance->closeButton->onClick.Invoke();
    this->Seconds(0.5f);
    EXPECT_FALSE(lastChance->IsShown());
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_EQ(this->ads->interstitials.size(), TypeParam::kShowsInterstitial ? 1u : 0u);
}

TYPED_TEST(BoardContract, EveryStartOfAGameReportsOneGameStart) {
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

TYPED_TEST(BoardContract, APendingTutorialBeginsInsteadOfAGameAndItsSideUiHidesAndShows) {
    GameObject* go = Templates::Instantiate(TypeParam::kTemplate, nullptr);
    go->name = TypeParam::kId;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    auto* c = go->GetComponent<typename TypeParam::Controller>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    EXPECT_EQ(tutorial->begun, 1);
    EXPECT_TRUE(c->IsTutorialPending());
    EXPECT_TRUE(c->InTutorial());
    EXPECT_FALSE(Prefs::HasKey(TypeParam::kId)) << "the tutorial deals the board, not the game";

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
TYPED_TEST(BoardContract, PointsScoredInATutorialNeverRaiseTheBestScore) {
    GameObject* go = Templates::Instantiate(TypeParam::kTemplate, nullptr);
    go->name = TypeParam::kId;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    tutorial->completed = true;
    auto* c = go->GetComponent<typename TypeParam::Controller>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    const int64_t best = c->gameState->TopScore();

    tutorial->running = true;
    TypeParam::Deal(c);
    TypeParam::Move(c);
    this->WaitIdle(c);
    // What a lesson's clear or merge adds, on boards whose moves score nothing by themselves.
    c->gameState->AddScore(40);
    EXPECT_EQ(c->gameState->TopScore(), best);
    c->ShowGameOverPanel();
    this->Seconds(1.5f);
    ASSERT_TRUE(c->design.gameOverPanelUI->IsShown());
    EXPECT_FALSE(c->design.gameOverPanelUI->newBanner->activeSelf());
    c->design.gameOverPanelUI->Hide(nullptr, false);
    c->SaveGame();
    this->ForgetProgress();
    EXPECT_EQ(PlayerProgress::Current().StoredTopScore(TypeParam::kId), best);

    tutorial->running = false;
    c->gameState->SetScore(0);
    TypeParam::Deal(c);
    TypeParam::Move(c);
    this->WaitIdle(c);
    c->gameState->AddScore(40);
    EXPECT_GT(c->gameState->TopScore(), best);
}

// The start menu says Continue only over a game that will resume: not over a pending lesson,
// which starts over whatever the board holds.
TYPED_TEST(BoardContract, TheStartMenuOffersToContinueOnlyWhatWillResume) {
    GameObject* go = Templates::Instantiate(TypeParam::kTemplate, nullptr);
    go->name = TypeParam::kId;
    auto* tutorial = go->AddComponent<FakeTutorial>();
    tutorial->completed = true;
    auto* c = go->GetComponent<typename TypeParam::Controller>();
    c->design.tutorialManager = tutorial;
    this->Frames(2);
    EXPECT_FALSE(c->design.menuPopup->Resumes()) << "a fresh board";
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    TypeParam::Deal(c);
    TypeParam::Move(c);
    this->WaitIdle(c);
    c->gameState->AddScore(10);
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_TRUE(c->design.menuPopup->Resumes()) << "a game with points in it";
    c->design.menuPopup->Hide(nullptr, false);
    this->Seconds(0.5f);
    tutorial->completed = false;
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_FALSE(c->design.menuPopup->Resumes()) << "a pending lesson";
}

// Each game teaches itself once: its tutorial's completion is stored under its own game id.
TYPED_TEST(BoardContract, ItsTutorialIsStoredUnderItsOwnKey) {
    auto* c = this->Start();
    auto* m = dynamic_cast<Vantrel::BaseTutorialManager*>(c->design.tutorialManager.Get());
    if (!m) GTEST_SKIP() << "this board has no tutorial";
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_" + std::string(TypeParam::kId));
    EXPECT_GT(m->TotalSteps(), 0);
}

TYPED_TEST(BoardContract, UndoTakesTheBoardBackWhereTheGameTakesSnapshots) {
    auto* c = this->Start();
    PlayerProgress::Current().SetDiamons(1000);
    const auto& presets = c->design.boosterRow.boosterPresets;
    auto undo = std::find_if(presets.begin(), presets.end(),
                             [](const BoosterPreset& p) { return p.Type == BoosterType::Undo; });
    EXPECT_EQ(undo != presets.end(), TypeParam::kOffersUndo);
    if (!TypeParam::kTakesSnapshots) {
        // Nothing to take back: a move leaves the snapshot list as it was.
        TypeParam::Deal(c);
        const std::vector<int64_t> dealt = this->Shown(c);
        TypeParam::Move(c);
        this->WaitIdle(c);
        EXPECT_NE(this->Shown(c), dealt) << "the move must have been played";
        EXPECT_TRUE(c->gameState->FieldSaves().empty());
        return;
    }
    TypeParam::Deal(c);
    const std::vector<int64_t> before = this->Shown(c);
    TypeParam::Snapshot(c);
    this->WaitIdle(c);
    ASSERT_NE(this->Shown(c), before);
    ASSERT_FALSE(c->gameState->FieldSaves().empty());
    if (TypeParam::kOffersUndo) {
        ASSERT_NE(undo, presets.end());
        ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(*undo));
        Component* target = c->field(0, 0).Get();
        ASSERT_TRUE(target);
        c->OnClickHighlightedTarget(target);
        this->WaitIdle(c);
        EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - undo->Price.value);
    } else {
        // What an undo would restore: the state's snapshot, the board rebuilt from it.
        ASSERT_TRUE(c->gameState->UndoGameState());
        c->BeginGame();
        this->WaitIdle(c);
    }
    EXPECT_EQ(this->Shown(c), before);
    EXPECT_EQ(this->Saved(c), before) << "the restored board is what is stored";
}

TYPED_TEST(BoardContract, TheKeyCursorReachesEveryCellInsideTheBoard) {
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
