/*
 * Builds the daily reward popup from shapes and labels, and the manager that points at it.
 * BuildPopup makes the panel, puts the popup component on its root, then fills that component's
 * fields with the tiles, the countdown and the buttons as each is made. A tile does the same on a
 * smaller scale, storing its own parts in its DayUI. BuildManager needs the pointer that
 * BuildPopup hands out, so the popup is built first.
 */
#include "content/DailyRewardContent.h"

#include "content/Palette.h"
#include "content/RewardIcons.h"
#include "content/ShellUi.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPopup.h"
#include "rewards/DayUI.h"
#include "vfx/Rotator.h"

using DailyRewards::DailyRewardPopup;
using DailyRewards::DayUI;

namespace {
constexpr Vec2 kFrame{940, 1480};
constexpr Vec2 kTile{260, 270};
constexpr Vec2 kBigTile{840, 250};
constexpr int kSortingOrder = 250;  // over the menus, under the status panel

// Decoration ignores raycasts, so it does not catch touches meant for something else.
Image* Decor(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color, ShapeKind kind,
             float radius = 0) {
    Image* img = Ui::Shape(name, parent, {0.5f, 0.5f}, pos, size, color, kind, radius);
    img->raycastTarget = false;
    return img;
}

// A tile: the day, a diamond (three on the big day) over a light ray, the amount, a marker around
// the day the next claim pays and a check mark once claimed.
DayUI* Tile(GameObject* parent, int day, Vec2 pos, Vec2 size, bool big) {
    GameObject* tile = Ui::Node("Day" + std::to_string(day), parent, {0.5f, 0.5f}, pos, size);
    auto* ui = tile->AddComponent<DayUI>();
    // Behind the tile's body, so it shows as a gold rim.
    auto* marker = Decor("CurrentDayMarker", tile, {0, 0}, size + Vec2{16, 16}, Palette::Accent,
                         ShapeKind::RoundedRect, 42);
    ui->currentDayMarker = marker->gameObject();
    // The marker is 16 larger than this body, 8 on each side, and its corner radius of 42 is the
    // body's 34 plus the same 8, so the rim keeps an even width round the corners.
    Decor("Body", tile, {0, 0}, size, big ? Color::Hex(0x453A7A) : Palette::PanelLight,
          ShapeKind::RoundedRect, 34);

    // On a small tile the turning ray keeps to the band between the day and the amount.
    const Vec2 gem = big ? Vec2{-240, -6} : Vec2{0, 8};
    auto* rays = Decor("LightRay", tile, gem, Vec2{1, 1} * (big ? 232.f : 130.f),
                       Color::Hex(0xFFD75E).WithAlpha(0.8f), ShapeKind::Star);
    rays->gameObject()->AddComponent<Rotator>()->speed = 12;
    ui->lightRayGO = rays->gameObject();

    // One node holds the single gem or all three, so DayUI keeps one pointer whatever the count.
    GameObject* diamonds = Ui::Node("Diamond", tile, {0.5f, 0.5f}, gem, {150, 150});
    if (big) {
        ShellUi::DiamondIcon(diamonds, 92, {-52, -18});
        ShellUi::DiamondIcon(diamonds, 92, {52, -18});
        // Added last, so the larger gem lies over the two beside it.
        ShellUi::DiamondIcon(diamonds, 110, {0, 28});
    } else {
        ShellUi::DiamondIcon(diamonds, 88, {0, 0});
    }
    ui->diamonGO = diamonds;

    // On the big tile the texts sit 330 from the left edge, clear of the ray: centred at -240 in a
    // tile 840 wide, it ends at 420 - 240 + 116 = 296.
    ui->dayNumberText = Ui::Label("DayNumber", tile, "Day " + std::to_string(day), 40, Palette::TextDim,
                                  big ? Vec2{0, 1} : Vec2{0.5f, 1}, big ? Vec2{330, -34} : Vec2{0, -10},
                                  {big ? 300.f : 230.f, big ? 54.f : 48.f},
                                  big ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    ui->rewardAmountText =
        Ui::Label("Amount", tile, "0", big ? 92 : 58, Palette::Accent, big ? Vec2{0, 0.5f} : Vec2{0.5f, 0},
                  big ? Vec2{330, -20} : Vec2{0, 10}, {big ? 300.f : 230.f, big ? 110.f : 64.f},
                  big ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    ui->rewardAmountText->shadow = true;
    if (big)
        Ui::Label("Caption", tile, "Big reward!", 40, Palette::Text, {1, 0.5f}, {-40, 0}, {220, 60},
                  TextAnchor::MiddleRight);

    // Created after the other parts, so the mark lies over the gem.
    auto* check = Decor("CheckMark", tile, {0, -4}, {130, 130}, Palette::Positive, ShapeKind::Circle);
    RewardIcons::Check(check->gameObject(), 84, Palette::BackgroundDeep);
    ui->checkMarkGO = check->gameObject();
    return ui;
}

Button* ClaimButton(GameObject* frame, const std::string& name, const std::string& caption, Color color,
                    Vec2 pos, Vec2 size) {
    return ShellUi::WideButton(name, frame, caption, color, pos, size);
}
}  // namespace

namespace DailyRewardContent {
GameObject* BuildPopup(DailyRewardPopup*& out) {
    ShellUi::Panel p =
        ShellUi::BuildPanel("DailyRewardPopup", nullptr, kSortingOrder, kFrame, "Daily Reward");
    Ui::Label("Subtitle", p.frame, "Come back every day for a bigger reward", 38, Palette::TextDim, {0.5f, 1},
              {0, -182}, {840, 52});
    auto* popup = p.root->AddComponent<DailyRewardPopup>();
    ShellUi::Bind(*popup, p);

    GameObject* days = Ui::Node("Days", p.frame, {0.5f, 0.5f}, {0, 0}, kFrame);
    // Columns fall at x -290, 0 and 290, which leaves 30 between tiles 260 wide. For i = 4 the
    // column is 1 and the row the second, so day 5 lands at {0, 60}.
    for (int i = 0; i < 6; ++i) {
        const Vec2 pos{(float(i % 3) - 1) * 290, i < 3 ? 345.f : 60.f};
        popup->dayUIs.push_back(Tile(days, i + 1, pos, kTile, false));
    }
    // Pushed last, so a tile's index plus 1 is its day throughout dayUIs. Its width lines up with
    // the rows above: 3 * 260 + 2 * 30 = 840.
    popup->dayUIs.push_back(Tile(days, 7, {0, -220}, kBigTile, true));

    // The countdown and the plain claim share a place: only one of them shows at a time.
    auto* countdown =
        Ui::Label("NextRewardIn", p.frame, "00:00:00", 76, Palette::Text, {0.5f, 0.5f}, {0, -455}, {500, 90});
    countdown->shadow = true;
    Ui::Label("Caption", countdown->gameObject(), "Next reward in", 38, Palette::TextDim, {0.5f, 1}, {0, 46},
              {500, 50});
    popup->nextRewardInText = countdown;
    popup->normalClaimButton =
        ClaimButton(p.frame, "NormalClaimButton", "Claim", Palette::Positive, {0, -440}, {560, 140});
    Button* ads = ClaimButton(p.frame, "AdsClaimButton", "X2", Palette::Accent, {0, -610}, {560, 130});
    // "X2" beside a play sign: the label sits right of centre.
    if (GameObject* label = ads->gameObject()->Find("Label")) {
        label->transform().anchoredPosition = {60, 2};
        label->transform().sizeDelta = {200, 110};
    }
    // Measured from the button's centre, "Watch" spans -250 to -130, the play sign -130 to -50 and
    // the moved label -40 to 160. They fit the half width of 280 without overlapping; widening one
    // means shifting the others.
    GameObject* play = Ui::Node("Play", ads->gameObject(), {0.5f, 0.5f}, {-90, 2}, {80, 80});
    RewardIcons::Play(play, 70, Palette::BackgroundDeep);
    Ui::Label("Watch", ads->gameObject(), "Watch", 34, Palette::BackgroundDeep, {0.5f, 0.5f}, {-190, 2},
              {120, 60});
    popup->adsClaimButton = ads;

    // Positive offsets from the top right corner let the button overhang the frame by 30 both
    // ways.
    Button* close =
        ShellUi::RoundButton("DailyRewardCloseButton", p.frame, {1, 1}, {30, 30}, 110, Palette::Negative);
    ShellUi::CloseIcon(close->gameObject()->Find("Icon"), 50, Palette::Text);
    popup->closeButton = close;

    out = popup;
    return p.root;
}

void BuildManager(GameObject* managers, DailyRewardPopup* popup) {
    // The manager has its own object under the managers node, so hiding the popup does not switch
    // it off.
    auto* manager =
        GameObject::Create("DailyRewardManager", managers)->AddComponent<DailyRewards::DailyRewardManager>();
    manager->dailyRewardPopup = popup;
    manager->playTimeToShow = 120;
    manager->debug = false;
}
}  // namespace DailyRewardContent
