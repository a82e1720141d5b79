/*
 * Builds the two layers that promote the app's own games, a full-screen ad and a bottom banner,
 * and the manager objects that use them. Both layers walk ShellGames::Table and prepare one hidden
 * view for each game that has a board, stored with the game's id. BuildAdNetwork hands the
 * finished layers to a HouseAdNetwork and subscribes OnPromotionChosen, which turns a chosen id
 * back into a game and starts it. Both layers start inactive.
 */
#include "content/AdsContent.h"

#include "content/Palette.h"
#include "content/RewardIcons.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "engine/Engine.h"
#include "progress/PlayerProgress.h"
#include "sdk/HouseAdNetwork.h"
#include "services/AdsManager.h"
#include "shell/GameManager.h"

namespace {
constexpr Vec2 kCard{900, 1180};
constexpr int kScreenOrder = 600;  // over every panel, under the fader
constexpr int kBannerOrder = 150;  // over boards and menus, under the panels that dim them

// Given to both layers as a function, not a value, because the current game can change after they
// are built.
std::string CurrentGameId() {
    return PlayerProgress::Current().CurrentGameId();
}

GameObject* Card(GameObject* holder, const GameRow& game) {
    GameObject* card = Ui::Fill(game.id, holder);
    auto* well = Ui::Shape("PictureWell", card, {0.5f, 1}, {0, -130}, {780, 520}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 40);
    well->raycastTarget = false;
    // The picture is 700 by 440 in a well of 780 by 520, which leaves a margin of 40 on each side.
    GameObject* picture = Ui::Node("Picture", well->gameObject(), {0.5f, 0.5f}, {0, 0}, {700, 440});
    ShellContent::BuildBoardPicture(picture, game.name);
    Ui::Label("GameTitle", card, game.title, 96, Palette::Text, {0.5f, 0.5f}, {0, -150}, {800, 120})->shadow =
        true;
    Ui::Label("Tagline", card, game.tagline, 46, Palette::TextDim, {0.5f, 0.5f}, {0, -280}, {760, 140});
    // All cards fill the same frame and would cover one another, so each starts hidden.
    card->SetActive(false);
    return card;
}

GameObject* BuildScreen(HouseAdScreen*& out) {
    GameObject* root = Ui::Layer("HouseAdScreen", kScreenOrder);
    root->SetActive(false);
    GameObject* content = Ui::Fill("Content", root);
    auto* veil = Ui::Fill("Veil", content)->AddComponent<Image>();
    // An alpha of 0.92 leaves a faint trace of the game visible behind the ad.
    veil->color = Color(0.02f, 0.02f, 0.06f, 0.92f);

    GameObject* frame = Ui::Node("Card", content, {0.5f, 0.5f}, {0, 10}, kCard);
    // The shadow has the body's size but sits 16 lower, so it shows as a rim along the bottom
    // edge.
    Ui::Shape("Shadow", frame, {0.5f, 0.5f}, {0, -16}, kCard, Palette::Shadow, ShapeKind::RoundedRect, 60)
        ->raycastTarget = false;
    Ui::Shape("Body", frame, {0.5f, 0.5f}, {0, 0}, kCard, Palette::Panel, ShapeKind::RoundedRect, 60);
    RewardIcons::AdTag(frame, {0, 1}, {40, -40}, 56);
    Ui::Label("From", frame, "More from Brixora", 38, Palette::TextDim, {1, 1}, {-50, -48}, {460, 50},
              TextAnchor::MiddleRight);

    auto* screen = root->AddComponent<HouseAdScreen>();
    // OnPromotionChosen applies the same HasBoard test, so a game without a board gets no card
    // that could not be opened. The id is stored because it is the key that handler looks up.
    for (const auto& game : ShellGames::Table())
        if (ShellGames::HasBoard(game.name)) screen->cards.push_back({Card(frame, game), game.id});
    screen->playButton =
        ShellUi::WideButton("HouseAdPlayButton", frame, "Play now", Palette::Positive, {0, -470}, {560, 140});

    GameObject* countdown = Ui::Node("Countdown", content, {0.5f, 1}, {0, -90}, {700, 130});
    screen->countdownText =
        Ui::Label("Text", countdown, "Reward in 5", 58, Palette::Accent, {0.5f, 1}, {0, 0}, {700, 76});
    screen->countdownText->shadow = true;
    Ui::Shape("Track", countdown, {0.5f, 0}, {0, 10}, {560, 26}, Palette::BackgroundDeep,
              ShapeKind::RoundedRect, 13)
        ->raycastTarget = false;
    // Same size and place as the track, so the track shows only where the bar has been shortened.
    // The corner value 13 is half the height of 26, which rounds the ends fully.
    screen->countdownBar = Ui::Shape("Bar", countdown, {0.5f, 0}, {0, 10}, {560, 26}, Palette::Accent,
                                     ShapeKind::RoundedRect, 13);
    screen->countdownBar->raycastTarget = false;
    screen->countdownGroup = countdown;
    screen->hintText = Ui::Label("Hint", content, "", 38, Palette::TextDim, {0.5f, 0}, {0, 300}, {900, 60});

    Button* close =
        ShellUi::RoundButton("HouseAdCloseButton", content, {1, 1}, {-36, -60}, 110, Palette::PanelLight);
    // The cross is drawn into the "Icon" child of the round button, so that child's name must stay
    // in step with ShellUi::RoundButton.
    ShellUi::CloseIcon(close->gameObject()->Find("Icon"), 46, Palette::Text);
    screen->closeButton = close;
    screen->collectButton = ShellUi::WideButton("HouseAdCollectButton", content, "Collect reward",
                                                Palette::Accent, {0, -780}, {620, 150});
    screen->content = content;
    screen->excludedGame = CurrentGameId;
    out = screen;
    return root;
}

// The banner's counterpart of Card, laid out from the left: the picture well spans 110 to 260 and
// the text starts at 290, a gap of 30. Faces share the whole strip, so they start hidden as well.
GameObject* Face(GameObject* strip, const GameRow& game) {
    GameObject* face = Ui::Fill(game.id, strip);
    auto* well = Ui::Shape("PictureWell", face, {0, 0.5f}, {110, 0}, {150, 96}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 16);
    well->raycastTarget = false;
    GameObject* picture = Ui::Node("Picture", well->gameObject(), {0.5f, 0.5f}, {0, 0}, {136, 84});
    ShellContent::BuildBoardPicture(picture, game.name);
    Ui::Label("GameTitle", face, game.title, 44, Palette::Text, {0, 0.5f}, {290, 18}, {500, 54},
              TextAnchor::MiddleLeft);
    Ui::Label("Tagline", face, game.tagline, 28, Palette::TextDim, {0, 0.5f}, {290, -26}, {560, 40},
              TextAnchor::MiddleLeft);
    face->SetActive(false);
    return face;
}

GameObject* BuildBanner(HouseAdBanner*& out) {
    GameObject* root = Ui::Layer("HouseAdBanner", kBannerOrder);
    root->SetActive(false);
    GameObject* strip =
        Ui::Node("Strip", root, {0.5f, 0}, {0, 0}, {Engine::kCanvasWidth, ShellUi::kBannerHeight});
    auto* body = strip->AddComponent<Image>();
    body->color = Color::Hex(0x0E1024);
    Ui::Shape("Edge", strip, {0.5f, 1}, {0, 0}, {Engine::kCanvasWidth, 4}, Palette::PanelLight,
              ShapeKind::Rect)
        ->raycastTarget = false;
    RewardIcons::AdTag(strip, {0, 0.5f}, {16, 0}, 40);
    auto* banner = root->AddComponent<HouseAdBanner>();
    // The same filter as for the cards, so both layers offer the same set of games.
    for (const auto& game : ShellGames::Table())
        if (ShellGames::HasBoard(game.name)) banner->faces.push_back({Face(strip, game), game.id});
    auto* play = Ui::Shape("Play", strip, {1, 0.5f}, {-24, 0}, {150, 76}, Palette::Positive,
                           ShapeKind::RoundedRect, 38);
    // Only decoration: the button sits on the strip itself, so a press here has to fall through to
    // the strip's body image.
    play->raycastTarget = false;
    Ui::Label("Text", play->gameObject(), "PLAY", 36, Palette::BackgroundDeep, {0.5f, 0.5f}, {0, 1},
              {140, 60});
    auto* button = strip->AddComponent<Button>();
    button->targetGraphic = body;
    // A scale of 1 keeps the strip's size while pressed; shrinking would pull it away from the
    // screen edges.
    button->pressScale = 1;
    banner->button = button;
    banner->content = strip;
    banner->excludedGame = CurrentGameId;
    out = banner;
    return root;
}
}  // namespace

