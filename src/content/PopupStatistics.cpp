// The statistics panel: six figures, the chart of the last rounds and the histogram of the
// highest pieces, or a friendly line before the first round.
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellUi.h"
#include "history/StatisticsPanelUI.h"
#include "replay/ReplayListUI.h"
#include "shell/GameRegistry.h"

namespace {
// Lifted clear of the banner strip along the bottom.
constexpr Vec2 kFrame{980, 1640};
constexpr float kFrameY = 40;
// Three tiles with centres 305 apart leave gaps of 15 and reach from -450 to 450, the same 900 as
// the width of kWell. Change the width here, the column positions in BuildStatisticsPanel and
// kWell together.
constexpr Vec2 kTile{290, 150};
constexpr Vec2 kWell{900, 360};
// Margin on each side between a well and the area drawn into: a 900 by 360 well leaves 860 by 320.
constexpr float kInset = 20;

// A figure: its caption over its value.
Ref<Text> Figure(GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos) {
    auto* tile = Ui::Shape(name, parent, {0.5f, 0.5f}, pos, kTile, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 28);
    tile->raycastTarget = false;
    // The caption is tied to the tile's top edge and the value to its bottom edge. The caption
    // never changes, so just the value label is returned.
    Ui::Label("Caption", tile->gameObject(), caption, 34, Palette::TextDim, {0.5f, 1}, {0, -14}, {260, 44});
    return Ui::Label("Value", tile->gameObject(), "", 58, Palette::Text, {0.5f, 0}, {0, 18}, {260, 70});
}

// A dark well with a caption above it; returns the area drawn into.
GameObject* Well(GameObject* parent, const std::string& name, const std::string& caption, float y, Vec2 size,
                 Text** captionOut = nullptr) {
    // The caption's centre lies 36 above the well's upper edge. For the round chart that is 30 +
    // 360 / 2 + 36 = 246, for the piece chart -395 + 150 + 36 = -209.
    Text* title = Ui::Label(name + "Caption", parent, caption, 40, Palette::TextDim, {0.5f, 0.5f},
                            {0, y + size.y / 2 + 36}, {size.x, 52});
    // A caller whose caption is fixed leaves captionOut null; the piece chart starts with an empty
    // caption and passes a pointer so the panel can hold the label.
    if (captionOut) *captionOut = title;
    auto* well = Ui::Shape(name + "Well", parent, {0.5f, 0.5f}, {0, y}, size, Palette::BackgroundDeep,
                           ShapeKind::RoundedRect, 30);
    well->raycastTarget = false;
    GameObject* area =
        Ui::Node(name, well->gameObject(), {0.5f, 0.5f}, {0, 0}, size - Vec2{2 * kInset, 2 * kInset});
    return area;
}
}  // namespace

namespace ShellContent {
GameObject* BuildStatisticsPanel() {
    // Over the main menu and the game menus that open it, under the settings and the legal texts.
    ShellUi::Panel p = ShellUi::BuildPanel("StatisticsPanel", nullptr, 205, kFrame, "Statistics");
    auto* panel = p.root->AddComponent<StatisticsPanelUI>();
    ShellUi::Bind(*panel, p);
    p.frame->transform().anchoredPosition = {0, kFrameY};
    panel->titleText = p.frame->Find("Title")->GetComponent<Text>();

    panel->emptyText =
        Ui::Label("EmptyText", p.frame, "", 52, Palette::TextDim, {0.5f, 0.5f}, {0, 120}, {800, 360});
    panel->emptyText->lineSpacing = 1.2f;

    // Figures and charts hang under this one object, beside the empty text and not above it, so
    // the panel can swap the two views by switching whole objects.
    GameObject* summary = Ui::Fill("Summary", p.frame);
    panel->summary = summary;
    const float xs[3] = {-305, 0, 305};
    panel->playedText = Figure(summary, "Played", "Rounds", {xs[0], 570});
    panel->bestText = Figure(summary, "Best", "Best", {xs[1], 570});
    panel->averageText = Figure(summary, "Average", "Average", {xs[2], 570});
    panel->medianText = Figure(summary, "Median", "Median", {xs[0], 400});
    panel->timeText = Figure(summary, "Time", "Time played", {xs[1], 400});
    panel->streakText = Figure(summary, "Streak", "In a row", {xs[2], 400});
    // The 100 here and the 50 in the chart's caption are plain text, not tied to a constant; keep
    // them in step with the counts the panel works with.
    Ui::Label("RecentNote", summary, "Average and median of the last 100 rounds", 30, Palette::TextDim,
              {0.5f, 0.5f}, {0, 295}, {kWell.x, 40});

    GameObject* chart = Well(summary, "Chart", "Last 50 rounds", 30, kWell);
    panel->chartArea = chart;
    // The one bar made here is a pattern for the panel, anchored at the area's lower left corner;
    // its size of 10 by 10 is just a start. The colours for ordinary and best bars go along with
    // it.
    auto* bar = Ui::Shape("Bar", chart, {0, 0}, {0, 0}, {10, 10}, Palette::Info, ShapeKind::RoundedRect, 4);
    bar->raycastTarget = false;
    panel->barTemplate = bar->gameObject();
    panel->barColor = Palette::Info;
    panel->bestColor = Palette::Accent;
    auto* marker = Ui::Label("BestMarker", chart, "Best", 30, Palette::Accent, {0, 0}, {0, 0}, {90, 40});
    panel->bestMarker = marker->gameObject();

    // The histogram has a parent of its own inside the summary, so it can be hidden while the
    // figures and the round chart stay.
    GameObject* pieces = Ui::Fill("Pieces", summary);
    panel->pieces = pieces;
    Text* piecesCaption = nullptr;
    GameObject* area = Well(pieces, "PieceChart", "", -395, {kWell.x, 300}, &piecesCaption);
    panel->piecesCaption = piecesCaption;
    panel->pieceArea = area;
    // The column is 260 high, exactly the inner height of its 300 well less two insets of 20. Its
    // bar starts 44 up, which leaves the 40 high value label room beneath it. The panel gets just
    // the column, so the parts are reached through it.
    GameObject* column = Ui::Node("Column", area, {0, 0}, {0, 0}, {100, 260});
    auto* columnBar =
        Ui::Shape("Bar", column, {0.5f, 0}, {0, 44}, {64, 10}, Palette::Positive, ShapeKind::RoundedRect, 10);
    columnBar->raycastTarget = false;
    Ui::Label("Value", column, "", 30, Palette::Text, {0.5f, 0}, {0, 0}, {104, 40});
    Ui::Label("Count", column, "", 28, Palette::TextDim, {0.5f, 0}, {0, 0}, {104, 38});
    panel->pieceTemplate = column;

    panel->replaysButton = ShellUi::WideButton("StatisticsReplaysButton", p.frame, "Replays", Palette::Info,
                                               {0, -620}, {420, 110});
    // The button is a child of the frame, not of the summary, so hiding the summary does not hide
    // it. It starts switched off and has to be turned on by whoever offers replays.
    panel->replaysButton->gameObject()->SetActive(false);
    // A game's kept rounds, to watch again or share.
    panel->onReplays = [](const std::string& id) {
        // The panel passes a game's id, while the replay list is opened by the game's name, hence
        // the lookup. An unknown id finds no row and the press does nothing.
        if (const GameRow* row = GameRegistry::Find(id)) OpenReplayList(row->name);
    };
    panel->closeButton = ShellUi::WideButton("StatisticsCloseButton", p.frame, "Close", Palette::PanelLight,
                                             {0, -740}, {420, 110});
    return p.root;
}
}  // namespace ShellContent
