/*
 * Builds the main menu: the word mark, the round buttons, the diamond pill and a card for each row
 * of the game table. A card checks once, while it is built, whether its game has a board, so
 * boards must be registered before the menu is made. BuildMainMenu then puts MainMenuUI on the
 * root, gives it the parts it works with and stores it in the game manager.
 */
#include "content/Palette.h"
#include "content/RewardButtons.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "engine/CanvasGroup.h"
#include "shell/BestScoreLabel.h"
#include "shell/DeveloperMode.h"
#include "shell/GameManager.h"
#include "shell/GameSelectButtonUI.h"
#include "shell/MainMenuUI.h"
#include "shell/StatisticsButtonUI.h"

namespace {
constexpr Vec2 kCard{480, 440};
// Card centres, from the left edge. The cards span 40 to 520 and 560 to 1040, so the margins and
// the gap are all 40 on a screen 1080 wide.
constexpr float kColumnX[2] = {280, 800};
// Two cards a row, from the top row down.
constexpr float kTopRowY = 1300, kRowStep = 470;

// The word mark: each letter on its own tile, like the loader's.
GameObject* WordMark(GameObject* parent) {
    const std::string word = "BRIXORA";
    const float step = 104;
    GameObject* mark = Ui::Node("Title", parent, {0.5f, 1}, {0, -185}, {word.size() * step, 120});
    for (size_t i = 0; i < word.size(); ++i) {
        // Centres the row on the mark: for seven letters x runs from -312 through 0 at the fourth
        // to 312. Tiles 94 wide at a step of 104 leave 10 between them.
        const float x = (float(i) - (word.size() - 1) / 2.f) * step;
        auto* tile = Ui::Shape(std::string("Letter") + word[i], mark, {0.5f, 0.5f}, {x, (i % 2) ? -6.f : 6.f},
                               {94, 94}, Palette::Tiles[i % 8], ShapeKind::RoundedRect, 22);
        tile->transform().localRotation = (i % 2) ? 4.f : -4.f;
        Ui::Label("Char", tile->gameObject(), std::string(1, word[i]), 66, Color::White(), {0.5f, 0.5f},
                  {0, 2}, {90, 90})
            ->shadow = true;
    }
    return mark;
}

// A clickable area that draws nothing.
Button* InvisibleButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* hit = Ui::Shape(name, parent, anchor, pos, size, Color::Clear(), ShapeKind::Rect, 0);
    auto* button = hit->gameObject()->AddComponent<Button>();
    // A developer's door: the keys pass it by.
    button->keyNavigable = false;
    return button;
}

void GameCard(GameObject* parent, const GameRow& game, Vec2 centre) {
    const std::string id = game.id;
    const bool playable = ShellGames::HasBoard(game.name);
    Button* card = Ui::MakeButton(id + "Button", parent, "", Palette::Panel, {0, 0}, centre, kCard);
    // The position passed in is the card's middle, so the pivot must be there too; with a corner
    // pivot the card would sit 240 across and 220 up from its place.
    card->transform().pivot = {0.5f, 0.5f};
    card->gameObject()->AddComponent<GameSelectButtonUI>()->gameName = game.name;
    ShellUi::ClickSound(card);
    GameObject* go = card->gameObject();
    // The picture is the card's face: no gloss over it.
    if (GameObject* shine = go->Find("Face/Shine")) shine->SetActive(false);

    auto* well = Ui::Shape("PictureWell", go, {0.5f, 1}, {0, -24}, {432, 240}, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 30);
    // Lets a tap on the picture reach the card behind it.
    well->raycastTarget = false;
    GameObject* picture = Ui::Node("Picture", well->gameObject(), {0.5f, 0.5f}, {0, 0}, {392, 204});
    ShellContent::BuildBoardPicture(picture, game.name);
    Ui::Label("GameTitle", go, game.title, 52, Palette::Text, {0.5f, 0}, {0, 96}, {440, 66})->shadow = true;

    if (playable) {
        // The label ends at 26 + 240 = 266 and the Stats button starts at 480 - 22 - 176 = 282, so
        // the two stay apart.
        auto* best = Ui::Label("BestScore", go, "Best 0", 38, Palette::Accent, {0, 0}, {26, 22}, {240, 60},
                               TextAnchor::MiddleLeft);
        best->gameObject()->AddComponent<BestScoreLabel>()->gameId = id;
        // The round history of the game, beside its best.
        Button* stats = Ui::MakeButton(id + "StatisticsButton", go, "Stats", Palette::Info, {1, 0}, {-22, 16},
                                       {176, 72}, 36);
        stats->gameObject()->AddComponent<StatisticsButtonUI>()->gameName = game.name;
        ShellUi::ClickSound(stats);
        return;
    }
    // Kept on the menu, dimmed, until its board is registered.
    card->interactable = false;
    // The group sits on the well alone, so the picture dims while the title keeps its full
    // strength.
    well->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.45f;
    Ui::Label("ComingSoon", go, "Coming soon", 38, Palette::TextDim, {0.5f, 0}, {0, 26}, {440, 50});
}
}  // namespace