namespace AdsContent {
Layers BuildAdNetwork(GameObject* managers) {
    HouseAdScreen* screen = nullptr;
    HouseAdBanner* banner = nullptr;
    // Braced initialisers are evaluated left to right and each builder fills its pointer, so
    // screen and banner are both set before the network receives them below.
    Layers layers{BuildScreen(screen), BuildBanner(banner)};
    auto* network = GameObject::Create("HouseAdNetwork", managers)->AddComponent<HouseAdNetwork>();
    network->settings = HouseAdSettings::FromRunSettings();
    network->screen = screen;
    network->bannerStrip = banner;
    network->OnPromotionChosen.Subscribe(OnPromotionChosen);
    return layers;
}

void BuildAdsManager(GameObject* managers) {
    auto* ads = GameObject::Create("AdsManager", managers)->AddComponent<AdsManager>();
    // These two settings are made on this instance, so they override whatever defaults AdsManager
    // gives the fields.
    ads->delayForAdsInit = 20;
    ads->showAdOpenAds = false;
}

// Receives the id stored with a card or face, while boards are tested and started by name, hence
// the registry lookup. A missing manager, an unknown id or a game without a board leaves the
// current game as it is.
void OnPromotionChosen(const std::string& gameId) {
    GameManager* manager = GameManager::Instance();
    const GameRow* game = GameRegistry::Find(gameId);
    if (manager && game && ShellGames::HasBoard(game->name)) manager->InitializeGame(game->name);
}
}  // namespace AdsContent
