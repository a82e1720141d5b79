/*
 * Builds the two replay screens: the viewer, a control bar laid over the board being watched, and
 * the list of a game's kept rounds. Both builders create their objects once, with empty texts
 * where the content varies, and store them in the ReplayViewer or ReplayListUI component, which
 * works with them from then on. The viewer is returned as its component, the list as its root
 * object.
 */
#include "content/ReplayContent.h"

#include "content/Palette.h"
#include "content/ShellUi.h"
#include "content/Ui.h"
#include "replay/ReplayListUI.h"
#include "replay/ReplayViewer.h"

namespace ReplayContent {
namespace {
// Over the board and its panels, under the fader and the house advertisement.
constexpr int kViewerOrder = 400;
constexpr float kBarHeight = 250;
// Over the game menus, under the question and status panels.
constexpr int kListOrder = 320;
}  // namespace

ReplayViewer* BuildViewer() {
    GameObject* root = Ui::Layer("ReplayViewer", kViewerOrder);
    // Switched off before anything is added, so the viewer's fields are filled by the time the
    // caller wakes it.
    root->SetActive(false);
    GameObject* content = Ui::Fill("Content", root);
    // A clear veil: the watched board takes no taps.
    auto* veil = Ui::Fill("Veil", content)->AddComponent<Image>();
    veil->color = Color::Clear();
    // The bar is made after the veil and so lies above it; made first, its buttons would be
    // covered and get no taps.
    GameObject* frame =
        Ui::Node("Bar", content, {0.5f, 0}, {0, ShellUi::kBannerHeight + 4}, {1040, kBarHeight});
    // With the pivot on the lower edge, the position is where the bar's bottom stands, 4 above the
    // banner strip, and the height extends upwards from there.
    frame->transform().pivot = {0.5f, 0};
    Ui::Shape("Body", frame, {0.5f, 0.5f}, {0, 0}, {1040, kBarHeight}, Palette::Panel, ShapeKind::RoundedRect,
              48);
    auto* viewer = root->AddComponent<ReplayViewer>();
    viewer->content = content;
    viewer->frame = frame;
    viewer->statusText = Ui::Label("Status", frame, "", 38, Palette::Text, {0.5f, 1}, {0, -12}, {980, 96});
    struct Spec {
        const char* name;
        const char* caption;
        float x, width;
        Color color;
    };
    // The order matters: the fields below are filled by index, so a moved row would wire the wrong
    // button. Positions and widths leave gaps of 20: Back ends at -400 + 80 = -320 and Play starts
    // at -170 - 130 = -300.
    const Spec specs[] = {
        {"BackButton", "<", -400, 160, Palette::PanelLight},
        {"PlayButton", "Pause", -170, 260, Palette::Accent},
        {"ForwardButton", ">", 60, 160, Palette::PanelLight},
        {"SpeedButton", "1x", 250, 180, Palette::PanelLight},
        {"CloseButton", "Close", 430, 140, Palette::Negative},
    };
    Button* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        const Spec& s = specs[i];
        // Buttons narrower than 170 get the larger caption: the two arrows and Close 60, Pause and
        // the speed 48.
        buttons[i] = Ui::MakeButton(s.name, frame, s.caption, s.color, {0.5f, 0}, {s.x, 18}, {s.width, 120},
                                    s.width < 170 ? 60.f : 48.f);
        ShellUi::ClickSound(buttons[i]);
    }
    viewer->backButton = buttons[0];
    viewer->playButton = buttons[1];
    viewer->forwardButton = buttons[2];
    viewer->speedButton = buttons[3];
    viewer->closeButton = buttons[4];
    // The root is still inactive here, so the search has to include inactive objects, which is
    // what true asks for.
    viewer->playLabel = buttons[1]->GetComponentInChildren<Text>(true);
    viewer->speedLabel = buttons[3]->GetComponentInChildren<Text>(true);
    return viewer;
}
GameObject* BuildList() {
    // The statistics panel's frame, so the list opened from it covers it whole.
    ShellUi::Panel p = ShellUi::BuildPanel("ReplayList", nullptr, kListOrder, {980, 1640}, "Replays");
    // Size and lift repeat kFrame and kFrameY of PopupStatistics.cpp by value; change them
    // together or the panel below will show at the edges.
    p.frame->transform().anchoredPosition = {0, 40};
    auto* list = p.root->AddComponent<ReplayListUI>();
    ShellUi::Bind(*list, p);
    list->titleText = p.frame->Find("Title")->GetComponent<Text>();
    for (size_t i = 0; i < ReplayListUI::kRowsPerPage; ++i) {
        // Rows are 150 high and 175 apart, from 460 down. Five rows end at -240 - 75 = -315, clear
        // of the note that starts at -375; a sixth would reach -490 and run into it.
        const float y = 460 - 175 * float(i);
        GameObject* row = Ui::Node("Row" + std::to_string(i), p.frame, {0.5f, 0.5f}, {0, y}, {820, 150});
        Ui::Shape("Back", row, {0.5f, 0.5f}, {0, 0}, {820, 150}, Palette::PanelLight, ShapeKind::RoundedRect,
                  32)
            ->raycastTarget = false;
        ReplayListUI::Row r;
        r.root = row;
        r.label = Ui::Label("Label", row, "", 38, Palette::Text, {0.5f, 0.5f}, {-175, 0}, {440, 130},
                            TextAnchor::MiddleLeft);
        r.watch = Ui::MakeButton("WatchButton", row, "Watch", Palette::Accent, {0.5f, 0.5f}, {150, 0},
                                 {170, 110}, 40, Palette::BackgroundDeep);
        r.share = Ui::MakeButton("ShareButton", row, "Share", Palette::Panel, {0.5f, 0.5f}, {320, 0},
                                 {150, 110}, 40);
        ShellUi::ClickSound(r.watch.Get());
        ShellUi::ClickSound(r.share.Get());
        // Added last, because the list receives a copy of r and fields set afterwards would not
        // reach it.
        list->rows.push_back(r);
    }
    list->noteText =
        Ui::Label("Note", p.frame, "", 36, Palette::TextDim, {0.5f, 0.5f}, {0, -430}, {820, 110});
    list->newerButton =
        ShellUi::WideButton("NewerButton", p.frame, "Newer", Palette::PanelLight, {-210, -640}, {340, 120});
    list->olderButton =
        ShellUi::WideButton("OlderButton", p.frame, "Older", Palette::PanelLight, {210, -640}, {340, 120});
    list->closeButton = ShellUi::CornerClose("ReplayListClose", p.frame);
    return p.root;
}
}  // namespace ReplayContent