namespace ShellContent {
GameObject* BuildMainMenu(GameManager& manager) {
    GameObject* root = Ui::Layer("MainMenu", 0);
    // Off before anything is added and still off on return, so the fields set below are in place
    // by the time the menu is shown.
    root->SetActive(false);
    GameObject* content = Ui::Fill("Content", root);
    Ui::Fill("Background", content)->AddComponent<Image>()->color = Palette::Background;
    // The background is the frame's sibling, so moving or resizing the frame leaves it filling the
    // content.
    GameObject* frame = Ui::Fill("Frame", content);

    GameObject* mark = WordMark(frame);
    Ui::Label("Tagline", frame, "pick a game", 40, Palette::TextDim, {0.5f, 1}, {0, -326}, {800, 54});

    Button* settings =
        ShellUi::RoundButton("SettingButton", frame, {0, 1}, {40, -50}, 120, Palette::PanelLight);
    ShellUi::GearIcon(settings->gameObject()->Find("Icon"), 68, Palette::Text, Palette::PanelLight);
    ShellUi::DiamondPill(frame, {1, 1}, {-40, -60}, {300, 100});
    // Starts 30 past the settings button, which ends at 40 + 120 = 160. The ads button keeps the
    // same distance from the pill on the right.
    RewardButtons::BuildOpenRewardButton("DailyRewardButton", frame, {0, 1}, {190, -50}, 120);
    RewardButtons::BuildWatchAdsButton("MenuWatchAdsButton", frame, {1, 1}, {-370, -50}, 120);

    GameObject* cards = Ui::Fill("Games", frame);
    const auto& table = ShellGames::Table();
    // Even indices go left and odd ones right, with a new row every two. Index 3 gives column 1
    // and row 1, so its centre is {800, 830}.
    for (size_t i = 0; i < table.size(); ++i)
        GameCard(cards, table[i], {kColumnX[i % 2], kTopRowY - kRowStep * float(i / 2)});

    auto* menu = root->AddComponent<MainMenuUI>();
    menu->content = content;
    menu->frame = frame;
    menu->settingButton = settings;
    // Outside developer mode neither button is created and both menu fields keep their defaults.
    if (DeveloperMode::Enabled()) {
        menu->hiddenButton =
            InvisibleButton("HiddenButton", mark, {0.5f, 0.5f}, {0, 0}, mark->transform().sizeDelta);
        menu->openDebugPopup =
            InvisibleButton("DebugButton", frame, {1, 0}, {0, ShellUi::kBannerHeight}, {200, 120});
    }
    // The guard covers an empty game table, which leaves no card to select.
    if (cards->childCount() > 0) menu->firstSelected = cards->GetChild(0);
    manager.mainMenuUI = menu;
    return root;
}
}  // namespace ShellContent
