/*
 * Builds the launch screen as three separate roots: the canvas with background and word mark, the
 * loader with its progress bar, and the fader on a much higher sorting order. BuildWelcomeScene
 * creates them in one pass and hands the loader and the fader the objects they drive. WelcomeScene
 * goes on the canvas root last, when the other two roots exist.
 */
#include <cmath>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/Tween.h"
#include "shell/LoadScene.h"
#include "shell/ScreenBlocker.h"
#include "shell/WelcomeScene.h"

namespace {
// Scattered soft tiles behind the title, in the tile colours.
void Decorate(GameObject* parent) {
    // x and y are canvas units from the parent's lower left corner, s is the side length and rot
    // the turn.
    const struct {
        float x, y, s, rot;
    } tiles[] = {{140, 1650, 150, 12}, {930, 1720, 120, -18}, {860, 1420, 90, 25}, {210, 1320, 80, -30},
                 {120, 420, 130, -10}, {950, 360, 160, 15},   {820, 620, 80, -25}, {260, 640, 100, 35},
                 {540, 1780, 70, 40},  {560, 220, 90, -5}};
    int i = 0;
    for (auto& t : tiles) {
        // Ten tiles draw on eight colours, so the last two repeat the first two.
        auto* img = Ui::Shape("Tile", parent, {0, 0}, {t.x, t.y}, {t.s, t.s},
                              Palette::Tiles[i % 8].WithAlpha(0.22f), ShapeKind::RoundedRect, t.s * 0.22f);
        // Shape leaves the pivot at the anchor, here the corner. Moving it to the middle makes x
        // and y the tile's centre and lets the tile turn around itself.
        img->transform().pivot = {0.5f, 0.5f};
        img->transform().localRotation = t.rot;
        img->raycastTarget = false;
        ++i;
    }
}
}  // namespace

void BuildWelcomeScene() {
    GameObject* root = Ui::Layer("WelcomeCanvas", 0);
    auto* bg = Ui::Fill("Background", root)->AddComponent<Image>();
    bg->color = Palette::Background;
    Decorate(root);

    // The word mark: each letter on its own coloured tile.
    const std::string word = "BRIXORA";
    // Room for seven letters, 130 units each, 910 in all.
    GameObject* mark = Ui::Node("Title", root, {0.5f, 0.5f}, {0, 260}, {7 * 130.f, 150});
    for (size_t i = 0; i < word.size(); ++i) {
        // Centres the row: x runs from -390 to 390 in steps of 130. The 3 here and the 7 in the
        // width above belong to a word of seven letters and must change with its length.
        float x = -3 * 130.f + i * 130.f;
        auto* tile =
            Ui::Shape(std::string("Letter") + word[i], mark, {0.5f, 0.5f}, {x, (i % 2) ? -12.f : 12.f},
                      {118, 118}, Palette::Tiles[i % 8], ShapeKind::RoundedRect, 26);
        // Even letters start 12 units up and odd ones 12 down, with opposite tilts. The tween
        // below takes each to the other height, so neighbours move against each other.
        tile->transform().localRotation = (i % 2) ? 4.f : -4.f;
        auto* t = Ui::Label("Char", tile->gameObject(), std::string(1, word[i]), 84, Color::White(),
                            {0.5f, 0.5f}, {0, 2}, {110, 110});
        t->shadow = true;
        // A gentle bob so the loader feels alive.
        DOAnchorPos(tile->transform(), {x, (i % 2) ? 12.f : -12.f}, 0.9f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(i * 0.08f);
    }
    Ui::Label("Tagline", root, "six puzzle games, one pocket", 46, Palette::TextDim, {0.5f, 0.5f}, {0, 100},
              {900, 70});

    // Loader with its progress bar.
    GameObject* loader = Ui::Node("Loader", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // Replaces the fixed 1080 x 1920 box given to Node, so the loader follows the size of the
    // screen.
    loader->transform().Stretch();
    auto* load = loader->AddComponent<LoadScene>();
    load->delayAfterScenceLoaded = 1;
    GameObject* indicator = Ui::Node("LoadingIndicator", loader, {0.5f, 0}, {0, 360}, {640, 120});
    Ui::Shape("Track", indicator, {0.5f, 0}, {0, 0}, {640, 34}, Palette::Panel, ShapeKind::RoundedRect, 17);
    auto* fill =
        Ui::Shape("Fill", indicator, {0, 0}, {0, 0}, {640, 34}, Palette::Accent, ShapeKind::RoundedRect, 17);
    // The bar is as wide as the track and lies exactly over it; progress shows through fillAmount,
    // not through a change of width.
    fill->filled = true;
    fill->fillAmount = 0;
    Ui::Label("Loading", indicator, "Loading…", 40, Palette::TextDim, {0.5f, 0}, {0, 56}, {640, 60});
    load->_loadingIndicator = indicator;
    load->_progressBar = fill;

    // The fader, above everything, its cover on a child so hiding it keeps the fader running.
    GameObject* blockerRoot = Ui::Layer("ScreenBlocker", 30000);
    auto* blocker = blockerRoot->AddComponent<ScreenBlocker>();
    blocker->canvas = blockerRoot->GetComponent<Canvas>();
    auto* cover = Ui::Fill("Cover", blockerRoot)->AddComponent<Image>();
    // Transparent, ignored by raycasts and inactive, so at the start the cover neither hides nor
    // blocks the screen below.
    cover->color = Palette::BackgroundDeep.WithAlpha(0);
    cover->raycastTarget = false;
    cover->gameObject()->SetActive(false);
    blocker->imageBlocker = cover;

    root->AddComponent<WelcomeScene>();
}

// Returns the palette colour that the welcome background uses, so the two stay equal when the
// palette changes.
Color LaunchColor() {
    return Palette::Background;
}
