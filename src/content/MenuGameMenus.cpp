/*
 * Builds the menu screen of a single game and wires it for play. BuildMenuPanel lays out the parts
 * the menus share and hands back the play and back buttons; BuildMenu then puts the game's own
 * menu component on the panel root, binds it to the panel and stores those buttons in it. The
 * X2Blocks menu goes the same way by hand, because it also shows a numbered tile.
 */
#include "content/BrickTemplates.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/ShellUi.h"
#include "shell/Menu_Blocks1010.h"
#include "shell/Menu_ColorRings.h"
#include "shell/Menu_Get11.h"
#include "shell/Menu_HexaMerge.h"
#include "shell/Menu_Make10.h"
#include "shell/Menu_X2Blocks.h"
#include "shell/StatisticsButtonUI.h"

namespace {
constexpr Vec2 kFrame{880, 1180};

// The statistics button is not handed back: its own component already holds the game's name, so
// the menu component needs no pointer to it.
struct MenuParts {
    ShellUi::Panel panel;
    Button* play;
    Button* back;
};

// Title, board picture, play and back; `pictureY` and `pictureSize` leave room for extras.
MenuParts BuildMenuPanel(GameObject* screen, const GameRow& game, float pictureY, Vec2 pictureSize,
                         float playY = -270) {
    ShellUi::Panel p = ShellUi::BuildPanel(std::string("Menu_") + game.id, screen, 0, kFrame, game.title);
    // The well is 40 larger than the picture both ways, a rim of 20 on each side: a 600 by 450
    // picture gets a 640 by 490 well.
    auto* well = Ui::Shape("PictureWell", p.frame, {0.5f, 0.5f}, {0, pictureY}, pictureSize + Vec2{40, 40},
                           Palette::BackgroundDeep, ShapeKind::RoundedRect, 40);
    well->raycastTarget = false;
    GameObject* picture = Ui::Node("Picture", well->gameObject(), {0.5f, 0.5f}, {0, 0}, pictureSize);
    ShellContent::BuildBoardPicture(picture, game.name);
    Button* play =
        ShellUi::WideButton("PlayButton", p.frame, "Play", Palette::Positive, {0, playY}, {560, 150});
    Button* back = ShellUi::WideButton("BackButton", p.frame, "Back", Palette::PanelLight,
                                       {-195, playY - 170}, {360, 120});
    Button* stats = ShellUi::WideButton("StatisticsButton", p.frame, "Statistics", Palette::Info,
                                        {195, playY - 170}, {360, 120});
    stats->gameObject()->AddComponent<StatisticsButtonUI>()->gameName = game.name;
    return {p, play, back};
}

}  // namespace

namespace ShellGames {
template <typename TMenu>
GameMenuUI* BuildMenu(GameObject* screen, const GameRow& game) {
    MenuParts m = BuildMenuPanel(screen, game, 130, {600, 450});
    auto* menu = m.panel.root->AddComponent<TMenu>();
    ShellUi::Bind(*menu, m.panel);
    menu->backButton = m.back;
    menu->playClassic = m.play;
    return menu;
}
// The template's body lives in this .cpp, so a menu type used from elsewhere needs a line here or
// linking fails. TMenu must convert to GameMenuUI* and have backButton and playClassic.
template GameMenuUI* BuildMenu<Menu_ColorRings>(GameObject*, const GameRow&);
template GameMenuUI* BuildMenu<Menu_Blocks1010>(GameObject*, const GameRow&);
template GameMenuUI* BuildMenu<Menu_Get11>(GameObject*, const GameRow&);
template GameMenuUI* BuildMenu<Menu_Make10>(GameObject*, const GameRow&);
template GameMenuUI* BuildMenu<Menu_HexaMerge>(GameObject*, const GameRow&);

GameMenuUI* BuildClassicMenu(GameObject* screen, const GameRow& game) {
    return BuildMenu<ClassicMenuUI>(screen, game);
}

GameMenuUI* BuildMenu_X2Blocks(GameObject* screen, const GameRow& game) {
    // The smaller, higher picture and the lower Play make room for the tile: the well ends at 200
    // - 170 = 30, the tile spans -45 to -195, and Play starts at -315 + 75 = -240.
    MenuParts m = BuildMenuPanel(screen, game, 200, {480, 300}, -315);
    Ui::Label("HighestCaption", m.panel.frame, "Highest block", 44, Palette::TextDim, {0.5f, 0.5f}, {0, -20},
              {600, 60});
    GameObject* holder = Ui::Node("HighestBlock", m.panel.frame, {0.5f, 0.5f}, {0, -120}, {150, 150});
    GameObject* brick = BrickTemplates::BuildNumberedBrick(holder, ShapeKind::RoundedRect, 150);
    brick->transform().Anchor({0.5f, 0.5f}, {0, 0}, {150, 150});
    auto* menu = m.panel.root->AddComponent<Menu_X2Blocks>();
    ShellUi::Bind(*menu, m.panel);
    menu->backButton = m.back;
    menu->playClassic = m.play;
    menu->highestBlock = brick->GetComponent<NumberedBrick>();
    return menu;
}
}  // namespace ShellGames
