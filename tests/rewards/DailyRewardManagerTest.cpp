/*
 * Drives the daily reward manager through claims, waits, clock changes and restarts, using a
 * hand-set clock and a fake advertisement platform. A claim hands its amount to the status panel
 * and the balance is read after that panel has been closed, while the day counter and the stored
 * start of the wait move on separately. Two kinds of time are kept apart: Seconds runs the
 * engine's frames, and `now` is the wall clock the 24-hour wait is measured against. The badge
 * test at the end joins the two, because it measures how punctually the sleeping loop wakes.
 */
#include <gtest/gtest.h>

#include "rewards/OpenRewardButtonUI.h"
#include "rewards/RewardsFixture.h"

using DailyRewards::TimeMethods;

namespace {
class DailyRewardManagerTest : public RewardsTest {
  protected:
    // A plain claim of the due reward, its panel closed: what it paid.
    int ClaimPlainly(Manager* m) {
        // The first 0.6 s outlasts the half second after which the day moves on; the second leaves
        // time for the diamonds to arrive once the panel is closed. `now` stays put throughout, so
        // a caller that adds exactly 24 hours afterwards lands on the end of the wait.
        const int before = Diamonds();
        m->Claim(false);
        Seconds(0.6f);
        CloseStatus();
        Seconds(0.6f);
        return Diamonds() - before;
    }
};

TEST_F(DailyRewardManagerTest, OnFirstLaunchDayOneIsDueAtOnceThenTheWaitStarts) {
    Manager* m = Build(Week(false));
    EXPECT_TRUE(m->TimeExpired());
    EXPECT_EQ(m->GetRemainingTime(), "00:00:00");
    EXPECT_EQ(m->GetCurrentDay(), 1);
    EXPECT_EQ(Prefs::GetInt(Manager::currentDay_KEY), 1);
    EXPECT_EQ(ClaimPlainly(m), 10);
    EXPECT_FALSE(m->TimeExpired());
    EXPECT_EQ(m->GetCurrentDay(), 2);
    // The fraction is cut, not rounded: 300 ms into the wait 23:59:59.7 remains and reads
    // 23:59:59, and one second later 23:59:58.7 reads 23:59:58.
    now += std::chrono::milliseconds(300);
    EXPECT_EQ(m->GetRemainingTime(), "23:59:59");
    now += std::chrono::seconds(1);
    EXPECT_EQ(m->GetRemainingTime(), "23:59:58");
    // The preferences hold the day and the moment the wait started.
    EXPECT_EQ(Prefs::GetInt(Manager::currentDay_KEY), 2);
    auto stored = TimeMethods::FromText(Prefs::GetString(Manager::savedTime_KEY));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, m->lastTimeReceivedReward);
}

// Checks at 0, 0.3 and 0.6 s bracket the half second. Two presses within it must advance the
// calendar by one day, not two, and a press after it must leave the pending amount at 10 instead
// of replacing it with day two's 20.
TEST_F(DailyRewardManagerTest, ThePlainClaimGoesThroughTheStatusPanelAndTheDayMovesHalfASecondLater) {
    Manager* m = Build(Week(false));
    m->Claim(false);
    EXPECT_EQ(Status()->PendingReward(), 10);
    EXPECT_EQ(m->GetCurrentDay(), 1);
    m->Claim(false);  // a second press before the day moves on
    Seconds(0.3f);
    EXPECT_EQ(m->GetCurrentDay(), 1);
    Seconds(0.3f);
    EXPECT_EQ(m->GetCurrentDay(), 2);
    EXPECT_EQ(Status()->PendingReward(), 10);
    m->Claim(false);  // not due any more
    EXPECT_EQ(Status()->PendingReward(), 10);
}

TEST_F(DailyRewardManagerTest, SevenDaysThenDayOneAgainOrTheLastDayForEver) {
    // Both passes share one fixture, so the engine and the preferences are cleared first;
    // otherwise the second calendar would start from the day the first one stored.
    for (bool reset : {true, false}) {
        Engine::ResetAll();
        Prefs::DeleteAll();
        Manager* m = Build(Week(reset));
        std::vector<int> paid;
        for (int i = 0; i < 9; ++i) {
            paid.push_back(ClaimPlainly(m));
            now += std::chrono::hours(24);
        }
        // Nine claims run two past the seven-day week. With the reset, claims eight and nine pay
        // 10 and 20 again; without it, day seven's 100 repeats.
        const std::vector<int> expected = reset ? std::vector<int>{10, 20, 30, 40, 50, 60, 100, 10, 20}
                                                : std::vector<int>{10, 20, 30, 40, 50, 60, 100, 100, 100};
        EXPECT_EQ(paid, expected) << "resetAtEnd " << reset;
    }
}

TEST_F(DailyRewardManagerTest, TheClockMovedForwardMakesTheRewardDueEarly) {
    Manager* m = Build(Week(false));
    ClaimPlainly(m);
    now += std::chrono::hours(23);
    EXPECT_FALSE(m->TimeExpired());
    EXPECT_EQ(m->GetRemainingTime(), "01:00:00");
    now += std::chrono::hours(1);
    EXPECT_TRUE(m->TimeExpired());
}

