/*
 * Plays the main menu through simulated clicks and elapsed time, then reads the result from
 * labels, popups and saved values. What the menu depends on when it is built, such as preferences,
 * board templates and developer mode, is set before BuildMain; frames or seconds must then run
 * before the screen is read. Preferences and player progress are shared with the app, and Relaunch
 * followed by another BuildMain shows what a second start makes of them. Two tests depend on exact
 * timing: the window that counts hidden clicks, and the delayed check for the daily popup.
 */
#include <set>

#include "ShellFixture.h"
#include "audio/AudioManager.h"
#include "content/ShellGames.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPopup.h"
#include "services/NotificationsSender.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/HiddenPopup.h"
#include "shell/MobileDebug.h"

namespace {
using MainMenu = ShellTest;

// Reads the Content child and not the root, because a closed panel's root can still be found. The
// root must exist and have that child, so callers look it up first.
bool Open(GameObject* panelRoot) {
    return panelRoot->Find("Content")->activeSelf();
}

TEST_F(MainMenu, APlayersRunHasNoDeveloperDoors) {
    BuildMain();
    Frames(1);
    EXPECT_EQ(Find("HiddenPopup"), nullptr);
    EXPECT_EQ(Find("MobileDebug"), nullptr);
    EXPECT_EQ(Find("HiddenButton"), nullptr);
    EXPECT_EQ(Find("DebugButton"), nullptr);
    // Taps on the title and on the lower right corner of the last card reach what is drawn there.
    GameObject* card = Find("HexaMergeButton");
    ASSERT_NE(card, nullptr);
    const auto corners = card->transform().WorldCorners();
    // Corner 3 is the lower right one and world y points up, so this moves 40 units left and 40
    // up, into the card.
    const Vec2 cornerWorld = corners[3] + Vec2{-40, 40};
    const Vec2 cornerPx = Engine::Instance().WorldToPixel().Apply(cornerWorld);
    GameObject* hit = EventSystem::RaycastAt(cornerPx);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == card || hit->IsChildOf(card)) << hit->Path();
    // Five taps are the number that opens a panel in developer mode. The card has no board
    // registered here, so tapping it starts no game either.
    for (int i = 0; i < 5; ++i) Tap(PixelOf(Find("MainMenu/Content/Frame/Title")));
    for (int i = 0; i < 5; ++i) Tap(cornerPx);
    Frames(2);
    for (const auto& root : Engine::Instance().roots())
        for (PopupUI* p : root->GetComponentsInChildren<PopupUI>())
            EXPECT_TRUE(!p->IsShown() || p->gameObject()->name == "MainMenu") << p->gameObject()->name;
}

TEST_F(MainMenu, FiveHiddenClicksMustFallInOneFixedWindow) {
    // Comes before BuildMain because the hidden buttons and their panels are missing from a menu
    // built without it.
    DeveloperMode::SetEnabled(true);
    BuildMain();
    Frames(1);
    GameObject* hidden = Find("HiddenPopup");
    GameObject* log = Find("MobileDebug");
    ASSERT_TRUE(hidden && log);

    // Places the window's end between the fourth and the fifth click. All five fall within about 2
    // seconds, so a window that moved along with the clicks would open the panel here; a fixed one
    // has begun a new count, and the fifth click is its first.
    Seconds(8.5f);
    for (int i = 0; i < 4; ++i) Click("HiddenButton");
    Seconds(2);  // the window that began at start closes meanwhile
    Click("HiddenButton");
    EXPECT_FALSE(Open(hidden));

    // With the click just counted: three on the hidden button, then two on the debug button.
    for (int i = 0; i < 2; ++i) Click("HiddenButton");
    // The count goes from 1 to 3 on the hidden button, to 4 with this click, and reaches 5 with
    // the next.
    Click("DebugButton");
    EXPECT_FALSE(Open(log));
    Click("DebugButton");
    EXPECT_TRUE(Open(log)) << "both buttons feed one counter; the fifth click opens its own panel";
    EXPECT_FALSE(Open(hidden));

    for (int i = 0; i < 5; ++i) Click("HiddenButton");
    EXPECT_TRUE(Open(hidden)) << "the counter starts over after an opening";
}

