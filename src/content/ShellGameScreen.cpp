/*
 * Builds the parts a game's board shares with the others: the top bar, the start menu and the
 * game-over panel, laid out in code under the board's root. AttachGameScreen is the fuller way in:
 * it puts the lesson down first, calls BuildGameScreen for the rest and writes the finished parts
 * into the controller's design. BuildGameScreen fills the panels' fields before it lifts them
 * above the board and switches them on. Some parts are found again by node name, so renaming a
 * node means changing its lookup too.
 */
#include "content/Palette.h"
#include "content/RewardButtons.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"
#include "shell/GameMenuUI.h"
#include "shell/GameOverPanelUI.h"
#include "shell/PauseButtonUI.h"
#include "shell/TopScoreCounterUI.h"
#include "vfx/Rotator.h"

namespace {
// Items in the bar add about half their own height to this, so that unequal sizes share one middle
// line: 70 for a score box 140 high, 65 for the pause button of 130, 50 for the pill of 100.
constexpr float kBarY = -110;  // from the top edge

// A caption over an animated number bound to the current game's score or best score.
template <typename TCounter>
void ScoreBox(GameObject* bar, const std::string& name, const std::string& caption, float x, Color color) {
    constexpr float width = 220;
    auto* box = Ui::Shape(name, bar, {0, 1}, {x, kBarY + 70}, {width, 140}, Palette::BackgroundDeep,
                          ShapeKind::RoundedRect, 36);
    box->raycastTarget = false;
    Ui::Label("Caption", box->gameObject(), caption, 32, Palette::TextDim, {0.5f, 1}, {0, -10},
              {width - 20, 44});
    auto* number =
        Ui::Label("Value", box->gameObject(), "0", 60, color, {0.5f, 0}, {0, 14}, {width - 20, 76});
    // The chain runs from the counter to the NumberUI to the label, so TCounter must have a
    // numberUI pointer that this can set.
    auto* numberUI = number->gameObject()->AddComponent<NumberUI>();
    numberUI->numberText = number;
    numberUI->useAnimation = true;
    numberUI->duration = 0.4f;
    number->gameObject()->AddComponent<TCounter>()->numberUI = numberUI;
}

GameObject* BuildTopBar(GameObject* board) {
    GameObject* bar = Ui::Node("TopBar", board, {0.5f, 1}, {0, 0}, {1080, 220});
    Button* pause =
        ShellUi::RoundButton("PauseButton", bar, {0, 1}, {40, kBarY + 65}, 130, Palette::PanelLight);
    ShellUi::PauseIcon(pause->gameObject()->Find("Icon"), 60, Palette::Text);
    pause->gameObject()->AddComponent<PauseButtonUI>();
    // The places across the bar depend on each other: this box spans 192 to 412, the next 428 to
    // 648, the advertisement group 662 to 772, and the pill, 260 wide and 40 in from the right
    // edge of 1080, starts at 780. Widening one means moving its neighbours.
    ScoreBox<ScoreCounterUI>(bar, "Score", "SCORE", 192, Palette::Text);
    ScoreBox<TopScoreCounterUI>(bar, "Best", "BEST", 428, Palette::Accent);
    ShellUi::DiamondPill(bar, {1, 1}, {-40, kBarY + 50}, {260, 100});
    // The watch-ad group: its button shows while a rewarded advertisement is ready.
    GameObject* group = Ui::Node("WatchAdsGroup", bar, {0, 1}, {662, kBarY + 56}, {110, 110});
    RewardButtons::BuildWatchAdsButton("WatchAdsButton", group, {0.5f, 0.5f}, {0, 0}, 110);
    return bar;
}

// Above the board's own raised pieces.
void RaiseAbove(GameObject* root, int order) {
    auto* canvas = root->AddComponent<Canvas>();
    // Without the override the canvas would keep its parent's sorting and the order below would
    // have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    // Goes with the nested canvas so that the buttons under it can be hit at the canvas's own
    // order.
    root->AddComponent<GraphicRaycaster>();
}

// One layout for a new best and for a plain end: the crown rests small but plain to see in its band
// (it pops up over everything for a new best), the ribbon crosses its foot, and the best score is
// always shown under the score.
GameOverPanelUI* BuildGameOver(GameObject* board) {
    // The order of 0 is not the final one: BuildGameScreen raises the root to 120.
    ShellUi::Panel p = ShellUi::BuildPanel("GameOverPanel", board, 0, {900, 1000}, "Game Over");
    if (GameObject* title = p.frame->Find("Title")) title->transform().anchoredPosition = {0, -100};
    GameObject* crownHolder = Ui::Node("CrownHolder", p.frame, {0.5f, 0.5f}, {0, 240}, {340, 340});
    auto* rays = Ui::Shape("LightRays", crownHolder, {0.5f, 0.5f}, {0, 0}, {560, 560},
                           Palette::Accent.WithAlpha(0.3f), ShapeKind::Star);
    rays->raycastTarget = false;
    rays->gameObject()->AddComponent<Rotator>()->speed = 6;
    // Scaled to nothing, so the rays take no room on screen until their scale is raised.
    rays->transform().localScale = {0, 0, 0};
    GameObject* crown = ShellUi::CrownIcon(crownHolder, 340);
    // The title reads above the light rays.
    if (GameObject* title = p.frame->Find("Title")) title->SetAsLastSibling();
    // Made after the title was moved to the end, so the banner and the texts that follow are drawn
    // over the crown and the title where they meet.
    auto* banner = Ui::Shape("NewBanner", p.frame, {0.5f, 0.5f}, {0, 165}, {440, 96}, Palette::Negative,
                             ShapeKind::RoundedRect, 48);
    Ui::Label("Text", banner->gameObject(), "NEW BEST!", 54, Palette::Text, {0.5f, 0.5f}, {0, 2}, {400, 80})
        ->shadow = true;
    Ui::Label("ScoreCaption", p.frame, "SCORE", 44, Palette::TextDim, {0.5f, 0.5f}, {0, 75}, {500, 60});
    auto* score = Ui::Label("Score", p.frame, "0", 130, Palette::Text, {0.5f, 0.5f}, {0, -35}, {800, 150});
    score->shadow = true;
    auto* scoreUI = score->gameObject()->AddComponent<NumberUI>();
    scoreUI->numberText = score;
    scoreUI->useAnimation = true;
    auto* best = Ui::Shape("BestScore", p.frame, {0.5f, 0.5f}, {0, -165}, {440, 84}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 42);
    best->raycastTarget = false;
    Ui::Label("Caption", best->gameObject(), "BEST", 38, Palette::TextDim, {0.5f, 0.5f}, {-95, 0}, {150, 60},
              TextAnchor::MiddleRight);
    auto* bestValue = Ui::Label("Value", best->gameObject(), "0", 52, Palette::Accent, {0.5f, 0.5f}, {100, 0},
                                {220, 70}, TextAnchor::MiddleLeft);

    // The two holders are centred at -200 and 200 and are 360 wide, so the buttons span -380 to
    // -20 and 20 to 380: a gap of 40, inside a frame that reaches 450 to each side.
    GameObject* menuHolder = Ui::Node("MenuHolder", p.frame, {0.5f, 0.5f}, {-200, -345}, {360, 140});
    Button* menu =
        ShellUi::WideButton("MenuButton", menuHolder, "Menu", Palette::PanelLight, {0, 0}, {360, 140});
    GameObject* replayHolder = Ui::Node("ReplayHolder", p.frame, {0.5f, 0.5f}, {200, -345}, {360, 140});
    Button* replay =
        ShellUi::WideButton("ReplayButton", replayHolder, "Replay", Palette::Positive, {0, 0}, {360, 140});

    // Added once the parts exist, while the layer from BuildPanel is still inactive, so the panel
    // does not wake before the pointers below are set.
    auto* panel = p.root->AddComponent<GameOverPanelUI>();
    ShellUi::Bind(*panel, p);
    panel->scoreUI = scoreUI;
    panel->bestScoreText = bestValue;
    panel->plainCrownDrop = 30;
    // Popped to 340 its top stays under the title's foot (300 above the frame's centre).
    panel->crownPopScale = 1;
    // The crown's holder is centred at 240; dropped by 120 the crown's middle is at 120, and half
    // of 340 above that puts its top at 290, just under the title's foot.
    panel->crownPopDrop = 120;
    panel->backMainMenuButton = menu;
    panel->replayButton = replay;
    panel->crown = crown;
    panel->lightRays = rays->gameObject();
    panel->newBanner = banner->gameObject();
    return panel;
}
}  // namespace