TEST_F(DailyRewardManagerTest, TheClockSetBackNeverShowsMoreThanOneWaitAndItCountsDown) {
    Manager* m = Build(Week(false));
    ClaimPlainly(m);
    // Measured from the stored moment, 77 hours back would leave 24 + 77 = 101 hours to wait. The
    // manager instead takes the set-back time as the new start of the wait, which gives 24:00:00.
    // No frame runs between the checks, so asking for the state is enough to trigger this.
    now -= std::chrono::hours(24 * 3 + 5);  // three days and five hours back
    EXPECT_FALSE(m->TimeExpired());
    EXPECT_EQ(m->GetRemainingTime(), "24:00:00");
    now += std::chrono::hours(1);
    EXPECT_EQ(m->GetRemainingTime(), "23:00:00");
    // Stored as well, so the next launch counts on from there.
    EXPECT_EQ(TimeMethods::FromText(Prefs::GetString(Manager::savedTime_KEY)),
              TimeMethods::ToTicks(now - std::chrono::hours(1)));
    // One hour has already passed since the new start, so 23 more complete the 24, although the
    // clock still reads earlier than it did at the claim.
    now += std::chrono::hours(23);
    EXPECT_TRUE(m->TimeExpired());
}

TEST_F(DailyRewardManagerTest, TheStoredDayAndMomentCarryOverToTheNextLaunch) {
    Manager* m = Build(Week(false));
    ClaimPlainly(m);
    now += std::chrono::hours(3);
    // Dropping the engine and loading the preferences from the folder again stands for a restart:
    // day 2 and the 21 hours left have to come from what was stored, not from the old manager.
    Engine::ResetAll();
    Prefs::Load(dir.path.string());
    m = Build(Week(false));
    EXPECT_EQ(m->GetCurrentDay(), 2);
    EXPECT_FALSE(m->TimeExpired());
    EXPECT_EQ(m->GetRemainingTime(), "21:00:00");
}

TEST_F(DailyRewardManagerTest, AnUnreadableStoredMomentCountsAsMissing) {
    // Stored before Build so that the manager meets the bad text as it starts. The reward is then
    // due at once, as on a first launch.
    Prefs::SetString(Manager::savedTime_KEY, "yesterday");
    Manager* m = Build(Week(false));
    EXPECT_TRUE(m->TimeExpired());
    EXPECT_TRUE(TimeMethods::HasTime(Manager::savedTime_KEY));
}

TEST_F(DailyRewardManagerTest, WithoutItsSettingsNoRewardIsEverDue) {
    Log::Capture capture;
    ShellContent::BuildStatusPanel()->SetActive(true);
    GameObject* go = GameObject::Create("DailyRewardManager");
    // The object stays inactive while its fields are set, so the component starts with the missing
    // settings path already in place. The log capture is opened earlier still, to catch the
    // warning given at start.
    go->SetActive(false);
    auto* m = go->AddComponent<Manager>();
    m->debug = false;
    m->settingsPath = "NoSuchCalendar";
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Daily Rewards is not setup..."));
    EXPECT_FALSE(m->TimeExpired());
    m->Claim(false);
    EXPECT_EQ(Status()->PendingReward(), 0);
}

// An advertisement is ready, so the missing connection is the one thing that stops the claim. The
// day must stay at 1 and the reward due, letting the player try again.
TEST_F(DailyRewardManagerTest, TheAdvertisementClaimWithoutAConnectionSaysSoAndKeepsTheDay) {
    Manager* m = Build(Week(false), true);
    MakeAdReady();
    Helper::SetConnectivityOverride(false);
    m->Claim(true);
    Seconds(1);
    EXPECT_TRUE(StatusShows("NetworkErrorContent"));
    EXPECT_EQ(m->GetCurrentDay(), 1);
    EXPECT_TRUE(m->TimeExpired());
    EXPECT_TRUE(platform.rewarded.shows.empty());
}

TEST_F(DailyRewardManagerTest, TheAdvertisementClaimMovesTheDayFirstAndPaysDoubleOrTheBase) {
    for (bool watched : {true, false}) {
        Engine::ResetAll();
        Prefs::DeleteAll();
        // Forgets the shows of the previous pass, so that the count of one below belongs to this
        // pass alone.
        platform.rewarded = {};
        Manager* m = Build(Week(false), true);
        MakeAdReady();
        now += std::chrono::hours(1);
        m->Claim(true);
        Seconds(0.25f);
        EXPECT_EQ(m->GetCurrentDay(), 2);  // before the advertisement
        EXPECT_TRUE(StatusShows("LoadingContent"));
        EXPECT_TRUE(platform.rewarded.shows.empty());
        Seconds(0.5f);
        ASSERT_EQ(platform.rewarded.shows.size(), 1u);
        EXPECT_EQ(AdsManager::Instance()->selectedRewardedAdsType, RewardedAdsType::DailyReward);
        const int before = Diamonds();
        platform.rewarded.Watch(watched);
        Seconds(0.1f);
        CloseStatus();
        Seconds(0.6f);
        // The amount is fixed before the day moves. The calendar already stands at day 2, worth
        // 20, yet an unwatched advertisement pays day one's 10; a watched one pays 2 x 10 = 20.
        EXPECT_EQ(Diamonds() - before, watched ? 20 : 10) << watched;
    }
}

