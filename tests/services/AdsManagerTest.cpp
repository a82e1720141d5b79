/*
 * Runs the ad manager against a fake platform that records loads, shows and banners: first its
 * rules for privacy, interval and payout, then whole runs on a stepped clock. Build creates the
 * manager, platform.Answer delivers the result of the start, and about twenty seconds must pass
 * before the ads are requested, app-open ones excepted. Tests then fire the platform's own events
 * and read its counters and the manager's last payout. A payout reaches the diamond balance
 * through the status panel, so a test that expects one must press OK and let time pass first.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "services/AdsFixture.h"
#include "services/RewardedAdsPresetSO.h"
#include "shell/GameManager.h"

namespace {
// The ages sit on both sides of the switches: coppa holds at 12 and is gone at 15, and from 15 to
// 16 ccpa gives way to gdpr. An upper coppa limit of 13, 14 or 15 would pass equally.
TEST(AdsManagerRules, PrivacyFlagsFollowTheStatedAge) {
    struct Case {
        int age;
        bool coppa, gdpr, ccpa;
    };
    for (Case c : {Case{12, true, false, true}, Case{15, false, false, true}, Case{16, false, true, false},
                   Case{18, false, true, false}}) {
        const auto flags = AdsManager::PrivacyFor(c.age);
        EXPECT_EQ(flags.coppa, c.coppa) << c.age;
        EXPECT_EQ(flags.gdpr, c.gdpr) << c.age;
        EXPECT_EQ(flags.ccpa, c.ccpa) << c.age;
    }
}

// Values are held to 120..9999 seconds: 30 and 0 rise to 120, 121 passes unchanged, and 20000
// drops to 9999.
TEST(AdsManagerRules, TheInterstitialIntervalStaysWithinItsLimits) {
    // A remote value that is missing reads as 0.
    for (auto [given, kept] :
         {std::pair{30, 120}, {0, 120}, {120, 120}, {121, 121}, {9999, 9999}, {20000, 9999}}) {
        AdsManager ads;
        ads.SetTimeIntervalShowInterstitialAds(given);
        EXPECT_EQ(ads.timeIntervalShowInterstitialAds, kept) << given;
    }
}

// The types differ in what an unearned advertisement leaves: Normal falls to 0, while UnlockBlock
// and DailyReward keep the base 30, and earning lifts it to 30 * 2 = 60.
TEST(AdsManagerRules, PayoutTable) {
    struct Case {
        RewardedAdsType type;
        bool earned;
        int paid;
    };
    // 30 diamonds at stake, multiplier 2 (Normal ignores the multiplier).
    for (Case c :
         {Case{RewardedAdsType::Normal, true, 30}, Case{RewardedAdsType::Normal, false, 0},
          Case{RewardedAdsType::UnlockBlock, true, 60}, Case{RewardedAdsType::UnlockBlock, false, 30},
          Case{RewardedAdsType::DailyReward, true, 60}, Case{RewardedAdsType::DailyReward, false, 30}})
        EXPECT_EQ(AdsManager::Payout(c.type, 30, 2, c.earned), c.paid) << int(c.type) << c.earned;
}

class AdsManagerTest : public AdsTest {};

// The flags are checked without any Answer, so they must reach the platform as the manager starts;
// the age therefore has to be stored before Build.
TEST_F(AdsManagerTest, StartsThePlatformWithThePrivacyFlagsOfTheStoredAge) {
    Prefs::SetInt("userAge", 12);
    Build();
    EXPECT_EQ(platform.initializeCalls, 1);
    EXPECT_TRUE(platform.coppa);
    EXPECT_FALSE(platform.gdpr);
    EXPECT_TRUE(platform.ccpa);
}

// Gives the same flags as ages 16 and 18 in the rule test: gdpr alone.
TEST_F(AdsManagerTest, WithoutAStoredAgeTheAdultDefaultApplies) {
    Build();
    EXPECT_FALSE(platform.coppa);
    EXPECT_TRUE(platform.gdpr);
    EXPECT_FALSE(platform.ccpa);
}

TEST_F(AdsManagerTest, SetsEverythingUpTwentySecondsAfterASuccessfulStart) {
    AdsManager* ads = Build();
    platform.Answer(true);
    // 19.5 s falls just short of the delay and 19.5 + 0.7 = 20.2 s just past it; steps of a tenth
    // keep a single frame from leaping over the limit.
    Seconds(19.5f, 0.1f);
    EXPECT_TRUE(platform.banners.empty());
    EXPECT_EQ(platform.rewarded.loads, 0);
    Seconds(0.7f, 0.1f);
    ASSERT_EQ(platform.banners.size(), 1u);
    EXPECT_EQ(platform.banners[0]->size, BannerSize::Standard);
    EXPECT_EQ(platform.banners[0]->position, 34);  // bottom, horizontally centred
    EXPECT_EQ(platform.banners[0]->loads, 1);
    for (FakeFullScreenAd* ad : {&platform.interstitial, &platform.rewarded, &platform.rewardedInterstitial})
        EXPECT_EQ(ad->loads, 1);
    EXPECT_TRUE(platform.interstitial.retry);
    EXPECT_TRUE(platform.rewarded.retry);
    // A request alone does not count as ready; the platform has to finish the load.
    EXPECT_FALSE(ads->IsRewardedAdsLoaded());
    platform.rewarded.FinishLoad();
    EXPECT_TRUE(ads->IsRewardedAdsLoaded());
}

TEST_F(AdsManagerTest, AFailedStartLeavesTheRunWithoutAdvertisements) {
    AdsManager* ads = Build();
    platform.Answer(false);
    // Outlasts the twenty-second delay, so an untouched platform means the set-up was skipped and
    // is not merely pending.
    Seconds(25, 0.1f);
    EXPECT_TRUE(platform.banners.empty());
    EXPECT_EQ(platform.rewarded.loads + platform.interstitial.loads + platform.appOpen.loads, 0);
    platform.rewarded.loaded = true;  // even a platform that claims one
    EXPECT_FALSE(ads->IsRewardedAdsLoaded());
}

TEST_F(AdsManagerTest, AppOpenAdvertisementsOnlyFromTheSecondOpening) {
    {
        AdsManager* ads = Build(1);
        ads->showAdOpenAds = true;
        platform.Answer(true);
        Seconds(21, 0.1f);
        EXPECT_EQ(platform.appOpen.loads, 0);
        platform.appOpen.FinishLoad();  // not asked for: nothing listens
        EXPECT_TRUE(platform.appOpen.shows.empty());
    }
    Engine::ResetAll();
    FakeAdPlatform second;
    PlayerProgress::Current().SetGameOpenCount(2);
    GameObject* go = GameObject::Create("AdsManager");
    // Kept inactive until showAdOpenAds is set, so the manager finds the flag on when it starts;
    // Build would activate it first.
    go->SetActive(false);
    go->AddComponent<AdsManager>()->showAdOpenAds = true;
    go->SetActive(true);
    Frames(1);
    second.Answer(true);
    // No waiting here: the app-open load goes out as soon as the platform answers, and finishing
    // it shows the advertisement without a further call.
    EXPECT_EQ(second.appOpen.loads, 1);
    second.appOpen.FinishLoad();
    EXPECT_EQ(second.appOpen.shows.size(), 1u);
    second.appOpen.OnOpenFailed.Invoke("expired");
    EXPECT_EQ(second.appOpen.loads, 2);
}

// Asks at 60, 121 and 131 seconds. A refused request is dropped and not queued: after the one at
// 121 s the platform has a single show, not two.
TEST_F(AdsManagerTest, InterstitialsWaitForTheIntervalCountedFromTheStart) {
    AdsManager* ads = Build();
    platform.Answer(true);
    Seconds(60, 0.1f);
    ads->ShowInterstitialAds("");
    EXPECT_TRUE(platform.interstitial.shows.empty());
    Seconds(61, 0.1f);  // 121 s since the start
    ads->ShowInterstitialAds("");
    EXPECT_EQ(platform.interstitial.shows.size(), 1u);
    Seconds(10, 0.1f);  // not renewed by the one shown
    ads->ShowInterstitialAds("GameOver");
    ASSERT_EQ(platform.interstitial.shows.size(), 2u);
    EXPECT_EQ(platform.interstitial.shows[1], "GameOver");
    // Each closed (or failed) interstitial is followed by a new load.
    const int loads = platform.interstitial.loads;
    platform.interstitial.OnClosed.Invoke();
    platform.interstitial.OnOpenFailed.Invoke("not ready");
    EXPECT_EQ(platform.interstitial.loads, loads + 2);
}

TEST_F(AdsManagerTest, ARemoteIntervalMovesTheFirstInterstitial) {
    AdsManager* ads = Build();
    // Takes effect although the manager has already started: 200 s would satisfy the 120 s minimum
    // but not 300, while 200 + 101 = 301 s does. The platform never answers its start here, and
    // the interval runs regardless.
    ads->SetTimeIntervalShowInterstitialAds(300);
    Seconds(200, 0.1f);
    ads->ShowInterstitialAds("");
    EXPECT_TRUE(platform.interstitial.shows.empty());
    Seconds(101, 0.1f);
    ads->ShowInterstitialAds("");
    EXPECT_EQ(platform.interstitial.shows.size(), 1u);
}

TEST_F(AdsManagerTest, AWatchedNormalAdvertisementPaysThePresetThroughTheStatusPanel) {
    AdsManager* ads = BuildReady();
    const int before = Diamonds();
    int earned = 0, closed = 0;
    ads->RewardAds_EarnedEvent.Subscribe([&] { ++earned; });
    ads->RewardAds_ClosedEvent.Subscribe([&] { ++closed; });
    ads->rewardAmount = 999;  // a Normal advertisement takes the preset's amount
    ads->ShowRewardedAds();
    ASSERT_EQ(platform.rewarded.shows.size(), 1u);
    platform.rewarded.Watch(true);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    const int preset = RewardedAdsPresetSO::Get().diamonsReward;
    EXPECT_EQ(ads->diamonHaveJustRewarded(), preset);
    // The amount is only pending in the panel at this point; the balance is read after OK and a
    // further 0.7 s.
    EXPECT_EQ(StatusUI::Instance()->PendingReward(), preset);
    EXPECT_FALSE(ads->canEarnAdsReward);
    // One load came from the set-up, the other from closing the advertisement.
    EXPECT_EQ(platform.rewarded.loads, 2);  // the next one is on its way
    Seconds(0.2f);
    CloseStatusWithOk();
    Seconds(0.7f);
    EXPECT_EQ(Diamonds(), before + preset);
}

TEST_F(AdsManagerTest, ANormalAdvertisementClosedEarlyShowsTheNoRewardContent) {
    AdsManager* ads = BuildReady();
    const int before = Diamonds();
    ads->ShowRewardedAds();
    platform.rewarded.Watch(false);
    Seconds(0.2f);
    EXPECT_TRUE(StatusShown());
    EXPECT_NE(Engine::Instance().FindByPathSuffix("ContentHolder/FailRewardContent"), nullptr);
    CloseStatusWithOk();
    // Longer than the 0.7 s allowed for a payout in the test above, so an unchanged balance means
    // that nothing is still on its way.
    Seconds(1);
    EXPECT_EQ(Diamonds(), before);
}

TEST_F(AdsManagerTest, ADailyRewardAdvertisementPaysDoubleWhenWatchedAndTheBaseWhenClosedEarly) {
    AdsManager* ads = BuildReady();
    for (auto [watched, paid] : {std::pair{true, 60}, {false, 30}}) {
        // Both values are set again in each round, so the second payout does not lean on what the
        // first left behind.
        ads->rewardAmount = 30;
        ads->rewardMultiplier = 2;
        ads->ShowRewardedAds("", RewardedAdsType::DailyReward);
        platform.rewarded.loaded = true;
        platform.rewarded.Watch(watched);
        EXPECT_EQ(ads->diamonHaveJustRewarded(), paid) << watched;
    }
}

TEST_F(AdsManagerTest, ARewardedAdvertisementThatCannotOpenStillPaysTheBaseAndLoadsAgainLater) {
    AdsManager* ads = BuildReady();
    const int before = Diamonds();
    ads->rewardAmount = 40;
    ads->rewardMultiplier = 2;
    ads->ShowRewardedAds("", RewardedAdsType::DailyReward);
    const int loads = platform.rewarded.loads;
    platform.rewarded.OnOpenFailed.Invoke("expired");
    // Failing to open counts as not earned: the multiplier is left out and 40 is paid, not 80.
    EXPECT_EQ(ads->diamonHaveJustRewarded(), 40);
    Seconds(0.2f);
    CloseStatusWithOk();
    Seconds(0.7f);
    EXPECT_EQ(Diamonds(), before + 40);
    // By now 0.2 + 0.7 + 29 = 29.9 s have passed since the failure without a load; 1.2 s more
    // makes 31.1 s, so the retry falls at about thirty seconds.
    Seconds(29, 0.1f);
    EXPECT_EQ(platform.rewarded.loads, loads);
    Seconds(1.2f, 0.1f);
    EXPECT_EQ(platform.rewarded.loads, loads + 1);
}

TEST_F(AdsManagerTest, BannerRequestsOfTheBoardsChangeNothingAndHidingHidesTheMainBanner) {
    AdsManager* ads = BuildReady();
    for (BannerSize size : {BannerSize::Standard, BannerSize::Large, BannerSize::Adaptive})
        ads->ShowBannerAds(size);
    // Still the single banner made by the set-up, with its one load; the requested sizes create no
    // other.
    ASSERT_EQ(platform.banners.size(), 1u);
    EXPECT_EQ(platform.banners[0]->loads, 1);
    ads->HideAllBannerAds();
    EXPECT_TRUE(platform.banners[0]->hidden);
}
}  // namespace
