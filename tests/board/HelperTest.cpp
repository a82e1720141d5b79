/*
 * These tests cover number shortening, colour shifts in HSV and the online check. The online check
 * asks an override first, then an environment variable, then a probe that runs in the background,
 * and it returns the last known answer without waiting. Its settings are shared by the whole
 * process, so the fixture resets them after each test. Tests that need the probe's result
 * therefore poll until the expected answer appears.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <future>
#include <thread>

#include "board/Helper.h"

TEST(Helper, FormatNumber) {
    // Numbers up to 8192 are written in full. Above that they are divided by the largest fitting
    // power of 1000 and cut, not rounded: 9999 becomes 9K and 999999 stays 999K. Negative numbers
    // are never shortened, which also avoids negating LLONG_MIN, a value with no positive
    // counterpart.
    struct Case {
        long long number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-1, "-1"},
        {8192, "8192"},
        {8193, "8K"},
        {9999, "9K"},
        {16384, "16K"},
        {99999, "99K"},
        {100000, "100K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1048576, "1M"},
        {123456789, "123M"},
        {2147483648LL, "2B"},
        {1099511627776LL, "1tri"},
        {999999999999999LL, "999tri"},
        {1000000000000000LL, "1qua"},
        {LLONG_MAX, "9qui"},
        {-50000, "-50000"},
        {LLONG_MIN, "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::FormatNumber(c.number), c.text) << c.number;
}

TEST(Helper, ScalesCoverEveryThirdPowerUpTo306) {
    const auto& scales = Helper::Scales();
    // Keys 0, 3, 6 and so on up to 306 make 306 / 3 + 1 = 103 entries.
    ASSERT_EQ(scales.size(), 103u);
    int expectedKey = 0;
    for (const auto& [key, suffix] : scales) {
        EXPECT_EQ(key, expectedKey);
        // Only the key for plain numbers has no suffix.
        EXPECT_EQ(suffix.empty(), key == 0) << key;
        expectedKey += 3;
    }
    EXPECT_EQ(scales.at(27), "oct");
    EXPECT_EQ(scales.at(30), "nonillion");
    EXPECT_EQ(scales.at(63), "vigintillion");
    EXPECT_EQ(scales.at(153), "quinquagintillion");
    EXPECT_EQ(scales.at(303), "centillion");
    EXPECT_EQ(scales.at(306), "uncentillion");
}

namespace {
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    // Alpha is set and not computed, so it is compared exactly.
    EXPECT_EQ(actual.a, expected.a);
}
}  // namespace

TEST(Helper, ChangeHSVColorWithoutDeltasKeepsTheColourAndSetsFullAlpha) {
    // Includes grey and black, which have no hue of their own and must still come back unchanged.
    for (Color c : {Color(0.2f, 0.4f, 0.9f, 0.3f), Color(1, 0.5f, 0, 0), Color(0.3f, 0.8f, 0.1f),
                    Color(0.6f, 0.1f, 0.5f), Color(0.5f, 0.5f, 0.5f), Color(0, 0, 0)})
        ExpectColor(Helper::ChangeHSVColor(c, 0, 0, 0), c.WithAlpha(1));
}

TEST(Helper, ChangeHSVColorShiftsAndClamps) {
    const Color red(1, 0, 0);
    // Red has hue 0, full saturation and full value. A third of the hue circle further is green,
    // no saturation leaves white, and a value of 1 - 0.75 gives a quarter-bright red.
    ExpectColor(Helper::ChangeHSVColor(red, 1.f / 3, 0, 0), Color(0, 1, 0));
    ExpectColor(Helper::ChangeHSVColor(red, 0, -1, 0), Color(1, 1, 1));
    ExpectColor(Helper::ChangeHSVColor(red, 0, 0, -0.75f), Color(0.25f, 0, 0));
    ExpectColor(Helper::ChangeHSVColor(Color(0.2f, 0, 0), 0, 0, 5), red);
    // Hue 0.9 plus 0.5 stops at hue 1 (red again) instead of wrapping round to 0.4 (green).
    const Color magentaRed(1, 0, 0.6f);
    // The starting hue comes from (0 - 0.6) / 6 = -0.1, which is 0.9 on the circle.
    ExpectColor(Helper::ChangeHSVColor(magentaRed, 0.5f, 0, 0), red);
    // Below 0 it stops at hue 0 too.
    ExpectColor(Helper::ChangeHSVColor(Color(0, 1, 0), -2, 0, 0), red);
}

// Connectivity: each test leaves the query as it found it.
class Connectivity : public ::testing::Test {
  protected:
    void TearDown() override {
        unsetenv("BRIXORA_ONLINE");
        Helper::SetConnectivityOverride(std::nullopt);
        Helper::SetConnectivityProbe(nullptr);
    }
    // Polls for up to about five seconds, as an answer only changes once a background probe has
    // finished.
    static bool WaitFor(bool expected) {
        for (int i = 0; i < 500; ++i) {
            if (Helper::IsInternetConnected() == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(Connectivity, OverrideWinsOverEnvironmentWhichWinsOverTheProbe) {
    std::atomic<int> probes = 0;
    // Counts its calls and reports online, so the check for 0 below proves that an override or a
    // valid variable keeps the probe from running.
    Helper::SetConnectivityProbe([&] { return ++probes, true; });
    setenv("BRIXORA_ONLINE", "0", 1);
    EXPECT_FALSE(Helper::IsInternetConnected());
    setenv("BRIXORA_ONLINE", "1", 1);
    EXPECT_TRUE(Helper::IsInternetConnected());
    Helper::SetConnectivityOverride(false);
    EXPECT_FALSE(Helper::IsInternetConnected());
    Helper::SetConnectivityOverride(true);
    setenv("BRIXORA_ONLINE", "0", 1);
    EXPECT_TRUE(Helper::IsInternetConnected());
    EXPECT_EQ(probes, 0);

    Helper::SetConnectivityOverride(std::nullopt);
    setenv("BRIXORA_ONLINE", "maybe", 1);  // not a setting: the probe answers
    // The first queries may still say offline while the probe runs, hence the wait.
    EXPECT_TRUE(WaitFor(true));
}

TEST_F(Connectivity, QueryAnswersWhileTheProbeIsStillRunning) {
    // Holds the probe back until the test releases it, which makes "still running" certain and not
    // a matter of timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> timedOut = false;
    std::atomic<int> probes = 0;
    Helper::SetConnectivityProbe([&] {
        ++probes;
        // The limit keeps a broken query from hanging the test for ever; it would show up as
        // timedOut instead.
        timedOut = released.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
        return true;
    });
    // Had the query waited for the probe, it would only return after the probe gave up.
    EXPECT_FALSE(Helper::IsInternetConnected());
    EXPECT_FALSE(Helper::IsInternetConnected());
    EXPECT_FALSE(timedOut);
    release.set_value();
    EXPECT_TRUE(WaitFor(true));
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(probes, 1);  // one probe at a time, and not again within the interval
}

TEST_F(Connectivity, AnswerIsRefreshedAfterTheInterval) {
    std::atomic<bool> online = true;
    // An interval of 0 makes each answer stale at once, so later queries can start a new probe.
    // With a long interval the change to offline would go unseen.
    Helper::SetConnectivityProbe([&] { return online.load(); }, std::chrono::milliseconds(0));
    EXPECT_TRUE(WaitFor(true));
    online = false;
    EXPECT_TRUE(WaitFor(false));
}

TEST_F(Connectivity, FailingProbeCountsAsOffline) {
    // The exception must be caught around the probe: one that escapes a thread's function ends the
    // whole program.
    Helper::SetConnectivityProbe([]() -> bool { throw std::runtime_error("no network stack"); },
                                 std::chrono::milliseconds(0));
    // Twenty queries over about 100 ms leave time for the probe to fail and be started again.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(Helper::IsInternetConnected());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The real probe may or may not reach the network here. The program must still end cleanly while
// it is connecting (no fixture: nothing stops the probe before exit).
TEST(ConnectivityExit, RealProbeDoesNotHoldUpTheExit) {
    // No answer is checked, since it depends on the network. The first query starts the real probe
    // and the second may find it still connecting.
    Helper::IsInternetConnected();
    Helper::IsInternetConnected();
}