// The reset asks first, then leaves every counter on screen as a fresh install shows it.
TEST_F(MainMenu, ResetProgressAsksThenShowsAFreshInstall) {
    // A card shows its best score only when its game has a board, so an empty one is registered.
    Templates::Register("Boards/X2Blocks",
                        [](GameObject* holder) { return GameObject::Create("B", holder); });
    // Every value seeded here differs from what a fresh install has, so a reset that misses one
    // shows up below. They are stored before the menu is built, as an earlier run would have left
    // them.
    GameState best;
    best.SetScore(777);
    Prefs::SetString("X2Blocks", best.ToJsonText());
    Prefs::SetInt("Sfx_Brixora", 0);
    Prefs::SetInt("DailyRewardCurrentDay", 4);
    Prefs::SetInt(NotificationsSender::kPermissionKey, 1);
    GameManager* gm = BuildMain();
    PlayerProgress::Current().SetDiamons(4321);
    Seconds(1);
    ASSERT_TRUE(Find("MainMenu/Content/Frame/DiamondBar/Diamonds") && Find("X2BlocksButton/BestScore"));
    // The same label objects are read before and after the reset, which therefore has to refresh
    // the menu that is already on screen.
    Text* diamonds = Find("MainMenu/Content/Frame/DiamondBar/Diamonds")->GetComponent<Text>();
    Text* x2best = Find("X2BlocksButton/BestScore")->GetComponent<Text>();
    ASSERT_EQ(diamonds->text, "4,321");
    ASSERT_EQ(x2best->text, "Best 777");
    ASSERT_FALSE(AudioManager::Instance()->IsSfxOn());
    auto* daily = DailyRewards::DailyRewardManager::Instance();
    ASSERT_TRUE(daily);
    ASSERT_EQ(daily->GetCurrentDay(), 4);

    Click("SettingButton");
    Seconds(0.3f);
    Click("ResetProgressButton");
    Seconds(0.3f);
    auto* confirm = ConfirmPopupUI::Instance();
    ASSERT_TRUE(confirm && confirm->IsAsking());
    EXPECT_EQ(confirm->messageText->text, "Delete all progress? This cannot be undone.");
    ASSERT_TRUE(confirm->firstSelected);
    // With the focus on Cancel, a hasty Enter deletes nothing.
    EXPECT_EQ(confirm->firstSelected->name, confirm->cancelButton->gameObject()->name)
        << "Cancel has the focus";
    Click(confirm->cancelButton->gameObject()->Path());
    Seconds(0.3f);
    EXPECT_EQ(diamonds->text, "4,321") << "cancelled: nothing deleted";
    // The fallback is 1, so a key deleted by mistake would read as 1 and fail; 0 proves that the
    // stored value is still there.
    EXPECT_EQ(Prefs::GetInt("Sfx_Brixora", 1), 0);

    Click("ResetProgressButton");
    Seconds(0.3f);
    Click(confirm->confirmButton->gameObject()->Path());
    Seconds(1);
    EXPECT_EQ(diamonds->text, "5,000") << "the first-run grant, at once";
    // The reset itself counts as the first opening. Were it left at 0, the next launch would pass
    // for a first run and grant the diamonds again.
    EXPECT_EQ(PlayerProgress::Current().GameOpenCount(), 1);
    EXPECT_EQ(x2best->text, "Best 0");
    EXPECT_TRUE(AudioManager::Instance()->IsSfxOn()) << "the settings are back at their defaults";
    EXPECT_EQ(gm->settingPopupUI->sfxIcon->Sprite(), AudioManager::Instance()->GetSfxStateSprite());
    EXPECT_EQ(daily->GetCurrentDay(), 1);
    EXPECT_TRUE(daily->TimeExpired()) << "day 1 is due, as on a fresh install";
    EXPECT_FALSE(NotificationsSender::Instance()->hasPermission) << "reminders are asked about again";
    EXPECT_EQ(Find("ReminderButton")->GetComponentInChildren<Text>()->text, "Reminders: off");
    // A counter still tied to the old record would stay at 5,000.
    PlayerProgress::Current().SetDiamons(12);
    Seconds(1);
    EXPECT_EQ(diamonds->text, "12") << "the counter follows the new record";

    // The next launch is a second opening: nothing is granted again.
    Frames(1);
    // Both values below come from what was saved: 2 openings, and the 12 diamonds with no grant on
    // top.
    Relaunch();
    BuildMain();
    Frames(1);
    EXPECT_EQ(PlayerProgress::Current().GameOpenCount(), 2);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 12);
}

