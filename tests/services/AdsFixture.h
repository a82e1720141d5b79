// A headless engine with an ad manager over a fake platform, the real status panel, and the clock
// stepped in tenths of a second.
#pragma once
#include "board/Helper.h"
#include "content/ShellContent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/PlayerProgress.h"
#include "services/AdsManager.h"
#include "shell/StatusUI.h"
#include "support/EngineFixture.h"
#include "support/FakeAdPlatform.h"

class AdsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Helper::SetConnectivityOverride(true);  // on line unless a test says otherwise
    }
    void TearDown() override {
        EngineTest::TearDown();
        Log::SetQuiet(false);
        Helper::SetConnectivityOverride(std::nullopt);
    }
    // The opening count the manager sees (1: the first run after installation).
    AdsManager* Build(int openCount = 2) {
        PlayerProgress::Current().SetGameOpenCount(openCount);
        GameObject* status = ShellContent::BuildStatusPanel();
        status->SetActive(true);
        GameObject* go = GameObject::Create("AdsManager");
        go->SetActive(false);
        auto* ads = go->AddComponent<AdsManager>();
        go->SetActive(true);
        Frames(1);
        return ads;
    }
    // Initialised, past the set-up delay, with a rewarded advertisement ready.
    AdsManager* BuildReady() {
        AdsManager* ads = Build();
        platform.Answer(true);
        Seconds(ads->delayForAdsInit + 0.2f, 0.1f);
        platform.rewarded.FinishLoad();
        return ads;
    }
    static bool StatusShown() {
        StatusUI* s = StatusUI::Instance();
        return s && s->content && s->content->activeSelf();
    }
    static void CloseStatusWithOk() {
        StatusUI* s = StatusUI::Instance();
        ASSERT_TRUE(s && s->okButton && s->okButton->gameObject()->activeInHierarchy());
        s->okButton->onClick.Invoke();
    }
    static int Diamonds() { return PlayerProgress::Current().Diamons(); }

    FakeAdPlatform platform;
};
