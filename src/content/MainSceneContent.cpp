#include "content/AdsContent.h"
#include "content/Content.h"
#include "content/DailyRewardContent.h"
#include "content/ReplayContent.h"
#include "content/ServicesContent.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/SoundBank.h"
#include "engine/Engine.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "shell/KeyRouter.h"

// Every part is built asleep and woken in this order once its fields are set: the managers first
// (the session manager counts the opening before anything reads the progress), then the screens.
// The building is cut into steps the splash runs a frame apiece; only the waking is left to the
// frame that shows the menu.
Engine::SceneSteps MainSceneSteps() {
    struct Parts {
        GameObject* managers = nullptr;
        GameManager* gameManager = nullptr;
        AdsContent::Layers ads;
        GameObject* dailyLayer = nullptr;
        GameObject* settings = nullptr;
        GameObject* welcome = nullptr;
        ServicesContent::Screens services;
        GameObject* hidden = nullptr;
        GameObject* log = nullptr;
        std::vector<GameObject*> screens;
    };
    auto p = std::make_shared<Parts>();
    // The sounds are the heaviest part: a quarter of them a frame.
    auto sounds = [](int quarter) {
        return [quarter] {
            for (int i = quarter * kSoundIdCount / 4; i < (quarter + 1) * kSoundIdCount / 4; ++i)
                GetSound(SoundId(i));
        };
    };
    return {
        sounds(0),
        sounds(1),
        sounds(2),
        sounds(3),
        [p] {
            p->managers = GameObject::Create("Managers");
            p->managers->SetActive(false);
            p->gameManager = GameObject::Create("GameManager", p->managers)->AddComponent<GameManager>();
            ShellGames::ApplyTo(*p->gameManager);
            ShellContent::BuildAudioManager(p->managers);
            p->ads = AdsContent::BuildAdNetwork(p->managers);
            AdsContent::BuildAdsManager(p->managers);
        },
        [p] {
            DailyRewards::DailyRewardPopup* dailyPopup = nullptr;
            p->dailyLayer = DailyRewardContent::BuildPopup(dailyPopup);
            DailyRewardContent::BuildManager(p->managers, dailyPopup);
            GameObject::Create("KeyRouter", p->managers)->AddComponent<KeyRouter>();
        },
        [p] {
            p->settings = ShellContent::BuildSettingPopup(*p->gameManager);
            p->welcome = ShellContent::BuildWelcomePopup();
            p->services = ServicesContent::BuildServices(p->managers, p->welcome);
            ServicesContent::AddReminderSwitch(p->settings);
            // A player's run has no developer panels at all, so nothing can reach them.
            if (DeveloperMode::Enabled()) {
                p->hidden = ShellContent::BuildHiddenPopup();
                ServicesContent::AddReminderControls(p->hidden, *p->services.notifications);
                p->log = ShellContent::BuildMobileDebug();
            }
        },
        [p] { p->screens.push_back(ShellContent::BuildMainMenu(*p->gameManager)); },
        [p] {
            p->screens.push_back(ShellContent::BuildPausePanel(*p->gameManager));
            p->screens.push_back(ShellContent::BuildConfirmPopup());
            p->screens.push_back(ReplayContent::BuildList());
        },
        [p] {
            p->screens.insert(p->screens.end(),
                              {p->settings, p->welcome, ShellContent::BuildLegalPanel(),
                               ShellContent::BuildStatisticsPanel(), p->hidden, p->services.ratePopup,
                               p->services.reminderPopup, p->log, ShellContent::BuildStatusPanel()});
        },
        [p] {
            p->screens.insert(p->screens.end(),
                              {ShellContent::BuildVfxLayer(), p->dailyLayer, p->ads.banner, p->ads.screen});
        },
        [p] {
            p->managers->SetActive(true);
            for (GameObject* part : p->screens)
                if (part) part->SetActive(true);
        },
    };
}

void BuildMainScene() {
    for (auto& step : MainSceneSteps()) step();
}
