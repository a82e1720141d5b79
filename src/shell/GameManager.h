// The app's flow between the main menu and the games: counts the openings, grants the starting
// diamonds, records the version, and is the only place that creates and destroys a game board.
#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/SingletonBehaviour.h"
#include "progress/GameVersion.h"
#include "shell/GameName.h"
#include "shell/MainMenuUI.h"
#include "shell/PausePanelUI.h"
#include "shell/SettingPopupUI.h"

class GameManager : public SingletonBehaviour<GameManager> {
    COMPONENT(GameManager)
  public:
    // Extension points; each starts with one empty handler.
    static Event<> OnPauseGameEvent;
    static Event<> OnResumeGameEvent;
    static Event<> OnRestartGameEvent;
    // Answered by the daily reward manager, a layer above: the main menu's check, one second after
    // it shows, and the developer panel's delete of the daily reward data.
    static Event<> OnDailyRewardCheck;
    static Event<> OnDailyRewardDataDeleted;
    // Raised after DeleteAllSavedData, so what lives in memory starts over like a fresh install.
    static Event<> OnAllSavedDataDeleted;

    GameVersion gameVersion;
    // Template paths of the six boards, in GameName order.
    std::string x2BlocksTemplate, colorRingsTemplate, blocks1010Template, get11BlocksTemplate, make10Template,
        hexaMergeTemplate;
    Ref<MainMenuUI> mainMenuUI;
    Ref<PausePanelUI> pausePanelUI;
    Ref<SettingPopupUI> settingPopupUI;
    Ref<GameObject> currentGame;
    GameName currentGameName = GameName::X2Blocks;
    bool debug = false;
    float sessionPlayTime = 0;
    int presetDiamons = 5000;

    void Awake() override;
    void Start() override;
    void Update() override;
    bool WantsFrames() const override { return false; }  // only counts the time played

    // The app built again in the same run (back from watching a replay): the next manager to wake
    // counts no new opening.
    static inline bool skipNextOpening = false;

    void InitializeGame(GameName gameName);
    void ReplayCurrentGame();
    void RestartCurrentGame();
    void PauseGame();
    void ResumeGame();
    void ShowMainMenu();
    void HideMainMenu();
    void ShowSettingPopup();
    void HideSettingPopup();
    void DestroyCurrentGame();
    void DeleteAllSavedData();
    void DeleteDailyRewardData();
    // The settings' reset: everything is deleted and this run goes on as a fresh install's first
    // opening, starting diamonds included.
    void ResetProgress();
    std::string GetCurrentGameName() const { return GameNameText(currentGameName); }
    bool IsMainMenuShown() const;
    // The board template path of a game ("" when none is set): one of the six fields above, or
    // for a game beyond them the path its registry row gives.
    std::string TemplateFor(GameName gameName) const;
    // The template field of one of the six games, null for any other.
    std::string* TemplateField(GameName gameName);
    // From the choice of a game (before the fade has covered the menu) until the menu shows again.
    bool IsGameChosen() const { return gameChosen_; }
    // The main menu is what the player sees: no game chosen, no panel or status over it, no fade.
    bool IsMainMenuInFront() const;

  private:
    GameObject* CreateBoard(const std::string& path, GameName gameName);
    void CountOpening();
    void RecordVersion();
    void CheckDailyReward();
    void Trace(const std::string& text) const;

    bool gameChosen_ = false;
};
