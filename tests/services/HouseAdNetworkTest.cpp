/*
 * Tests the ad network that promotes the game's own titles: its run settings, start-up answer,
 * load timing, full-screen advertisements and banner strip. Build stores the given settings first
 * and then wakes the network, which takes its behaviour from them. Tests then step engine time and
 * compare the event counts that a Record keeps for one advertisement. A full-screen advertisement
 * has to be loaded before each showing, since showing it uses it up. Settings and templates are
 * static, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include "content/AdsContent.h"
#include "content/Content.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "progress/PlayerProgress.h"
#include "sdk/AdPlatform.h"
#include "sdk/HouseAdNetwork.h"
#include "support/EngineFixture.h"

namespace {
class HouseAdNetworkTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Settings::Clear();
        RegisterContent();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Settings::Clear();
        Log::SetQuiet(false);
    }
    // The network as the main scene builds it, with the run settings given.
    HouseAdNetwork* Build(std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
        // These must be in place before the network wakes. Build only adds settings, so those from
        // an earlier call in the same test remain.
        for (auto [name, value] : settings) Settings::Set(name, value);
        GameObject* managers = GameObject::Create("Managers");
        // Built while inactive, so that the components wake only once the whole group exists.
        managers->SetActive(false);
        AdsContent::Layers layers = AdsContent::BuildAdNetwork(managers);
        managers->SetActive(true);
        layers.screen->SetActive(true);
        layers.banner->SetActive(true);
        Frames(1);
        return managers->GetComponentInChildren<HouseAdNetwork>();
    }
    // A missing button counts as not visible, the same as a hidden one.
    static bool Visible(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

// Counts the events of one full-screen advertisement. The handlers capture this, so a Record must
// stay where it was constructed and must not be copied or moved.
struct Record {
    int loaded = 0, loadFailed = 0, opening = 0, opened = 0, openFailed = 0, closed = 0, earned = 0;
    ConnectionBag c;
    explicit Record(IFullScreenAd& ad) {
        c.Add(ad.OnLoaded.Subscribe([this] { ++loaded; }));
        c.Add(ad.OnLoadFailed.Subscribe([this](const std::string&) { ++loadFailed; }));
        c.Add(ad.OnOpening.Subscribe([this] { ++opening; }));
        c.Add(ad.OnOpened.Subscribe([this] { ++opened; }));
        c.Add(ad.OnOpenFailed.Subscribe([this](const std::string&) { ++openFailed; }));
        c.Add(ad.OnClosed.Subscribe([this] { ++closed; }));
        c.Add(ad.OnEarned.Subscribe([this] { ++earned; }));
    }
};

// Runs without the fixture and therefore clears the run settings itself, before, between the two
// halves and after.
TEST(HouseAdSettingsTest, ReadFromTheRunSettings) {
    Log::Capture capture;
    Settings::Clear();
    for (auto [name, value] : {std::pair{"ads.init", "fail"},
                               {"ads.fill", "0.25"},
                               {"ads.loadDelay", "4"},
                               {"ads.load", "never"},
                               {"ads.rewardedSeconds", "8"},
                               {"ads.seed", "7"}})
        Settings::Set(name, value);
    HouseAdSettings s = HouseAdSettings::FromRunSettings();
    EXPECT_TRUE(s.initializationFails);
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.loadDelay, 4);
    EXPECT_EQ(s.loadMode, HouseAdSettings::LoadMode::Never);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 8);
    EXPECT_EQ(s.seed, 7u);
    // Nonsense keeps the defaults and says so.
    Settings::Clear();
    for (auto [name, value] :
         {std::pair{"ads.fill", "lots"}, {"ads.load", "sometimes"}, {"ads.loadDelay", "-3"}})
        Settings::Set(name, value);
    s = HouseAdSettings::FromRunSettings();
    EXPECT_FLOAT_EQ(s.fillRate, 1);
    EXPECT_EQ(s.loadMode, HouseAdSettings::LoadMode::Normal);
    // The negative delay is not taken over: the result is 0, not -3.
    EXPECT_FLOAT_EQ(s.loadDelay, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ads.fill"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ads.load"));
    Settings::Clear();
}

TEST_F(HouseAdNetworkTest, RegistersAsThePlatformAndAnswersItsInitialisationOnceLater) {
    HouseAdNetwork* network = Build();
    EXPECT_EQ(AdPlatform::Current(), network);
    int calls = 0;
    bool success = false;
    network->SetInitializationCallback([&](bool ok, const std::string&) { ++calls, success = ok; });
    network->Initialize();
    // Asking twice must still give one answer, which the count of 1 below confirms.
    network->Initialize();
    EXPECT_EQ(calls, 0);  // never inside the call
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    DestroyImmediate(network->gameObject());
    // The registration ends with the object, so no pointer to a destroyed network is left behind.
    EXPECT_EQ(AdPlatform::Current(), nullptr);
}

TEST_F(HouseAdNetworkTest, AFailingNetworkSaysSoInItsCallback) {
    HouseAdNetwork* network = Build({{"ads.init", "fail"}});
    // The success flag starts as true, so only a callback that really reports failure can turn it.
    bool answered = false, success = true;
    network->SetInitializationCallback([&](bool ok, const std::string&) { answered = true, success = ok; });
    network->Initialize();
    Seconds(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
}

// A set delay of 2 s may come out anywhere from 1 to 3 s. The draws come from a seeded generator,
// so a second network with the same seed must give the same 20 values in the same order.
TEST_F(HouseAdNetworkTest, LoadsArriveAfterASeededDelayThatRepeatsForOneSeed) {
    HouseAdNetwork* network = Build({{"ads.loadDelay", "2"}});
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(network->NextLoadDelay());
    for (float d : first) {
        EXPECT_GE(d, 1.f);
        EXPECT_LE(d, 3.f);
    }
    // The first network is switched off before the second is built, so that only one is at work.
    network->gameObject()->SetActive(false);
    HouseAdNetwork* again = Build();
    again->settings.loadDelay = 2;
    std::vector<float> second;
    for (int i = 0; i < 20; ++i) second.push_back(again->NextLoadDelay());
    EXPECT_EQ(first, second);

    Record r(again->Rewarded());
    again->Rewarded().Load();
    EXPECT_FALSE(again->Rewarded().IsLoaded());
    // 0.9 s is below the shortest possible delay of 1 s; the next step brings the total to 3.2 s,
    // past the longest of 3 s.
    Seconds(0.9f);
    EXPECT_EQ(r.loaded, 0);
    Seconds(2.3f);
    EXPECT_EQ(r.loaded, 1);
    EXPECT_TRUE(again->Rewarded().IsLoaded());
}

TEST_F(HouseAdNetworkTest, FailedLoadsRetryWhenAskedAndLoadsThatNeverArriveStaySilent) {
    HouseAdNetwork* network = Build({{"ads.load", "fail"}, {"ads.loadDelay", "0.5"}});
    // Both advertisements fail to load in the same way; only the interstitial is told to retry, so
    // the app-open one shows the behaviour without it.
    Record retried(network->Interstitial()), once(network->AppOpen());
    network->Interstitial().SetRetryAfterLoadFailure(true);
    network->Interstitial().Load();
    network->AppOpen().Load();
    // The waits of 2 s and 4 s add up to 6 s, which leaves 4 s for the three short loads
    // themselves, enough for a third failure.
    Seconds(10, 0.1f);
    EXPECT_EQ(once.loadFailed, 1);
    EXPECT_GE(retried.loadFailed, 3);  // after 2 s, then 4 s ...
    EXPECT_EQ(retried.loaded, 0);

    // Changed on the running network, so the mode has to be read when a load is asked for and not
    // only at start-up.
    network->settings.loadMode = HouseAdSettings::LoadMode::Never;
    Record silent(network->Rewarded());
    network->Rewarded().Load();
    Seconds(60, 0.1f);
    // Neither count ever goes down, so a sum of zero means that neither event came in the whole
    // minute.
    EXPECT_EQ(silent.loaded + silent.loadFailed, 0);
    EXPECT_FALSE(network->Rewarded().IsLoaded());
}

TEST_F(HouseAdNetworkTest, AnAdvertisementThatIsNotReadyFailsToOpenOnALaterFrame) {
    HouseAdNetwork* network = Build();
    Record r(network->Interstitial());
    network->Interstitial().Show("");
    // The failure is not reported from inside Show, so a caller can finish its own work before its
    // handler runs.
    EXPECT_EQ(r.openFailed, 0);
    Frames(2);
    EXPECT_EQ(r.openFailed, 1);
    EXPECT_FALSE(network->IsShowingFullScreenAd());
}

// Shows the same advertisement twice: closed after 2.5 s it earns nothing, and watched for its
// full 5 s it earns once. Earning and closing are separate events, and the second showing needs a
// load of its own.
TEST_F(HouseAdNetworkTest, ARewardedAdvertisementEarnsWhenWatchedToTheEndAndNotWhenClosedEarly) {
    HouseAdNetwork* network = Build({{"ads.loadDelay", "0"}});
    PlayerProgress::Current().SetCurrentGameId("X2Blocks");
    Record r(network->Rewarded());
    HouseAdScreen* screen = network->screen.Get();

    network->Rewarded().Load();
    Frames(2);
    network->Rewarded().Show("");
    EXPECT_EQ(r.opening, 1);
    EXPECT_EQ(r.opened, 1);
    ASSERT_TRUE(network->IsShowingFullScreenAd());
    EXPECT_NE(screen->ShownGame(), "X2Blocks");  // the game being played is not promoted
    EXPECT_EQ(screen->countdownText->text, "Reward in 5");
    EXPECT_TRUE(Visible(screen->closeButton));
    EXPECT_FALSE(Visible(screen->collectButton));
    Seconds(2.5f);
    // The countdown rounds up: 2.5 s of 5 have passed, and the remaining 2.5 s read as 3.
    EXPECT_EQ(screen->countdownText->text, "Reward in 3");
    screen->closeButton->onClick.Invoke();
    EXPECT_EQ(r.closed, 1);
    EXPECT_EQ(r.earned, 0);
    EXPECT_FALSE(network->Rewarded().IsLoaded());

    network->Rewarded().Load();
    Frames(2);
    network->Rewarded().Show("");
    // 4.8 s is just short of the 5 s needed; the 0.4 s that follow bring it to 5.2 s.
    Seconds(4.8f);
    EXPECT_EQ(r.earned, 0);
    Seconds(0.4f);
    EXPECT_EQ(r.earned, 1);
    // Still the one close from the first showing: earning the reward leaves the screen open until
    // the player collects.
    EXPECT_EQ(r.closed, 1);
    EXPECT_TRUE(Visible(screen->collectButton));
    Key(KeyCode::Enter);  // collects
    EXPECT_EQ(r.closed, 2);
    EXPECT_FALSE(network->IsShowingFullScreenAd());
}

TEST_F(HouseAdNetworkTest, AnInterstitialCanBeClosedOnceItsCloseButtonShowsAndFollowedToItsGame) {
    HouseAdNetwork* network = Build({{"ads.loadDelay", "0"}});
    Record r(network->Interstitial());
    HouseAdScreen* screen = network->screen.Get();
    network->Interstitial().Load();
    Frames(2);
    network->Interstitial().Show("");
    EXPECT_FALSE(Visible(screen->closeButton));
    // The countdown belongs to rewarded advertisements; an interstitial has no reward to wait for.
    EXPECT_FALSE(screen->countdownGroup->activeInHierarchy());
    Key(KeyCode::Escape);  // nothing to close with yet
    EXPECT_TRUE(network->IsShowingFullScreenAd());
    // The close button has to appear within this 1.1 s, after which the same key that did nothing
    // before closes the advertisement.
    Seconds(1.1f);
    EXPECT_TRUE(Visible(screen->closeButton));
    Key(KeyCode::Escape);
    EXPECT_EQ(r.closed, 1);
    EXPECT_EQ(r.earned, 0);

    std::string chosen;
    network->OnPromotionChosen.Subscribe([&](const std::string& game) { chosen = game; });
    network->Interstitial().Load();
    Frames(2);
    network->Interstitial().Show("");
    // Noted before the click, because the click closes the screen and what it reports afterwards
    // is not relied on.
    const std::string shown = screen->ShownGame();
    screen->playButton->onClick.Invoke();
    // Following the promotion also closes the advertisement, so the caller gets its closing event
    // on this path too.
    EXPECT_EQ(r.closed, 2);
    EXPECT_EQ(chosen, shown);
}

TEST_F(HouseAdNetworkTest, TheBannerStripShowsOnceLoadedAndGoesWithItsHandle) {
    HouseAdNetwork* network = Build({{"ads.loadDelay", "1"}});
    HouseAdBanner* strip = network->bannerStrip.Get();
    // The strip is part of the scene, while the returned handle controls it: loading through the
    // handle shows the strip, and hiding or destroying the handle takes it away.
    auto banner = network->CreateBanner(BannerSize::Standard, AdPosition::BottomCenter);
    int loaded = 0, opened = 0;
    banner->OnLoaded.Subscribe([&] { ++loaded; });
    banner->OnOpened.Subscribe([&] { ++opened; });
    banner->Load();
    EXPECT_FALSE(strip->IsDisplayed());
    Seconds(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(strip->IsDisplayed());
    // It sits on the bottom edge, a strip of the reserved height.
    auto corners = strip->content->transform().WorldCorners();
    // Corner 0 is bottom left, 1 top left and 2 top right, so these three checks give the bottom
    // edge, the height and the full canvas width.
    EXPECT_FLOAT_EQ(corners[0].y, 0);
    EXPECT_FLOAT_EQ(corners[1].y, 120);
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 1080);

    std::string chosen;
    network->OnPromotionChosen.Subscribe([&](const std::string& game) { chosen = game; });
    strip->button->onClick.Invoke();
    // A click on the strip counts as opening the banner and also names the promoted game.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(chosen, strip->ShownGame());

    banner->Hide();
    EXPECT_FALSE(strip->IsDisplayed());
    // Hiding is not final: another load on the same handle brings the strip back.
    banner->Load();
    Seconds(2);
    EXPECT_TRUE(strip->IsDisplayed());
    banner.reset();
    EXPECT_FALSE(strip->IsDisplayed());
}
}  // namespace
