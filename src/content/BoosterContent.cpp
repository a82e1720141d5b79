/*
 * Builds the controls through which a board offers its boosters: a button template, a banner
 * panel, an out-of-moves panel, and the row that ties them to a game. BuildBoosterRow is the entry
 * point; it loads the game's presets and stores the holder and both panels in the row. Each panel
 * is a canvas layer with a dimmer behind a frame, created inactive by PanelLayer. Its builder
 * therefore has to fill in the component and then activate the root, in that order.
 */
#include "content/BoosterContent.h"

#include "boosters/BoosterBlockerPanelUI.h"
#include "boosters/BoosterButtonUI.h"
#include "boosters/BoosterHolderLayout.h"
#include "boosters/BoosterPresetList.h"
#include "boosters/BoosterRow.h"
#include "boosters/LastChancePanelUI.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Templates.h"

namespace {
constexpr Color kClear(0, 0, 0, 0);
constexpr Vec2 kCentre{0.5f, 0.5f};

// Takes no raycasts, so decoration lying over a button does not catch the tap in the button's
// place.
Image* Decor(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             ShapeKind kind = ShapeKind::RoundedRect, float radius = 0) {
    Image* image = Ui::Shape(name, parent, anchor, pos, size, color, kind, radius);
    image->raycastTarget = false;
    return image;
}

// A screen-covering layer of its own drawing order, so it dims the board and takes the taps.
// Built inactive: a panel wakes (and hides its content) only once it is wired.
GameObject* PanelLayer(const std::string& name, GameObject* parent, int sortingOrder) {
    // The caller must activate the returned root once its panel component is wired; nothing here
    // does so.
    GameObject* root = Ui::Fill(name, parent);
    root->SetActive(false);
    auto* canvas = root->AddComponent<Canvas>();
    // Lets the layer use its own order instead of its place in the parent's canvas. The raycaster
    // belongs to this canvas, so the panel's buttons and dimmer can be hit.
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<GraphicRaycaster>();
    return root;
}

// The dimmer catches every tap that is not meant for a raised target.
Image* Dimmer(GameObject* content, float alpha) {
    // The zero size is a placeholder that Stretch replaces. Made with Ui::Shape and not Decor,
    // which would turn off the raycasts it needs to catch taps.
    Image* dim = Ui::Shape("Dimmer", content, kCentre, {0, 0}, {0, 0}, Color(0.02f, 0.02f, 0.08f, alpha),
                           ShapeKind::Rect);
    dim->transform().Stretch();
    return dim;
}

Button* CloseCross(GameObject* parent, Vec2 anchor, Vec2 pos) {
    Button* button = Ui::MakeButton("CloseButton", parent, "", Palette::Negative, anchor, pos, {104, 104});
    // Two 56 x 12 bars turned opposite ways form the cross; a radius of 6, half their height,
    // rounds the ends fully.
    for (float angle : {45.f, -45.f})
        Decor("Cross", button->gameObject(), kCentre, {0, 0}, {56, 12}, Color::White(),
              ShapeKind::RoundedRect, 6)
            ->transform()
            .localRotation = angle;
    return button;
}

GameObject* Holder(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* holder = Ui::Node(name, parent, anchor, pos, size);
    holder->AddComponent<BoosterHolderLayout>();
    return holder;
}
}  // namespace

