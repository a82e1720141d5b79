// The fixture of the board contract: every game's board, built from its template by content,
// checked against what all boards share. A game joins with a traits struct (see X2BlocksTraits.h):
//
//   Controller   the controller class;  kId  the game id;  kTemplate  the board template path
//   Register()   registers the game's templates
//   Deal(c)      a resting, non-empty position the game can reach, saved
//   Move(c)      starts a move that animates (through the key layer where the game has it)
//   Busy(c)      whether a move is still running
//   Stick(c)     a position with no move left, then the game's own game-over test
//   kTakesSnapshots, Snapshot(c)   whether moves take undo snapshots; a move that takes one
//   kOffersUndo      whether the board offers the undo booster
//   kCountsStarts    whether every start, a resume too, adds one to the stored play count
//   kShowsInterstitial  whether declining the last chance shows an interstitial first
//   Shown(c), Saved(c)  only for a board whose cells are no numbered bricks: the board as shown
//                and as its state holds it, cell by cell (x outer, y inner), in its own encoding
//
// and one line in the type list of BoardContractTest.cpp.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "progress/SaveFileDaveHandler.h"
#include "sdk/AnalyticsService.h"
#include "shell/BoardCursor.h"
#include "shell/GameMenuUI.h"
#include "shell/KeyRouter.h"
#include "support/EngineFixture.h"
#include "support/FakeAdvertising.h"

template <typename Traits>
class BoardContract : public EngineTest {
  protected:
    using C = typename Traits::Controller;

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        Traits::Register();
        BuildScene();
    }
    // What the app builds around a board, freshly seeded.
    void BuildScene() {
        ShellContent::BuildVfxLayer()->SetActive(true);
        Random::Seed(5);
        GameObject::Create("KeyRouter")->AddComponent<KeyRouter>();
        ads = GameObject::Create("Ads")->AddComponent<FakeAdvertising>();
        Advertising::Register(ads);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager makes it: built under the game id, its first frames run,
    // its start menu closed.
    C* Start() {
        GameObject* go = Templates::Instantiate(Traits::kTemplate, nullptr);
        go->name = Traits::kId;
        Frames(2);
        C* c = go->GetComponent<C>();
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
    }
    static std::vector<int64_t> Shown(const C* c) {
        if constexpr (requires { Traits::Shown(c); })
            return Traits::Shown(c);
        else
            return c->FieldNumbers();
    }
    static std::vector<int64_t> Saved(const C* c) {
        if constexpr (requires { Traits::Saved(c); })
            return Traits::Saved(c);
        else
            return c->gameState->GetField();
    }
    // What a new launch of the app reads: the stored preferences, nothing in memory.
    static void ForgetProgress() { PlayerProgress::ResetCurrent(); }
    // The app quits as its shutdown does (paused, preferences and progress written), and nothing
    // of the process is left: no scene, no pending callback, nothing unwritten in memory.
    static void Quit() {
        Engine::Instance().SetApplicationPaused(true);
        Prefs::FlushIfDirty();
        SaveFileDaveHandler::WaitForWrites();
        Engine::ResetAll();
        Engine::Instance().SetApplicationPaused(false);
    }
    // A launch of the app on `folder`: what is stored there is all it knows; the board is opened.
    C* Launch(const std::string& folder) {
        Engine::ResetAll();
        std::string error;
        EXPECT_TRUE(DataFolder::Init(folder, &error)) << error;
        Prefs::Load(folder);
        PlayerProgress::ResetCurrent();
        BuildScene();
        return Start();
    }

    static void WaitIdle(C* c) {
        for (int i = 0; i < 900 && Traits::Busy(c); ++i) Frames(1);
        Frames(2);
    }
    // A key press through the engine and the key router, as the window delivers it.
    static void Key(C* c, KeyCode k) {
        ASSERT_TRUE(c->Cursor());
        PlatformEvent e;
        e.type = PlatformEvent::Type::Key;
        e.key = k;
        Engine::Instance().QueueEvent(e);
        Frames(2);
    }
    int GameStarts() const {
        std::ifstream in(dir.File(AnalyticsService::kFileName));
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"name\":\"GameStart\"") != std::string::npos &&
                line.find(std::string("\"GameName\":\"") + Traits::kId + "\"") != std::string::npos)
                ++n;
        return n;
    }

    FakeAdvertising* ads = nullptr;
};
