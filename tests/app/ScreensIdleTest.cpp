#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "board/Helper.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"

namespace {
class ScreensIdleTest : public EngineTest {
  protected:
    // The components that keep the frame loop awake, for the failure message.
    static std::string Awake() {
        std::string out;
        Engine::Instance().ForEachObject(
            [&](GameObject* go) {
                for (auto& c : go->components()) {
                    if (!c->isActiveAndEnabled()) continue;
                    const char* why = !c->startCalled()                          ? "new"
                                      : !c->HasNoFrameWork() && c->WantsFrames() ? "updates"
                                                                                 : nullptr;
                    if (why)
                        out += std::string(" ") + typeid(*c).name() + " on " + go->name + " (" + why + ")";
                }
            },
            true);
        if (Tweens::SecondsUntilDue() <= 0) out += " (a tween)";
        return out;
    }
    // Once what a screen shows has played out, the loop sleeps until input or a timer: over ten
    // seconds run as the window loop runs them (ticking while something is due now, else sleeping
    // to the next timer), it wakes a few times a second at most, never every frame.
    void ExpectIdle(const std::string& screen, int mostWakes = 60) {
        Seconds(4);
        Engine& e = Engine::Instance();
        e.FrameChanged();
        int wakes = 0;
        std::string awake;
        int awakeFrames = 0;
        for (double t = 0; t < 10 && wakes <= mostWakes;) {
            const double due = e.SecondsUntilNextFrame();
            if (std::isinf(due)) break;
            if (due > 0) {
                const float slept = float(std::min(due, 10 - t));
                e.Tick(slept, slept);
                t += slept;
            } else {
                if (awakeFrames++ < 3) awake += " |" + Awake();
                t += 1. / 60;
            }
            e.Tick(due > 0 ? 0.f : 1.f / 60);
            e.FrameChanged();
            ++wakes;
        }
        EXPECT_LE(wakes, mostWakes) << screen << " keeps the loop awake (" << awakeFrames
                                    << " frames):" << awake;
    }
    void Click(const std::string& name) {
        GameObject* go = Engine::Instance().FindByPathSuffix(name);
        ASSERT_NE(go, nullptr) << name;
        Rect r = go->transform().LocalRect();
        Tap(Engine::Instance().WorldToPixel().Apply(go->transform().LocalToWorld().Apply(r.Center())));
        Frames(1);
    }
};

// Tutorials are done here: a running tutorial's hint animates on purpose until its step is done.
TEST_F(ScreensIdleTest, EveryScreenLetsTheLoopSleepOnceItHasPlayedOut) {
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    Seconds(2);
    ExpectIdle("the menu");
    PlatformEvent key;
    key.type = PlatformEvent::Type::Key;
    key.key = KeyCode::Down;
    Engine::Instance().QueueEvent(key);
    ExpectIdle("the menu with the keys' focus ring");
    Click("SettingButton");
    ExpectIdle("the settings");
    Click("SettingsCloseButton");
    Click("DailyRewardButton");
    Seconds(2);  // its light rays turn all the time it is open
    Click("DailyRewardCloseButton");
    ExpectIdle("the menu again");
    for (const char* game : {"X2Blocks", "ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"}) {
        Click(std::string(game) + "Button");
        ExpectIdle(std::string(game) + "'s start panel");
        Click("PlayButton");
        ExpectIdle(std::string(game) + "'s board");
        if (std::string(game) == "X2Blocks") {
            // Merges, their score pop-ups and the best score's change all play out.
            for (int x : {102, 270, 438, 186, 354, 270, 102, 438, 270, 270}) {
                Tap({float(x), 640});
                Seconds(0.7f);
            }
            ExpectIdle("X2Blocks after some moves");
        }
        Click("PauseButton");
        ExpectIdle(std::string(game) + "'s pause panel");
        Click("HomeButton");
        Seconds(0.5f);
        if (Engine::Instance().FindByPathSuffix("ConfirmButton")) {
            ExpectIdle(std::string(game) + "'s question before leaving");
            Click("ConfirmButton");
        }
        Seconds(2);
        ExpectIdle(std::string(game) + "'s start panel over its board");
        Click("BackButton");
        Seconds(2);
        // The day's reward may offer itself on the way back (its rays turn while it is open).
        if (Engine::Instance().FindByPathSuffix("DailyRewardCloseButton")) Click("DailyRewardCloseButton");
        Seconds(1);
        if (HasFatalFailure()) return;
    }
    ExpectIdle("the menu after the games");
}

// The house advertisements: each screen, once its countdown or its close button has come, waits
// for a tap and draws nothing.
TEST_F(ScreensIdleTest, TheAdvertisementScreensSleepWhileTheyWaitForATap) {
    Helper::SetConnectivityOverride(true);
    struct Restore {
        ~Restore() { Helper::SetConnectivityOverride(std::nullopt); }
    } restore;
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    Seconds(26);  // the advertisements are set up 20 s after the start, then load
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsRewardedAdsLoaded());
    // As a player asks for one: the status panel's loading state, then the advertisement over it.
    Click("MenuWatchAdsButton");
    Seconds(2);
    ExpectIdle("the rewarded advertisement's countdown");
    Seconds(30);
    ASSERT_NE(Engine::Instance().FindByPathSuffix("HouseAdCollectButton"), nullptr);
    ExpectIdle("the reward earned");
    Click("HouseAdCollectButton");
    Seconds(2);
    ExpectIdle("the menu after the advertisement");
    ads->ShowInterstitialAds();
    Seconds(1);
    ExpectIdle("an interstitial advertisement");
}
}  // namespace