namespace BoosterContent {
// The badge and price tag share a height of 244. Measured from the centre, the badge spans -56 to
// 120 and the tag -118 to -58, so they sit 2 units apart; moving or enlarging either makes them
// touch.
GameObject* BuildBoosterButton(GameObject* parent) {
    GameObject* root = Ui::Node("BoosterButton", parent, kCentre, {0, 0}, {200, 244});
    root->AddComponent<Image>()->color = kClear;  // the whole button is the touch area
    // Same size as the badge but 10 units lower, so a strip shows beneath it.
    Decor("Shadow", root, kCentre, {0, 22}, {176, 176}, Palette::Shadow, ShapeKind::RoundedRect, 46);
    Image* badge =
        Decor("Icon", root, kCentre, {0, 32}, {176, 176}, Color::White(), ShapeKind::RoundedRect, 46);
    Decor("Shine", badge->gameObject(), {0.5f, 1}, {0, -10}, {148, 58}, Color(1, 1, 1, 0.18f),
          ShapeKind::RoundedRect, 29);
    Image* tag = Decor("Price", root, {0.5f, 0}, {0, 4}, {156, 60}, Palette::BackgroundDeep,
                       ShapeKind::RoundedRect, 30);
    Decor("Diamond", tag->gameObject(), {0, 0.5f}, {16, 0}, {32, 40}, Palette::Info, ShapeKind::Diamond);
    Text* cost = Ui::Label("Cost", tag->gameObject(), "0", 40, Palette::Text, {1, 0.5f}, {-16, 0}, {96, 52},
                           TextAnchor::MiddleRight);
    auto* button = root->AddComponent<Button>();
    // The root's own image is fully clear, so the button's visual feedback goes to the badge,
    // which can be seen.
    button->targetGraphic = badge;
    auto* ui = root->AddComponent<BoosterButtonUI>();
    ui->icon = badge;
    ui->button = button;
    ui->costText = cost;
    ui->affordableColor = Palette::Text;
    ui->unaffordableColor = Palette::Negative;
    return root;
}

BoosterBlockerPanelUI* BuildBlockerPanel(GameObject* parent) {
    GameObject* root = PanelLayer("BoosterBlockerPanel", parent, kBlockerSortingOrder);
    GameObject* content = Ui::Fill("Content", root);
    Image* dim = Dimmer(content, 0.62f);
    // Used both to place the frame and as the panel's show position, so the two cannot drift
    // apart.
    const Vec2 framePos{0, -36};
    Image* frame = Ui::Shape("Frame", content, {0.5f, 1}, framePos, {1000, 250}, Palette::Panel,
                             ShapeKind::RoundedRect, 40);
    frame->outlineWidth = 3;
    frame->outlineColor = Palette::PanelLight;
    Image* badge = Decor("Icon", frame->gameObject(), {0, 0.5f}, {30, 0}, {170, 170}, Color::White(),
                         ShapeKind::RoundedRect, 44);
    // The text column starts 30 units right of the icon, which ends at 30 + 170 = 200. It ends at
    // 230 + 620 = 850, and the close button begins at 1000 - 30 - 104 = 866, so wider text would
    // run under the button.
    Text* title = Ui::Label("Title", frame->gameObject(), "", 62, Palette::Accent, {0, 1}, {230, -28},
                            {620, 80}, TextAnchor::MiddleLeft);
    title->shadow = true;
    // Under the title, so the banner may lose height at its foot when it must keep off a board.
    Text* description = Ui::Label("Description", frame->gameObject(), "", 42, Palette::Text, {0, 1},
                                  {230, -112}, {620, 96}, TextAnchor::UpperLeft);
    Button* close = CloseCross(frame->gameObject(), {1, 0.5f}, {-30, 0});

    auto* panel = root->AddComponent<BoosterBlockerPanelUI>();
    panel->content = content;
    panel->frame = frame->gameObject();
    panel->showPosition = framePos;
    panel->dimmer = dim;
    panel->closeButton = close;
    panel->icon = badge;
    panel->titleText = title;
    panel->descriptionText = description;
    // Has to stay after the assignments above, since the panel wakes here and uses them.
    root->SetActive(true);
    return panel;
}

LastChancePanelUI* BuildLastChancePanel(GameObject* parent) {
    GameObject* root = PanelLayer("LastChancePanel", parent, kLastChanceSortingOrder);
    GameObject* content = Ui::Fill("Content", root);
    // A light veil and a compact frame: the stuck board stays readable around the offer.
    Image* dim = Dimmer(content, 0.38f);
    // Measured from the frame's top, the subtitle ends at 225, the booster holder covers 245 to
    // 495 and the close button starts at 534. A taller holder needs a taller frame.
    Image* frame =
        Ui::Shape("Frame", content, kCentre, {0, 40}, {980, 700}, Palette::Panel, ShapeKind::RoundedRect, 56);
    frame->outlineWidth = 4;
    frame->outlineColor = Palette::PanelLight;
    GameObject* f = frame->gameObject();
    Ui::Label("Title", f, "Out of moves!", 92, Palette::Accent, {0.5f, 1}, {0, -40}, {900, 120})->shadow =
        true;
    Ui::Label("Subtitle", f, "Use a booster to keep playing", 46, Palette::TextDim, {0.5f, 1}, {0, -155},
              {900, 70});
    // Left empty here and passed to the panel below as the place for its booster buttons.
    GameObject* holder = Holder("Boosters", f, kCentre, {0, -20}, {920, 250});
    Button* close = Ui::MakeButton("CloseButton", f, "No thanks", Palette::PanelLight, {0.5f, 0}, {0, 46},
                                   {440, 120}, 50, Palette::Text);

    auto* panel = root->AddComponent<LastChancePanelUI>();
    panel->content = content;
    panel->frame = f;
    // Repeats the position given to the frame above; change both together, or the panel will show
    // somewhere other than where it was laid out.
    panel->showPosition = {0, 40};
    panel->dimmer = dim;
    panel->closeButton = close;
    panel->boosterHolderTransform = holder;
    root->SetActive(true);
    return panel;
}

void RegisterTemplates() {
    Templates::Register(kButton, [](GameObject* holder) { return BuildBoosterButton(holder); });
}

void BuildBoosterRow(BoosterRow& row, GameObject* boardRoot, const std::string& gameId, Vec2 holderPos,
                     Vec2 holderSize) {
    // Makes the row independent of registration order: the button template is added if it is
    // missing and left alone if it is already there.
    if (!Templates::Has(kButton)) RegisterTemplates();
    row.boosterPresets = BoosterPresetList::Load(gameId);
    // The holder and both panels are children of the board's root, so they belong to that board
    // and are not shared between games.
    row.boosterHolderTransform = Holder("BoosterHolder", boardRoot, {0.5f, 0}, holderPos, holderSize);
    row.boosterBlockerPanel = BuildBlockerPanel(boardRoot);
    row.lastChancePanel = BuildLastChancePanel(boardRoot);
}
}  // namespace BoosterContent
