/*
 * Walks the shell through its screens and saves a picture of each as a PNG under /tmp for a person
 * to look at. The pictures are not compared with anything. One scene serves the whole walk, so
 * order matters: panels are hidden before the next is shown, and a game must be started before its
 * menu or game over panel can be looked up.
 */
#include "ShellFixture.h"
#include "content/ShellContent.h"
#include "content/Ui.h"
#include "engine/PixelCanvas.h"
#include "shell/GameMenuUI.h"
#include "shell/GameOverPanelUI.h"
#include "shell/HiddenPopup.h"
#include "shell/MobileDebug.h"
#include "shell/StatusUI.h"
#include "vfx/VfxManager.h"

namespace {
using Screens = ShellTest;
// Draws the current state without advancing the clock, so callers tick first to let a screen
// settle. The canvas has the size of the fixture's window.
void Shot(const std::string& name) {
    PixelCanvas c(540, 960);
    Engine::Instance().Render(c);
    c.SavePng("/tmp/scr_" + name + ".png");
}
TEST_F(Screens, Take) {
    Templates::Register("Boards/X2Blocks", [](GameObject* holder) {
        GameObject* root = GameObject::Create("StandIn", holder);
        root->transform().Stretch();
        Ui::Fill("Bg", root)->AddComponent<Image>()->color = Color::Hex(0x1B1E3C);
        root->AddComponent<StandInBoard>();
        ShellContent::BuildGameScreen(root, GameName::X2Blocks);
        return root;
    });
    Templates::Register("Boards/Make10", [](GameObject* holder) {
        GameObject* root = GameObject::Create("StandIn", holder);
        root->transform().Stretch();
        Ui::Fill("Bg", root)->AddComponent<Image>()->color = Color::Hex(0x1B1E3C);
        root->AddComponent<StandInBoard>();
        ShellContent::BuildGameScreen(root, GameName::Make10);
        return root;
    });
    GameManager* gm = BuildMain();
    Seconds(1);
    Shot("menu");
    gm->ShowSettingPopup();
    Seconds(0.5f);
    Shot("settings");
    gm->HideSettingPopup();
    HiddenPopup::Instance()->Show();
    Frames(2);
    Shot("hidden");
    HiddenPopup::Instance()->Hide();
    MobileDebug::Instance()->Show();
    for (int i = 0; i < 40; ++i) MobileDebug::Instance()->Add("line " + std::to_string(i) + " remote settings fetched");
    Frames(2);
    Shot("debug");
    MobileDebug::Instance()->Hide();
    gm->InitializeGame(GameName::X2Blocks);
    Seconds(1);
    GameMenuUI* menu = gm->currentGame->GetComponentInChildren<GameMenuUI>();
    menu->Show(nullptr, true);
    Seconds(1.5f);
    Shot("gamemenu_x2");
    menu->Hide(nullptr, false);
    // The score goes into the saved game state rather than to a label, and the second that follows
    // lets the screen catch up.
    PlayerProgress::Current().GetGameState<GameState>("X2Blocks")->SetScore(12345);
    Seconds(1);
    Shot("game");
    gm->PauseGame();
    Seconds(0.5f);
    Shot("pause");
    gm->ResumeGame();
    gm->pausePanelUI->Hide(nullptr, false);
    auto* over = gm->currentGame->GetComponentInChildren<GameOverPanelUI>(true);
    over->Show(true, nullptr);
    Seconds(1.3f);
    Shot("gameover_best");
    // The same panel is taken twice, 1.3 s and 4.3 s after it is shown.
    Seconds(3);
    Shot("gameover_best_end");
    over->Hide(nullptr, false);
    StatusUI::Instance()->ShowLoadingStatus();
    // Longer than the 2.1 s after which StatusUITest expects a close button on a pending request.
    Seconds(2.5f);
    Shot("status_loading");
    StatusUI::Instance()->ShowRewardInfo(50);
    Seconds(1);
    Shot("status_reward");
    StatusUI::Instance()->ShowNoInternetConnectionInfo();
    Frames(2);
    Shot("status_error");
    StatusUI::Instance()->Hide();
    VfxManager::Instance()->SpawnDiamonsVfx(25, {0, 0}, nullptr);
    VfxManager::Instance()->SpawnInformationVfx("Combo X5\nGreat!", {0, 300}, nullptr);
    // Early enough that the diamond effect, which lasts more than two seconds, is still on screen.
    Seconds(0.4f);
    Shot("vfx");
    gm->InitializeGame(GameName::Make10);
    Seconds(1);
    // Starting Make10 changed currentGame, so the menu is looked up afresh; the earlier pointer
    // came from the X2Blocks screen.
    gm->currentGame->GetComponentInChildren<GameMenuUI>()->Show(nullptr, false);
    Frames(2);
    Shot("gamemenu_make10");
}
}  // namespace