TEST_F(DailyRewardManagerTest, AnAdvertisementThatFailsToShowAfterTheDayMovedStillPaysTheBase) {
    Manager* m = Build(Week(false), true);
    MakeAdReady();
    m->Claim(true);
    Seconds(0.8f);
    ASSERT_EQ(platform.rewarded.shows.size(), 1u);
    const int before = Diamonds();
    // The failure arrives when the day has already moved to 2. That move is not taken back, so the
    // player is paid the base 10 and does not lose the day.
    platform.rewarded.OnOpenFailed.Invoke("expired");
    Seconds(0.1f);
    CloseStatus();
    Seconds(0.6f);
    EXPECT_EQ(m->GetCurrentDay(), 2);
    EXPECT_EQ(Diamonds() - before, 10);
}

TEST_F(DailyRewardManagerTest, ResetStoresDayZeroWhichPaysDayOne) {
    Manager* m = Build(Week(false));
    ClaimPlainly(m);
    m->Reset();
    EXPECT_FALSE(Prefs::HasKey(Manager::savedTime_KEY));
    // The default of -1 tells a stored zero from a missing key. Reset also clears `initialized`,
    // so Initialize has to run again before the manager answers as due; day 0 then pays the same
    // 10 as day 1.
    EXPECT_EQ(Prefs::GetInt(Manager::currentDay_KEY, -1), 0);
    EXPECT_FALSE(m->initialized);
    m->Initialize(Week(false));
    EXPECT_TRUE(m->TimeExpired());
    EXPECT_EQ(m->GetCurrentDay(), 0);
    EXPECT_EQ(m->GetRewardAmount(), 10);
}
}  // namespace

namespace {
// The menu's badge follows the claim at once and the end of the wait on time, while the loop only
// wakes when the button's timer says so.
TEST_F(DailyRewardManagerTest, TheBadgeFollowsTheClaimAndTheEndOfTheWaitOnTime) {
    auto week = Week(false);
    // A two-minute wait is short enough to run through the engine loop from claim to badge.
    week.hours = 0;
    week.minutes = 2;
    Manager* m = Build(week);
    GameObject* button = GameObject::Create("DailyRewardButton");
    GameObject* badge = GameObject::Create("Badge", button);
    auto* ui = button->AddComponent<OpenRewardButtonUI>();
    ui->dailyRewardNotificationGO = Ref<GameObject>(badge);
    Frames(1);
    EXPECT_TRUE(badge->activeSelf()) << "day one is due at once";
    // From here the wall clock runs with the loop's real time, as it does in a player's hands.
    const Clock::TimePoint start = now;
    const double t0 = Time::realtimeSinceStartup;
    Clock::SetOverride([&] {
        return start + std::chrono::duration_cast<Clock::TimePoint::duration>(
                           std::chrono::duration<double>(Time::realtimeSinceStartup - t0));
    });
    m->Claim(false);
    Seconds(0.6f);
    EXPECT_FALSE(badge->activeSelf()) << "still shown 0.1 s after the day moved on";
    CloseStatus();
    Seconds(1);
    // Run as the window loop does: sleep to the next timer, tick, and so on, for the rest of the wait.
    const double dueAt =
        Time::realtimeSinceStartup + double(m->RemainingTicks()) / TimeMethods::kTicksPerSecond;
    double shownAt = -1;
    int wakes = 0;
    Engine& e = Engine::Instance();
    while (Time::realtimeSinceStartup < dueAt + 1 && shownAt < 0) {
        // A positive answer is slept through in one tick, capped at 30 s; zero or less means a
        // frame is wanted now, so 1/60 s passes. The loop ends when the badge shows or one second
        // after the due moment, and `shownAt` stays -1 if it never did.
        const double due = e.SecondsUntilNextFrame();
        const float step = due > 0 ? float(std::min(due, 30.0)) : 1.f / 60;
        e.Tick(step, due > 0 ? step : 0);
        ++wakes;
        if (badge->activeSelf()) shownAt = Time::realtimeSinceStartup;
    }
    ASSERT_GE(shownAt, 0) << "the badge never came back";
    EXPECT_LE(shownAt - dueAt, OpenRewardButtonUI::kRefresh);
    // Ticking at 60 frames a second would take roughly 7000 wakes for the same wait, so a button
    // that keeps the loop awake exceeds this limit at once.
    EXPECT_LE(wakes, 40) << "the loop woke too often over a two-minute wait";
}
}  // namespace
