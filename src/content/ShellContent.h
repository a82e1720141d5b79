// The shell's screens: the main scene's parts, the game screens' shared furniture (top bar, start
// menu, game-over panel) and the small board pictures of the game cards.
#pragma once
#include "engine/GameObject.h"
#include "shell/BoardShell.h"
#include "shell/GameName.h"

class GameObject;
class GameManager;
class GameMenuUI;
class GameOverPanelUI;
class VfxManager;

namespace ShellContent {
// What a game's board template gets from the shell.
struct GameScreen {
    GameObject* topBar;
    GameMenuUI* menu;
    GameOverPanelUI* gameOver;
};
// Adds the top bar (pause, score, best score, the watch-ad group, diamonds), the game's start menu and the
// game-over panel to a board's root; call it while building the board template.
GameScreen BuildGameScreen(GameObject* board, GameName game);
// Builds the game's lesson (when its registry row has one) and the game screen, and hands their
// parts to the board's design: the lesson, the game's own start menu, the game-over panel, the
// best-score bar and the diamond bar, and the theme its row names.
GameScreen AttachGameScreen(GameObject* board, GameName game, BoardShell* controller);

// A small picture of a game's board, drawn with shapes by its registry row, filling `parent`.
void BuildBoardPicture(GameObject* parent, GameName game);

// Main scene parts; each returns its layer, inactive until the scene wakes it.
GameObject* BuildMainMenu(GameManager& manager);
GameObject* BuildPausePanel(GameManager& manager);
GameObject* BuildSettingPopup(GameManager& manager);
GameObject* BuildWelcomePopup();
// The in-app reader of the terms of use and the privacy notice.
GameObject* BuildLegalPanel();
// The statistics panel of a game's rounds.
GameObject* BuildStatisticsPanel();
GameObject* BuildHiddenPopup();
GameObject* BuildMobileDebug();
GameObject* BuildConfirmPopup();
GameObject* BuildStatusPanel();
GameObject* BuildVfxLayer();
void BuildAudioManager(GameObject* parent);
// The effect templates of the effects manager ("VFXs/DiamonVFX", "VFXs/InformationText",
// "VFXs/ConfettiVFX"); registered once.
void RegisterVfxTemplates();
void BindVfxTemplates(VfxManager& vfx);
}  // namespace ShellContent
