/*
 * Runs the rewards through the built main scene: the menu's watch button and badge, the daily
 * popup and the remote interval of the ad manager. Tests find objects by the end of their path,
 * press them with taps or keys, and let engine time pass with Seconds before looking again. Delays
 * are often checked from both sides, once just before the expected moment and once just after. The
 * wall clock behind the countdown is moved separately through `now`.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "rewards/DailyRewardPopup.h"
#include "rewards/DayUI.h"
#include "rewards/OpenRewardButtonUI.h"
#include "rewards/RewardsFixture.h"
#include "services/RemoteConfigLoader.h"
#include "services/RemoteSettingsResponse.h"
#include "services/RewardedAdsPresetSO.h"
#include "shell/GameManager.h"

namespace {
// The main scene as the app builds it, over the fake ad platform.
class RewardScreensTest : public RewardsTest {
  protected:
    // The count of earlier openings decides when the daily popup opens by itself: with 0 it holds
    // back for two minutes of play, with 1 it comes a second after the menu. Both values are
    // stored before the scene is built, so that it starts with them.
    GameManager* BuildMain(int openingsBefore = 0) {
        Prefs::SetInt("TOS_Privacy_Brixora", 1);
        PlayerProgress::Current().SetGameOpenCount(openingsBefore);
        BuildMainScene();
        Frames(1);
        return GameManager::Instance();
    }
    static GameObject* Find(const std::string& suffix) { return Engine::Instance().FindByPathSuffix(suffix); }
    // The lookup passes over hidden objects, so a null means hidden or absent alike. Popup asks
    // with false instead, which also finds the popup while it is closed.
    static bool Shown(const std::string& suffix) { return Find(suffix) != nullptr; }
    static DailyRewards::DailyRewardPopup* Popup() {
        GameObject* go = Engine::Instance().FindByPathSuffix("DailyRewardPopup", false);
        return go ? go->GetComponent<DailyRewards::DailyRewardPopup>() : nullptr;
    }
    static void Click(const std::string& suffix) {
        GameObject* go = Find(suffix);
        ASSERT_NE(go, nullptr) << suffix;
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre, which is then
        // converted to pixels for the tap. A failed ASSERT above leaves this helper but not the
        // calling test.
        const auto c = go->transform().WorldCorners();
        Tap(Engine::Instance().WorldToPixel().Apply((c[0] + c[2]) * 0.5f));
    }
};

TEST_F(RewardScreensTest, TheWatchButtonAppearsWithinTwoSecondsOfALoadAndPaysThePreset) {
    BuildMain(1);
    Seconds(1.2f);
    // With one earlier opening the popup is up by 1.2 s, and it has to be closed before the menu's
    // own button can be pressed.
    Key(KeyCode::Escape);  // the daily popup that opened by itself
    EXPECT_FALSE(Shown("MenuWatchAdsButton/Content"));
    MakeAdReady();
    Seconds(2.05f);
    ASSERT_TRUE(Shown("MenuWatchAdsButton/Content"));
    EXPECT_EQ(Find("MenuWatchAdsButton/Content/Tag/Amount")->GetComponent<Text>()->text,
              "+" + std::to_string(RewardedAdsPresetSO::Get().diamonsReward));
    const int before = Diamonds();
    Click("MenuWatchAdsButton");
    EXPECT_TRUE(StatusShows("LoadingContent"));
    // No show at 0.9 s and one at 1.1 s places the advertisement about a second after the press,
    // with the loading panel up in between.
    Seconds(0.9f);
    EXPECT_TRUE(platform.rewarded.shows.empty());
    Seconds(0.2f);
    ASSERT_EQ(platform.rewarded.shows.size(), 1u);
    platform.rewarded.Watch(true);
    Seconds(0.2f);
    CloseStatus();
    Seconds(2.5f);  // the diamond effect credits them
    EXPECT_EQ(Diamonds() - before, RewardedAdsPresetSO::Get().diamonsReward);
    EXPECT_FALSE(Shown("MenuWatchAdsButton/Content"));  // used, and none loaded yet
}

TEST_F(RewardScreensTest, TheBadgeFollowsTheCalendarWithinAThirdOfASecond) {
    BuildMain(1);
    // Short enough that the popup has not yet opened by itself, which happens after about a
    // second; the click below is what opens it.
    Seconds(0.35f);
    EXPECT_TRUE(Shown("DailyRewardButton/Badge"));
    Click("DailyRewardButton");
    Seconds(0.2f);
    ASSERT_TRUE(Popup()->IsShown());
    Click("NormalClaimButton");
    // Half a second until the day moves on, then up to a third of a second until the badge
    // follows.
    Seconds(0.5f + 0.35f);
    EXPECT_FALSE(Shown("DailyRewardButton/Badge"));
    CloseStatus();
    // The clock set a day forward: the button's next look finds it, a few seconds on at most (the
    // wait ending as the clock runs is looked at on time, DailyRewardManagerTest).
    now += std::chrono::hours(24);
    Seconds(OpenRewardButtonUI::kLongestWait + 0.05f, 0.05f);
    EXPECT_TRUE(Shown("DailyRewardButton/Badge"));
}

TEST_F(RewardScreensTest, InTheFirstRunThePopupWaitsForTwoMinutesOfPlay) {
    GameManager* game = BuildMain(0);
    // Past the one second that would be enough on a later opening, so a closed popup here shows
    // that the first run is treated differently.
    Seconds(1.5f);
    EXPECT_FALSE(Popup()->IsShown());
    Seconds(120);
    // Two minutes of play do not open the popup on their own; it takes a return to the menu, and
    // then the usual second, bracketed by the checks at 0.9 and 1.1 s.
    game->ShowMainMenu();
    Seconds(0.9f);
    EXPECT_FALSE(Popup()->IsShown());
    Seconds(0.2f);
    EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(RewardScreensTest, FromTheSecondOpeningThePopupOpensOneSecondAfterTheMenu) {
    BuildMain(1);
    Seconds(0.9f);
    EXPECT_FALSE(Popup()->IsShown());
    Seconds(0.2f);
    EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(RewardScreensTest, ThePopupShowsTheClaimsWhileDueAndTheCountdownAfterwards) {
    BuildMain(1);
    Seconds(1.2f);
    DailyRewards::DailyRewardPopup* popup = Popup();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(Shown("NormalClaimButton"));
    EXPECT_FALSE(Shown("AdsClaimButton"));  // no advertisement yet
    EXPECT_FALSE(Shown("DailyRewardPopup/Content/Frame/NextRewardIn"));
    EXPECT_TRUE(popup->dayUIs[0]->currentDayMarker->activeSelf());
    MakeAdReady();
    // The popup is already open when the advertisement becomes ready, so it has to notice the
    // change itself and add the second button within 0.15 s.
    Seconds(0.15f);
    ASSERT_TRUE(Shown("AdsClaimButton"));
    EXPECT_EQ(Find("AdsClaimButton/Label")->GetComponent<Text>()->text, "X2");

    Key(KeyCode::Enter);  // the plain claim has the keys' focus
    Seconds(0.6f);
    CloseStatus();
    // Leaves 23:59:59.7 of the wait, shown with the fraction cut as 23:59:59.
    now += std::chrono::milliseconds(300);
    Seconds(0.15f);
    EXPECT_FALSE(Shown("NormalClaimButton"));
    EXPECT_FALSE(Shown("AdsClaimButton"));
    GameObject* countdown = Find("DailyRewardPopup/Content/Frame/NextRewardIn");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Text>()->text, "23:59:59");
    // Index 0 is day one: once claimed, its check mark replaces the diamond, and the current-day
    // marker moves on to index 1 without reaching index 2.
    EXPECT_TRUE(popup->dayUIs[0]->checkMarkGO->activeSelf());
    EXPECT_FALSE(popup->dayUIs[0]->diamonGO->activeSelf());
    EXPECT_TRUE(popup->dayUIs[1]->currentDayMarker->activeSelf());
    EXPECT_FALSE(popup->dayUIs[2]->currentDayMarker->activeSelf());
    // 61 minutes off 23:59:59.7 leave 22:58:59.7, so the open popup must change to 22:58:59 by
    // itself.
    now += std::chrono::minutes(61);
    Seconds(0.15f);
    EXPECT_EQ(countdown->GetComponent<Text>()->text, "22:58:59");
    Key(KeyCode::Escape);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(RewardScreensTest, TheKeysChooseTheAdvertisementClaim) {
    BuildMain(1);
    MakeAdReady();
    Seconds(1.2f);
    ASSERT_TRUE(Popup()->IsShown());
    Key(KeyCode::Down);  // the first key shows the focus on the plain claim
    Key(KeyCode::Down);
    Key(KeyCode::Enter);
    Seconds(0.8f);
    // A plain claim shows no advertisement, so one show proves that the second Down moved the
    // focus and that Enter pressed the other button.
    EXPECT_EQ(platform.rewarded.shows.size(), 1u);
}

TEST_F(RewardScreensTest, TheDevelopersDeleteRestartsTheLiveCalendar) {
    GameManager* game = BuildMain(1);
    Seconds(1.2f);
    Click("NormalClaimButton");
    Seconds(0.6f);
    CloseStatus();
    ASSERT_FALSE(Manager::Instance()->TimeExpired());
    // Works on the running manager, with no rebuild of the scene: the reward is due again at once,
    // at the first day's amount, and the badge returns at the button's next look.
    game->DeleteDailyRewardData();
    EXPECT_TRUE(Manager::Instance()->TimeExpired());
    EXPECT_EQ(Manager::Instance()->GetRewardAmount(), Manager::Instance()->allDays[0].rewardValue);
    Seconds(0.35f);
    EXPECT_TRUE(Shown("DailyRewardButton/Badge"));
}
}  // namespace

namespace {
// The remote interval reaches the ad manager of the main scene, limited the same way.
TEST_F(RewardScreensTest, TheRemoteIntervalReachesTheAdManager) {
    BuildMain(1);
    GameObject* go = Engine::Instance().FindByPathSuffix("RemoteConfigLoader", false);
    ASSERT_NE(go, nullptr);
    auto* loader = go->GetComponent<RemoteConfigLoader>();
    // Each pair is the value sent and the value kept: 300 passes unchanged, 30 is raised to 120
    // and 20000 is lowered to 9999. The response is handed straight to the loader, so no network
    // takes part.
    for (auto [remote, kept] : {std::pair{300, 300}, {30, 120}, {20000, 9999}}) {
        RemoteSettingsResponse response;
        response.fromRemote = true;
        response.values[RemoteConfigLoader::kIntervalKey] = remote;
        loader->ApplyRemoteSettings(response);
        EXPECT_EQ(AdsManager::Instance()->timeIntervalShowInterstitialAds, kept) << remote;
    }
}
}  // namespace