TEST_F(MainMenu, CardsAndHeaderFitTheScreenWithoutOverlapAndStayReadable) {
    BuildMain();
    Frames(2);
    const Affine w2p = Engine::Instance().WorldToPixel();
    // Corners 1 and 3 lie opposite each other, so two points give the whole box. Pixel y runs
    // against world y, hence the minimum and the absolute differences instead of a fixed corner
    // order.
    auto pixelRect = [&](GameObject* go) {
        auto c = go->transform().WorldCorners();
        Vec2 a = w2p.Apply(c[1]), b = w2p.Apply(c[3]);
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const char* name :
         {"X2BlocksButton", "ColorRingsButton", "Blocks1010Button", "Get11BlocksButton", "Make10Button",
          "HexaMergeButton", "SettingButton", "DiamondBar", "MainMenu/Content/Frame/Title", "Tagline",
          "DailyRewardButton", "MenuWatchAdsButton"}) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        boxes.push_back({name, pixelRect(go)});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& r = boxes[i].second;
        // The test screen is 540 by 960 pixels; a box may touch its edge but not cross it.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 540 && r.y + r.h <= 960) << boxes[i].first;
        // Starting at i + 1 compares each pair once: 12 boxes make 66 pairs.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect& o = boxes[j].second;
            // Two boxes are apart when one ends before the other begins on either axis. Touching
            // counts as apart: a box from 0 to 100 and one starting at 100 pass.
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << boxes[i].first << " overlaps " << boxes[j].first;
        }
    }
    const float scale = Engine::Instance().CanvasScale();
    for (Text* t : Find("MainMenu")->GetComponentsInChildren<Text>()) {
        if (t->PlainText().empty()) continue;
        // Font sizes are in canvas units, so the scale turns them into pixels: size 32 at a scale
        // of 0.5 would just reach the minimum of 16.
        EXPECT_GE(t->EffectiveFontSize() * scale, 16) << t->gameObject()->Path() << " \"" << t->text << "\"";
    }
}

TEST_F(MainMenu, GamesWithoutABoardStayListedButDisabled) {
    // The only board registered, so exactly this game may be playable.
    Templates::Register("Boards/Get11Blocks",
                        [](GameObject* holder) { return GameObject::Create("B", holder); });
    BuildMain();
    Frames(1);
    // Walks the game table, so a game added there is checked too, provided its card is named after
    // its id.
    for (const GameRow& g : ShellGames::Table()) {
        GameObject* card = Find(std::string(g.id) + "Button");
        ASSERT_NE(card, nullptr);
        const bool playable = g.name == GameName::Get11Blocks;
        EXPECT_EQ(card->GetComponent<Button>()->interactable, playable) << g.id;
        EXPECT_EQ(card->Find("ComingSoon") != nullptr, !playable) << g.id;
        EXPECT_EQ(card->Find("BestScore") != nullptr, playable) << g.id;
    }
}

TEST_F(MainMenu, TermsShowUntilAcceptedAndStoreTheChosenAge) {
    BuildMain(false);
    Frames(1);
    GameObject* welcome = Find("WelcomePopup");
    ASSERT_TRUE(Open(welcome));
    // 12.6 tells rounding from cutting off, which would show 12.
    Find("AgeSlider")->GetComponent<Slider>()->SetValue(12.6f);
    EXPECT_EQ(Find("AgeValue")->GetComponent<Text>()->text, "13") << "whole years";
    Find("AgeSlider")->GetComponent<Slider>()->SetValue(12);
    Click("AcceptButton");
    EXPECT_FALSE(Open(welcome));
    EXPECT_EQ(Prefs::GetInt("TOS_Privacy_Brixora"), 1);
    EXPECT_EQ(Prefs::GetInt("userAge"), 12);

    Frames(1);
    Relaunch();
    // Built with false again, so the fixture does not stand in for the acceptance: the popup stays
    // away because of what was stored.
    BuildMain(false);
    Frames(1);
    EXPECT_FALSE(Open(Find("WelcomePopup"))) << "never again once accepted";
}
}  // namespace

namespace {
// The check a second after the menu shows never opens the daily popup over a chosen game or a
// panel opened meanwhile: a panel makes it wait, a game drops it until the menu shows again.
TEST_F(MainMenu, TheDailyPopupWaitsForTheMenuInFront) {
    Templates::Register("Boards/X2Blocks",
                        [](GameObject* holder) { return GameObject::Create("B", holder); });
    // With a fader the change to the game takes time. That leaves the menu still showing when the
    // check comes, the case in which a test for a visible menu alone would let the popup through.
    BuildFader();
    PlayerProgress::Current().SetGameOpenCount(1);  // a second opening: the popup is not held back
    GameManager* gm = BuildMain();
    auto* popup = FindComponent<DailyRewards::DailyRewardPopup>("DailyRewardPopup");
    ASSERT_NE(popup, nullptr);
    Frames(1);

    // Leaves about a tenth of a second before the check, so the click lands just ahead of it.
    Seconds(0.9f);
    Click("X2BlocksButton");  // the fade still shows the menu when the check comes
    Seconds(2);
    EXPECT_FALSE(popup->IsShown()) << "not over the chosen game";
    ASSERT_TRUE(gm->currentGame);

    // Showing the menu starts a new one-second check, and the settings are opened halfway through
    // it.
    gm->ShowMainMenu();
    Seconds(0.5f);
    Click("SettingButton");
    Seconds(2);
    EXPECT_FALSE(popup->IsShown()) << "not over the settings";
    Click("SettingsCloseButton");
    // Two frames are enough because the check is already due and merely waiting for the panel to
    // close; it does not count another second.
    Frames(2);
    EXPECT_TRUE(popup->IsShown()) << "shown once the menu is in front again";
}
}  // namespace
