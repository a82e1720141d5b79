/*
 * Taps through the rating prompt in the main scene and checks three results: whether the popup is
 * shown, whether the rating is saved, and which addresses would be opened. A replaced URL opener
 * collects those addresses in a list instead of launching anything. The prompt is held back by a
 * saved "rated" flag and by a per-run flag on the manager, so tests reset whichever one they are
 * not examining.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "services/RateGameManager.h"
#include "services/RateGamePopup.h"
#include "shell/EventManager.h"
#include "shell/ShellFixture.h"

namespace {
// The real main scene, so the stars, buttons and their names are the ones a player meets.
class RateGameTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Set before the scene is built, so no address can reach the real opener. The lambda holds
        // this fixture, which is why TearDown removes it before the fixture is gone.
        RateGameManager::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Prefs::SetInt("Notifications_Brixora", 0);
        BuildMain();
        Seconds(2);
        manager = RateGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        popup = manager->rateGamePopup.Get();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        RateGameManager::SetUrlOpener(nullptr);
        // One test replaces the store address; left in place, it would carry over into later
        // tests.
        Settings::Clear();
        ShellTest::TearDown();
    }
    // A real tap at the centre of the named object, as a player's.
    static void Press(const std::string& name) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        const auto c = go->transform().WorldCorners();
        // Corners 0 and 2 are opposite, so half their sum is the centre: (0,0) and (4,2) give
        // (2,1). Taps are in pixels, hence the conversion.
        Tap(Engine::Instance().WorldToPixel().Apply((c[0] + c[2]) * 0.5f));
        Seconds(0.3f);
    }
    int LitStars() const {
        int lit = 0;
        for (auto& s : popup->starButtons) lit += s->IsHighlighted();
        return lit;
    }
    std::vector<std::string> opened;
    RateGameManager* manager = nullptr;
    RateGamePopup* popup = nullptr;
};

// Three and four stars mark the border: up to three only saves the rating, from four the store
// opens as well. Both flags and the list are reset for each case, or the prompt would stay hidden
// after the first.
TEST_F(RateGameTest, StarsDecideWhetherTheStoreOpensAndRatingIsRemembered) {
    struct Case {
        int stars;
        bool opens;
    } cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        Prefs::SetInt(RateGameManager::playerRatedSaveKey, 0);
        manager->hasJustShown = false;
        opened.clear();
        manager->CheckAndShowPopup();
        Seconds(0.3f);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_FALSE(popup->rateButton->interactable) << "rate is off until a star is chosen";
        Press("RateStar" + std::to_string(c.stars));
        EXPECT_EQ(LitStars(), c.stars);
        EXPECT_TRUE(popup->rateButton->interactable);
        Press("RateButton");
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(Prefs::GetInt(RateGameManager::playerRatedSaveKey, 0), 1) << c.stars;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.stars;
        if (c.opens) {
            EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.brixora.puzzle");
        }
        // With the per-run flag cleared, only the saved rating can keep the prompt away.
        manager->hasJustShown = false;
        manager->CheckAndShowPopup();  // rated: never again
        EXPECT_FALSE(popup->IsShown());
    }
}

TEST_F(RateGameTest, TheHubsRatingRequestOpensThePrompt) {
    EventManager::Call_RequestRating();
    Seconds(0.3f);
    EXPECT_TRUE(popup->IsShown());
}

TEST_F(RateGameTest, LaterAndCloseLeaveTheGameUnratedAndThePromptShowsOncePerRun) {
    for (const char* leave : {"RateLaterButton", "RateCloseButton"}) {
        manager->hasJustShown = false;
        manager->CheckAndShowPopup();
        Seconds(0.3f);
        ASSERT_TRUE(popup->IsShown());
        // Five stars are chosen first to show that a choice alone, without the rate button,
        // neither saves nor opens anything.
        Press("RateStar5");
        Press(leave);
        EXPECT_FALSE(popup->IsShown()) << leave;
        EXPECT_EQ(Prefs::GetInt(RateGameManager::playerRatedSaveKey, 0), 0) << leave;
        EXPECT_TRUE(opened.empty());
        manager->CheckAndShowPopup();  // not twice in one run
        EXPECT_FALSE(popup->IsShown()) << leave;
    }
}

// The id takes the place of {id} in the setting. The second id holds characters that do not belong
// in one, so that call opens nothing and the list keeps a single entry.
TEST_F(RateGameTest, TheStoreAddressIsASettingAndTheIdIsChecked) {
    Settings::Set(RateGameManager::kStoreUrlSetting, "https://store.example/app/{id}");
    manager->OpenUrl();
    manager->googlePlayID = "x; rm -rf /";
    manager->OpenUrl();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app/com.brixora.puzzle"});
}
}  // namespace
