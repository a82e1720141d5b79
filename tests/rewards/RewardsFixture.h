// A headless engine for the daily reward and the reward buttons: a wall clock the test moves, the
// real status panel, an ad manager over a fake platform, and the connection switched by the test.
#pragma once
#include <chrono>

#include "board/Helper.h"
#include "content/ShellContent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/TimeMethods.h"
#include "services/AdsManager.h"
#include "shell/StatusUI.h"
#include "support/EngineFixture.h"
#include "support/FakeAdPlatform.h"

class RewardsTest : public EngineTest {
  protected:
    using Manager = DailyRewards::DailyRewardManager;
    static constexpr auto kHour = std::chrono::hours(1);

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        now = Clock::TimePoint(std::chrono::seconds(1714564800));  // 2024-05-01 12:00 UTC
        Clock::SetOverride([this] { return now; });
        Helper::SetConnectivityOverride(true);
    }
    void TearDown() override {
        Clock::SetOverride(nullptr);
        Helper::SetConnectivityOverride(std::nullopt);
        EngineTest::TearDown();
        Log::SetQuiet(false);
    }
    static DailyRewards::DailyRewardSettings Week(bool resetAtEnd) {
        DailyRewards::DailyRewardSettings s;
        s.resetAtEnd = resetAtEnd;
        for (int v : {10, 20, 30, 40, 50, 60, 100}) s.allDays.push_back({v});
        return s;
    }
    // The status panel and the manager (with the ad manager when asked), awake and started.
    Manager* Build(const DailyRewards::DailyRewardSettings& settings, bool withAds = false) {
        ShellContent::BuildStatusPanel()->SetActive(true);
        GameObject* managers = GameObject::Create("Managers");
        managers->SetActive(false);
        if (withAds) GameObject::Create("AdsManager", managers)->AddComponent<AdsManager>();
        auto* manager = GameObject::Create("DailyRewardManager", managers)->AddComponent<Manager>();
        manager->debug = false;
        manager->Initialize(settings);
        managers->SetActive(true);
        Frames(1);
        return manager;
    }
    // Initialised and past the set-up delay, with a rewarded advertisement loaded.
    void MakeAdReady() {
        platform.Answer(true);
        Seconds(AdsManager::Instance()->delayForAdsInit + 0.2f, 0.1f);
        platform.rewarded.FinishLoad();
    }
    static StatusUI* Status() { return StatusUI::Instance(); }
    static bool StatusShows(const std::string& body) {
        return Engine::Instance().FindByPathSuffix("ContentHolder/" + body) != nullptr;
    }
    static void CloseStatus() {
        if (Status() && Status()->okButton && Status()->okButton->gameObject()->activeInHierarchy())
            Status()->okButton->onClick.Invoke();
        else if (Status())
            Status()->Hide();
    }
    static int Diamonds() { return PlayerProgress::Current().Diamons(); }

    Clock::TimePoint now;
    FakeAdPlatform platform;
};
