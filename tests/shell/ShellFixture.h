// A headless engine with a data folder and preferences of its own, no progress loaded yet, and
// helpers to build the main scene, a fader and a stand-in board.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/Content.h"
#include "engine/DataFolder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/BaseGameController.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "shell/ScreenBlocker.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

inline std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stands in for a game: resumes a saved game, or starts afresh over a finished one.
class StandInBoard : public BaseGameController<GameState> {
    COMPONENT(StandInBoard)
  public:
    int starts = 0;
    bool startedFresh = false;
    void StartGame() override {
        ++starts;
        startedFresh = gameState->IsGameOver();
        if (startedFresh) {
            gameState->SetIsGameOver(false);
            gameState->SetScore(0);
        }
    }
    void SaveGame() override {}
    void ShowMenu() override {}
    void CheckGameOver() override {}
};

class ShellTest : public EngineTest {
  protected:
    static constexpr const char* kBoard = "Test/StandInBoard";

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        // A player's run unless a test asks for the developer panels.
        DeveloperMode::SetEnabled(false);
        Templates::Register(kBoard, [](GameObject* holder) {
            GameObject* root = GameObject::Create("StandIn", holder);
            root->transform().Stretch();
            root->AddComponent<StandInBoard>();
            return root;
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }
    // The terms are accepted unless asked otherwise, so the menu is not covered.
    static GameManager* BuildMain(bool acceptTerms = true) {
        if (acceptTerms) Prefs::SetInt("TOS_Privacy_Brixora", 1);
        BuildMainScene();
        return GameManager::Instance();
    }
    static ScreenBlocker* BuildFader() {
        GameObject* root = GameObject::Create("Fader");
        root->transform().Stretch();
        auto* blocker = root->AddComponent<ScreenBlocker>();
        GameObject* cover = GameObject::Create("Cover", root);
        cover->transform().Stretch();
        cover->AddComponent<Image>()->color = Color(0, 0, 0, 0);
        cover->SetActive(false);
        return blocker;
    }
    // What a new launch sees: nothing in memory, the same folder.
    void Relaunch() {
        Engine::ResetAll();
        Engine::Instance().SetScreenSize(540, 960);
        PlayerProgress::ResetCurrent();
        Prefs::Load(dir.path.string());
    }
    static GameObject* Find(const std::string& suffix, bool activeOnly = true) {
        return Engine::Instance().FindByPathSuffix(suffix, activeOnly);
    }
    template <typename T>
    static T* FindComponent(const std::string& suffix) {
        GameObject* go = Find(suffix, false);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static void Click(const std::string& suffix) {
        GameObject* go = Find(suffix);
        ASSERT_NE(go, nullptr) << suffix;
        go->GetComponent<Button>()->onClick.Invoke();
    }
};
