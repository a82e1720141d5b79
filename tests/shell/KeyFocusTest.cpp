// The keys' focus on the app's panels: where the arrows go, what Enter presses, what a panel over
// another leaves reachable, and the ring that shows it.
#include "ShellFixture.h"
#include "engine/Slider.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/KeyRouter.h"
#include "shell/SpatialNavigation.h"
#include "shell/StatusUI.h"
#include "shell/WelcomePopupUI.h"

namespace {
using SpatialNavigation::Direction;

// Three columns of two rows, 100 apart, y up: index = row * 3 + column, row 0 on top.
std::vector<Rect> Grid() {
    std::vector<Rect> r;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) r.push_back({col * 100.f, 100 - row * 100.f, 80, 80});
    return r;
}

TEST(SpatialNavigation, ArrowsGoToTheNeighbourThatWayAndComeRoundAtTheEdge) {
    const std::vector<Rect> g = Grid();
    const struct {
        int from;
        Direction d;
        int to;
    } cases[] = {
        {0, Direction::Right, 1}, {1, Direction::Right, 2}, {4, Direction::Left, 3}, {1, Direction::Down, 4},
        {4, Direction::Up, 1},    {2, Direction::Down, 5},  // straight down, not the nearer-looking middle
        {2, Direction::Right, 0},                           // round to the row's start
        {3, Direction::Left, 5},  {0, Direction::Up, 3},    {5, Direction::Down, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpatialNavigation::Pick(g[size_t(c.from)], c.d, g), c.to) << c.from << " " << int(c.d);
    EXPECT_EQ(SpatialNavigation::Pick(g[2], Direction::Right, g, false), -1);
    EXPECT_EQ(SpatialNavigation::Pick(g[0], Direction::Right, {g[0]}), -1) << "nothing else to go to";
}

TEST(SpatialNavigation, AWideTargetBelowARowIsReachedFromAnyOfIt) {
    // A board under a bar of three buttons, and a button under the board.
    const std::vector<Rect> r = {
        {0, 500, 80, 80}, {200, 500, 80, 80}, {400, 500, 80, 80}, {0, 100, 480, 380}, {200, 0, 80, 80}};
    for (int top = 0; top < 3; ++top)
        EXPECT_EQ(SpatialNavigation::Pick(r[size_t(top)], Direction::Down, r), 3);
    EXPECT_EQ(SpatialNavigation::Pick(r[3], Direction::Down, r), 4);
    EXPECT_EQ(SpatialNavigation::Pick(r[4], Direction::Up, r), 3);
}

TEST(SpatialNavigation, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
    std::vector<Rect> g = Grid();
    std::swap(g[0], g[4]);
    EXPECT_EQ(SpatialNavigation::ReadingOrder(g), (std::vector<int>{4, 1, 2, 3, 0, 5}));
    // Rectangles of different heights share a row when they overlap it.
    EXPECT_EQ(SpatialNavigation::ReadingOrder({{200, 0, 50, 50}, {0, 10, 50, 30}, {100, -20, 50, 100}}),
              (std::vector<int>{1, 2, 0}));
}

class KeyFocusTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterContent();
    }
    static void Key(KeyCode k, bool repeat = false) { EngineTest::Key(k, 2, repeat); }
    static KeyFocus& Focus() { return KeyRouter::Instance()->Focus(); }
    static std::string Focused() {
        Component* c = Focus().Focused();
        return c ? c->gameObject()->name : "";
    }
};

TEST_F(KeyFocusTest, TheTermsAreReadAndAcceptedWithTheKeysAlone) {
    BuildMain(false);
    Frames(2);
    auto* welcome = FindComponent<WelcomePopupUI>("WelcomePopup");
    ASSERT_TRUE(welcome && welcome->IsShown());
    Key(KeyCode::Down);  // the first key shows the focus, on Accept
    EXPECT_EQ(Focused(), "AcceptButton");
    EXPECT_TRUE(Focus().RingShown());
    EXPECT_EQ(Focus().Ring()->parent(), Find("AcceptButton"));
    Key(KeyCode::Up);
    EXPECT_EQ(Focused(), "AgeSlider");
    for (int i = 0; i < 6; ++i) Key(KeyCode::Left);
    Key(KeyCode::Right);
    EXPECT_EQ(welcome->yearOldText->text, "13");
    for (int i = 0; i < 3; ++i) Key(KeyCode::Left, true);  // a held arrow repeats
    EXPECT_EQ(welcome->yearOldText->text, "10");
    Key(KeyCode::Enter);  // settles the age and goes on to Accept
    EXPECT_EQ(Focused(), "AcceptButton");
    EXPECT_TRUE(welcome->IsShown());
    Key(KeyCode::Enter, true);  // a held Enter does not press again
    EXPECT_TRUE(welcome->IsShown());
    Key(KeyCode::Enter);
    EXPECT_FALSE(welcome->IsShown());
    EXPECT_EQ(Prefs::GetInt("userAge", 0), 10);
    EXPECT_EQ(Prefs::GetInt("TOS_Privacy_Brixora", 0), 1);
    // The focus goes on to the main menu's first game.
    Frames(2);
    EXPECT_EQ(Focused(), "X2BlocksButton");
}