namespace ShellContent {
GameScreen BuildGameScreen(GameObject* board, GameName game) {
    GameScreen screen{};
    screen.topBar = BuildTopBar(board);
    const GameRow& row = ShellGames::Get(game);
    // A row without a menu builder leaves the menu null, which the steps below allow for.
    screen.menu = row.buildMenu ? row.buildMenu(board, row) : nullptr;
    screen.gameOver = BuildGameOver(board);
    // The panels wake with the board, each above the board's raised pieces.
    if (screen.menu) {
        RaiseAbove(screen.menu->gameObject(), 100);
        screen.menu->gameObject()->SetActive(true);
    }
    // Higher than the menu's 100, so the game-over panel covers the menu if both are open.
    RaiseAbove(screen.gameOver->gameObject(), 120);
    screen.gameOver->gameObject()->SetActive(true);
    return screen;
}

GameScreen AttachGameScreen(GameObject* board, GameName game, BoardShell* controller) {
    // The lesson lies under the screen's panels.
    if (const auto buildTutorial = ShellGames::Get(game).buildTutorial) buildTutorial(board, controller);
    GameScreen screen = BuildGameScreen(board, game);
    BoardShell::Design& d = controller->design;
    // A row that names no theme leaves the path already in the design as it was.
    if (const char* theme = ShellGames::Get(game).themePath) d.themePath = theme;
    d.menuPopup = screen.menu;
    d.gameOverPanelUI = screen.gameOver;
    if (screen.topBar) {
        // The names must match those given in BuildTopBar: "Best" is the name passed to ScoreBox,
        // and the group carries its own.
        d.bestScoreBar = screen.topBar->Find("Best");
        d.diamonBar = screen.topBar->Find("DiamondBar");
        d.boosterRow.watchAdsGroup = screen.topBar->Find("WatchAdsGroup");
    }
    return screen;
}
}  // namespace ShellContent
