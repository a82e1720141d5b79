#include "content/AdsContent.h"
#include "content/Content.h"
#include "content/DailyRewardContent.h"
#include "content/ServicesContent.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "shell/KeyRouter.h"

// Every part is built asleep and woken in this order once its fields are set: the managers first
// (the session manager counts the opening before anything reads the progress), then the screens.
void BuildMainScene() {
    GameObject* managers = GameObject::Create("Managers");
    managers->SetActive(false);
    auto* gameManager = GameObject::Create("GameManager", managers)->AddComponent<GameManager>();
    ShellGames::ApplyTo(*gameManager);
    ShellContent::BuildAudioManager(managers);
    const AdsContent::Layers ads = AdsContent::BuildAdNetwork(managers);
    AdsContent::BuildAdsManager(managers);
    DailyRewards::DailyRewardPopup* dailyPopup = nullptr;
    GameObject* dailyLayer = DailyRewardContent::BuildPopup(dailyPopup);
    DailyRewardContent::BuildManager(managers, dailyPopup);
    GameObject::Create("KeyRouter", managers)->AddComponent<KeyRouter>();

    GameObject* settings = ShellContent::BuildSettingPopup(*gameManager);
    GameObject* welcome = ShellContent::BuildWelcomePopup();
    const ServicesContent::Screens services = ServicesContent::BuildServices(managers, welcome);
    ServicesContent::AddReminderSwitch(settings);
    // A player's run has no developer panels at all, so nothing can reach them.
    GameObject* hidden = nullptr;
    GameObject* log = nullptr;
    if (DeveloperMode::Enabled()) {
        hidden = ShellContent::BuildHiddenPopup();
        ServicesContent::AddReminderControls(hidden, *services.notifications);
        log = ShellContent::BuildMobileDebug();
    }

    GameObject* parts[] = {
        ShellContent::BuildMainMenu(*gameManager),
        ShellContent::BuildPausePanel(*gameManager),
        ShellContent::BuildConfirmPopup(),
        settings,
        welcome,
        ShellContent::BuildLegalPanel(),
        hidden,
        services.ratePopup,
        services.reminderPopup,
        log,
        ShellContent::BuildStatusPanel(),
        ShellContent::BuildVfxLayer(),
        dailyLayer,
        ads.banner,
        ads.screen,
    };
    managers->SetActive(true);
    for (GameObject* part : parts)
        if (part) part->SetActive(true);
}