TEST_F(KeyFocusTest, EnterOnAFreshPanelPressesItsFirstChoice) {
    BuildMain(false);
    Frames(2);
    Key(KeyCode::Enter);
    EXPECT_EQ(Prefs::GetInt("TOS_Privacy_Brixora", 0), 1) << "Enter accepts the terms at once";
}

TEST_F(KeyFocusTest, OnlyWhatAPointerCouldPressIsReachable) {
    GameManager* gm = BuildMain();
    Frames(2);
    Key(KeyCode::Down);
    EXPECT_EQ(Focused(), "X2BlocksButton");
    Key(KeyCode::Up);
    EXPECT_EQ(Focused(), "DailyRewardButton") << "the hidden title button is passed by";
    Key(KeyCode::Left);
    EXPECT_EQ(Focused(), "SettingButton");
    Key(KeyCode::Enter);
    Seconds(0.3f);
    ASSERT_TRUE(gm->settingPopupUI->IsShown());
    EXPECT_EQ(Focused(), "SoundButton");
    // Round and round the settings: never a main menu card under the veil.
    for (int i = 0; i < 12; ++i) {
        Key(i % 3 == 0 ? KeyCode::Right : KeyCode::Down);
        ASSERT_TRUE(Focus().Focused());
        EXPECT_TRUE(Focus().Focused()->gameObject()->IsChildOf(gm->settingPopupUI->gameObject()))
            << Focused();
    }
    Key(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(gm->settingPopupUI->IsShown());
    EXPECT_EQ(Focused(), "SettingButton") << "back where the focus was";
}

TEST_F(KeyFocusTest, APointerPressHidesTheRingAndTheNextKeyShowsItAgain) {
    BuildMain();
    Frames(2);
    Key(KeyCode::Down);
    Key(KeyCode::Right);
    EXPECT_EQ(Focused(), "ColorRingsButton");
    ASSERT_TRUE(Focus().RingShown());
    Tap({5, 950});  // on the background
    Frames(1);
    EXPECT_FALSE(Focus().RingShown());
    Key(KeyCode::Down);  // shows it where it was, without moving
    EXPECT_TRUE(Focus().RingShown());
    EXPECT_EQ(Focused(), "ColorRingsButton");
}

TEST_F(KeyFocusTest, EscapeOnTheMainMenuAsksAndEnterQuits) {
    BuildMain();
    Frames(2);
    Key(KeyCode::Escape);
    Seconds(0.3f);
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    ASSERT_TRUE(confirm && confirm->IsShown());
    EXPECT_EQ(Focused(), "ConfirmButton");
    EXPECT_FALSE(Engine::Instance().quitRequested);
    Key(KeyCode::Enter);
    EXPECT_TRUE(Engine::Instance().quitRequested);
}

// The status panel lies over every popup: Escape answers it (OK pays the reward) and never reaches
// the main menu underneath; while a request is younger than its close button, the key waits.
TEST_F(KeyFocusTest, EscapeClosesTheStatusPanelBeforeAnythingUnderIt) {
    BuildMain();
    Frames(2);
    StatusUI* status = StatusUI::Instance();
    ASSERT_TRUE(status);
    status->ShowLoadingStatus();
    Frames(2);
    Key(KeyCode::Escape);
    EXPECT_TRUE(status->IsShown()) << "a fresh request cannot be dismissed yet";
    EXPECT_FALSE(ConfirmPopupUI::Instance()->IsShown());
    const int before = PlayerProgress::Current().Diamons();
    status->ShowRewardInfo(25);
    Seconds(0.1f);
    Key(KeyCode::Escape);
    EXPECT_FALSE(status->IsShown());
    Seconds(3);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), before + 25);
    EXPECT_FALSE(ConfirmPopupUI::Instance()->IsShown()) << "the main menu never saw the key";
}
}  // namespace
