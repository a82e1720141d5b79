/*
 * Builds the two reward buttons: one for watching an ad and one for opening the daily reward.
 * Their parts are sized as fractions of the given size, so the buttons scale as a whole apart from
 * a few fixed offsets. The builders add the component that runs the button, fill its pointers and
 * return it, leaving the click behaviour to that component. The ad button starts hidden, while the
 * daily reward button starts visible with its badge on.
 */
#include "content/RewardButtons.h"

#include "content/Palette.h"
#include "content/RewardIcons.h"
#include "content/ShellUi.h"
#include "rewards/OpenRewardButtonUI.h"
#include "rewards/RewardAdsAmount.h"
#include "rewards/WatchAdsButtonUI.h"

namespace RewardButtons {
WatchAdsButtonUI* BuildWatchAdsButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                      float size) {
    // The root carries the Button and the component and stays active. Only the content is
    // switched, so the component can go on working while nothing is shown.
    GameObject* root = Ui::Node(name, parent, anchor, pos, {size, size});
    // Everything that can be seen or hit is inside the content, so a hidden button takes no click.
    GameObject* content = Ui::Fill("Content", root);
    Ui::Shape("Shadow", content, {0.5f, 0.5f}, {0, -8}, {size, size}, Palette::Shadow, ShapeKind::Circle)
        ->raycastTarget = false;
    // The face keeps its raycast setting, unlike the shadow and the tag, and serves as the
    // button's target graphic.
    auto* face =
        Ui::Shape("Face", content, {0.5f, 0.5f}, {0, 0}, {size, size}, Palette::Positive, ShapeKind::Circle);
    GameObject* icon = Ui::Node("Icon", content, {0.5f, 0.5f}, {0, size * 0.06f}, {size, size});
    RewardIcons::Play(icon, size * 0.42f, Palette::BackgroundDeep);
    auto* tag = Ui::Shape("Tag", content, {0.5f, 0}, {0, -size * 0.1f}, {size * 0.92f, size * 0.34f},
                          Palette::BackgroundDeep, ShapeKind::RoundedRect, size * 0.18f);
    tag->raycastTarget = false;
    auto* amount = Ui::Label("Amount", tag->gameObject(), "+50", size * 0.25f, Palette::Accent, {0.5f, 0.5f},
                             {0, 1}, {size * 0.86f, size * 0.32f});
    // The component sits on the label and is given that same label, so it can replace the text set
    // above with the real amount.
    amount->gameObject()->AddComponent<RewardAdsAmount>()->rewardText = amount;
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = face;
    ShellUi::ClickSound(button);
    auto* watch = root->AddComponent<WatchAdsButtonUI>();
    watch->button = button;
    watch->content = content;
    // Hidden last, once everything is connected; the button appears when something switches the
    // content on again.
    content->SetActive(false);
    return watch;
}

OpenRewardButtonUI* BuildOpenRewardButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                                          float size) {
    Button* button = ShellUi::RoundButton(name, parent, anchor, pos, size, Palette::PanelLight);
    RewardIcons::Gift(button->gameObject()->Find("Icon"), size * 0.62f);
    auto* badge = Ui::Shape("Badge", button->gameObject(), {1, 1}, {6, 6}, {size * 0.36f, size * 0.36f},
                            Palette::Negative, ShapeKind::Circle);
    badge->raycastTarget = false;
    badge->outlineWidth = 4;
    // The outline uses the screen's background colour, so the badge looks cut out of the button's
    // edge.
    badge->outlineColor = Palette::Background;
    Ui::Label("Mark", badge->gameObject(), "!", size * 0.3f, Palette::Text, {0.5f, 0.5f}, {0, 2},
              {size * 0.36f, size * 0.36f});
    auto* open = button->gameObject()->AddComponent<OpenRewardButtonUI>();
    open->openDailyRewardButton = button;
    // The badge object is handed over apart from the button, so the notification can be turned off
    // while the button stays. The exclamation mark is its child and vanishes with it.
    open->dailyRewardNotificationGO = badge->gameObject();
    return open;
}
}  // namespace RewardButtons
