// The fixture of the board contract: every game of the registry, its board built from its
// template by content, checked against what all boards share. The cases that move a board read
// the game's contract row (ContractRow.h).
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ContractRow.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SaveWriter.h"
#include "engine/Templates.h"
#include "history/RoundHistory.h"
#include "progress/GameState.h"
#include "progress/SaveFileDaveHandler.h"
#include "sdk/AnalyticsService.h"
#include "shell/BoardCursor.h"
#include "shell/GameMenuUI.h"
#include "shell/GameRegistry.h"
#include "shell/KeyRouter.h"
#include "support/EngineFixture.h"
#include "support/FakeAdvertising.h"

// Every game of the registry, the test-only board among them.
std::vector<GameName> ContractGames();

class BoardContract : public EngineTest, public ::testing::WithParamInterface<GameName> {
  protected:
    using C = BoardShell;

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        game = GameRegistry::Find(GetParam());
        ASSERT_TRUE(game && game->registerBoard);
        id = game->id;
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        game->registerBoard();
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

    // The game's contract row; a case that moves the board fails without one.
    const ContractRow& Row() const {
        const ContractRow* row = ContractRowFor(id);
        if (!row) ADD_FAILURE() << "no contract row for " << id;
        static const ContractRow none;
        return row ? *row : none;
    }
    bool HasRow() const { return ContractRowFor(id) != nullptr; }

    // The board as the session manager makes it, built under the game id.
    C* Build() const {
        GameObject* go = Templates::Instantiate(game->boardTemplate, nullptr);
        if (!go) return nullptr;
        go->name = id;
        return go->GetComponent<C>();
    }
    // Built, its first frames run, its start menu closed.
    C* Start() {
        C* c = Build();
        Frames(2);
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
    }
    // Nothing on the board, the way the game empties it.
    void Empty(C* c) const {
        if (Row().empty)
            Row().empty(c);
        else
            c->ClearField();
    }
    std::vector<int64_t> Shown(const C* c) const { return Row().shown ? Row().shown(c) : c->FieldNumbers(); }
    std::vector<int64_t> Saved(const C* c) const {
        return Row().saved ? Row().saved(c) : c->State()->GetField();
    }
    // What a new launch of the app reads: the stored preferences, nothing in memory.
    static void ForgetProgress() { PlayerProgress::ResetCurrent(); }
    // The app quits as its shutdown does (paused, preferences and progress written), and nothing
    // of the process is left: no scene, no pending callback, nothing unwritten in memory.
    static void Quit() {
        Engine::Instance().SetApplicationPaused(true);
        Prefs::FlushIfDirty();
        SaveFileDaveHandler::WaitForWrites();
        SaveWriter::WaitIdle();
        Engine::ResetAll();
        RoundHistory::ResetCurrent();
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
    // The app quit and launched again on `folder`, its next round dealt from `seed`: where a
    // replay plays, away from the data it was recorded in.
    C* LaunchToReplay(const std::string& folder, uint64_t seed) {
        Quit();
        BoardShell::SetNextRoundSeed(seed);
        return Launch(folder);
    }

    void WaitIdle(C* c) const {
        for (int i = 0; i < 900 && Row().busy(c); ++i) Frames(1);
        Frames(2);
    }
    // A key press through the engine and the key router, as the window delivers it.
    static void Key(C* c, KeyCode k) {
        ASSERT_TRUE(c->Cursor());
        EngineTest::Key(k, 2);
    }
    int GameStarts() const {
        std::ifstream in(dir.File(AnalyticsService::kFileName));
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"name\":\"GameStart\"") != std::string::npos &&
                line.find("\"GameName\":\"" + id + "\"") != std::string::npos)
                ++n;
        return n;
    }

    const GameRow* game = nullptr;
    std::string id;
    FakeAdvertising* ads = nullptr;
};
