/*
 * Shows one game's round statistics in a popup. Open stores the subject, subscribes to the
 * history's Added event and calls Fill, which computes the stats afresh, sets the texts and lays
 * out the score bars and piece columns. Both layouts draw their objects from Pool, which clones a
 * template and reuses the clones on later fills. While the panel is shown, a change to the same
 * game's history runs Fill again.
 */
#include "history/StatisticsPanelUI.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "board/Helper.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"
#include "history/RoundHistory.h"

namespace {
constexpr size_t kMinSlots = 12;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Clock::Now().time_since_epoch()).count();
}

void SetText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}

std::string Decimal(double v) {
    // Whole values and those from 1000 up go without a decimal: 12.5 stays "12.5", while 1234.5 is
    // rounded to 1235 before it is formatted.
    if (v >= 1000 || std::floor(v) == v) return Helper::FormatNumber((long long)std::llround(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

Vec2 SizeOf(const GameObject* go) {
    return go->transform().sizeDelta;
}
}  // namespace

// The two largest units are shown and the rest is cut off: 3725 seconds read "1h 02m", 65 seconds
// "1m 05s". A negative time reads "0s".
std::string StatisticsPanelUI::DurationText(int64_t ms) {
    const int64_t s = std::max<int64_t>(ms, 0) / 1000;
    char buf[48];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%lldh %02lldm", (long long)(s / 3600), (long long)(s / 60 % 60));
    else if (s >= 60)
        std::snprintf(buf, sizeof buf, "%lldm %02llds", (long long)(s / 60), (long long)(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%llds", (long long)s);
    return buf;
}

void StatisticsPanelUI::Awake() {
    PopupUI::Awake();
    // The first panel to wake is the shared one; a later one does not replace it, and OnDestroy
    // clears the pointer only for its owner.
    if (!instance_) instance_ = this;
    for (const Ref<GameObject>& t : {barTemplate, pieceTemplate})
        if (t) t->SetActive(false);
}

void StatisticsPanelUI::Start() {
    DefaultFocus(closeButton);
    Ref<StatisticsPanelUI> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Hide(nullptr, false);
        }));
    if (replaysButton)
        connections_.Add(replaysButton->onClick.Subscribe([self] {
            // The callback and the subject are read at the click, so both may be set or changed
            // after Start.
            if (self && self->onReplays) self->onReplays(self->subject_.id);
        }));
}

void StatisticsPanelUI::OnDestroy() {
    PopupUI::OnDestroy();
    if (instance_.Get() == this) instance_.Reset();
}

void StatisticsPanelUI::Open(Subject subject) {
    subject_ = std::move(subject);
    // A round ending behind the open panel (a game over while it shows) is drawn at once.
    Ref<StatisticsPanelUI> self(this);
    // Subscribed at each Open to the history current at that moment, since Current builds a new
    // one when the data folder changes. The id is compared with the subject at the time of the
    // event, so the handler follows the latest Open.
    added_ = RoundHistory::Current().Added.Subscribe([self](const std::string& id) {
        if (self && self->IsShown() && id == self->subject_.id) self->Fill();
    });
    // Called directly because the handler above ignores a panel that is not shown yet.
    Fill();
    Show(nullptr, true);
}

void StatisticsPanelUI::Fill() {
    const auto& rounds = RoundHistory::Current().Rounds(subject_.id);
    // Today is taken anew at each fill, so the streak is judged by the date of the last redraw.
    stats_ = RoundStats::Of(rounds, RoundStats::LocalDay(NowMs()));
    SetText(titleText, subject_.title);
    const bool empty = stats_.Empty();
    if (emptyText) {
        emptyText->gameObject()->SetActive(empty);
        emptyText->text = "No rounds yet.\nFinish a round of " + subject_.title + " and it shows up here.";
    }
    if (summary) summary->SetActive(!empty);
    if (replaysButton) replaysButton->gameObject()->SetActive(bool(onReplays) && !empty);
    // With no rounds nothing below is refreshed, and those parts keep what an earlier fill put
    // there.
    if (empty) return;
    SetText(playedText, Helper::FormatNumber(stats_.played));
    SetText(bestText, Helper::FormatNumber(stats_.best));
    SetText(averageText, Decimal(stats_.average));
    SetText(medianText, Decimal(stats_.median));
    SetText(timeText, DurationText(stats_.totalMs));
    SetText(streakText, std::to_string(stats_.streakDays) + (stats_.streakDays == 1 ? " day" : " days"));
    LayOutBars();
    LayOutPieces();
}

// Finds earlier clones among the area's children by the template's name, so a clone that is
// renamed is lost to reuse and a new one is made in its place. Clones beyond `count` are switched
// off and kept: going from 50 bars to 20 leaves 30 hidden for later.
std::vector<GameObject*> StatisticsPanelUI::Pool(GameObject* area, const GameObject* templ, size_t count) {
    std::vector<GameObject*> made;
    for (int i = 0; i < area->childCount(); ++i)
        if (area->GetChild(i)->name == templ->name && area->GetChild(i) != templ)
            made.push_back(area->GetChild(i));
    while (made.size() < count) made.push_back(Instantiate(*templ, area));
    // Needed for new clones as well, since the templates themselves are switched off in Awake.
    for (size_t i = 0; i < made.size(); ++i) made[i]->SetActive(i < count);
    made.resize(count);
    return made;
}

void StatisticsPanelUI::LayOutBars() {
    if (!chartArea || !barTemplate) return;
    const Vec2 area = SizeOf(chartArea.Get());
    const std::vector<int64_t>& scores = stats_.charted;
    const float markerH = bestMarker ? SizeOf(bestMarker.Get()).y : 0;
    // Height is held back for the marker, so it fits above the tallest bar.
    const float top = std::max(1.f, area.y - markerH);
    // At 0 the heights below take the fixed sliver, which avoids dividing by zero.
    const int64_t highest = scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
    // The latest of the best scores shown is the one marked.
    size_t bestAt = 0;
    for (size_t i = 0; i < scores.size(); ++i)
        if (scores[i] == highest) bestAt = i;
    // A short history gets wider bars, each at most 1 / kMinSlots of the chart.
    const float slot = area.x / float(std::max(scores.size(), kMinSlots));
    // On a chart 600 wide, 5 scores get slots of 50 with a gap of 10 and bars of 40; 50 scores get
    // slots of 12 and bars of 9.6.
    const float gap = std::max(1.f, slot * 0.2f);
    std::vector<GameObject*> bars = Pool(chartArea.Get(), barTemplate.Get(), scores.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // A round that scored nothing still shows a sliver, so the chart reads as one bar per round.
        const float h = highest > 0 ? std::max(4.f, top * float(double(scores[i]) / double(highest))) : 4.f;
        // Half the gap goes on each side of a bar: with slots of 50 and a gap of 10, bar 2 starts
        // at 105.
        bars[i]->transform().Anchor({0, 0}, {float(i) * slot + gap / 2, 0}, {slot - gap, h});
        if (auto* img = bars[i]->GetComponent<Image>()) img->color = i == bestAt ? bestColor : barColor;
    }
    if (!bestMarker) return;
    bestMarker->SetActive(!bars.empty());
    if (bars.empty()) return;
    const Vec2 m = SizeOf(bestMarker.Get());
    const Vec2 bar = bars[bestAt]->transform().anchoredPosition;
    const float h = bars[bestAt]->transform().sizeDelta.y;
    // Centred on the best bar, then kept within the chart: over a bar at 5 that is 40 wide, a
    // marker of 60 would start at -5 and is moved to 0. The inner max keeps the upper limit from
    // falling below the lower one when the marker is wider than the chart.
    const float x = std::clamp(bar.x + (slot - gap) / 2 - m.x / 2, 0.f, std::max(0.f, area.x - m.x));
    bestMarker->transform().Anchor({0, 0}, {x, std::min(h, area.y - m.y)}, m);
    // Drawn over the bars.
    bestMarker->SetAsLastSibling();
}

void StatisticsPanelUI::LayOutPieces() {
    const bool shows = !subject_.pieceCaption.empty() && !stats_.highests.empty();
    if (pieces) pieces->SetActive(shows);
    if (!shows || !pieceArea || !pieceTemplate) return;
    SetText(piecesCaption, subject_.pieceCaption + " reached");
    // Read from the highest piece down so that the cut below drops the lowest ones, then reversed
    // to rise from left to right. If three columns were allowed, 64, 128, 256 and 512 would show
    // as 128, 256, 512.
    std::vector<std::pair<int64_t, int64_t>> columns(stats_.highests.rbegin(), stats_.highests.rend());
    if (columns.size() > kPieceColumns) columns.resize(kPieceColumns);
    std::reverse(columns.begin(), columns.end());
    int64_t most = 1;
    // The scale comes from the columns left after the cut, so a dropped piece cannot flatten the
    // bars.
    for (const auto& [value, count] : columns) most = std::max(most, count);
    const Vec2 area = SizeOf(pieceArea.Get());
    const float slot = area.x / float(kPieceColumns);
    // Slots keep the same width however few pieces there are, and half of the unused width goes on
    // the left to centre them.
    const float left = (area.x - slot * float(columns.size())) / 2;
    std::vector<GameObject*> made = Pool(pieceArea.Get(), pieceTemplate.Get(), columns.size());
    for (size_t i = 0; i < made.size(); ++i) {
        GameObject* col = made[i];
        col->transform().Anchor({0, 0}, {left + float(i) * slot, 0}, {slot, area.y});
        GameObject* bar = col->Find("Bar");
        Text* value = col->Find("Value") ? col->Find("Value")->GetComponent<Text>() : nullptr;
        Text* count = col->Find("Count") ? col->Find("Count")->GetComponent<Text>() : nullptr;
        if (value) value->text = Helper::FormatNumber(columns[i].first);
        if (count) count->text = Helper::FormatNumber(columns[i].second);
        // A column lacking one of the three parts keeps the texts set above but is not arranged.
        if (!bar || !value || !count) continue;
        const float valueH = value->transform().sizeDelta.y, countH = count->transform().sizeDelta.y;
        // Each column stacks the value, the bar and the count from the bottom up. In an area 200
        // high with labels of 30 and 20, the bar has 150 to fill; a count of 2 against a most of 4
        // gives 75, and the count label sits at 105.
        const float room = std::max(1.f, area.y - valueH - countH);
        const float h = std::max(4.f, room * float(double(columns[i].second) / double(most)));
        const float w = bar->transform().sizeDelta.x;
        bar->transform().Anchor({0.5f, 0}, {0, valueH}, {w, h});
        count->transform().Anchor({0.5f, 0}, {0, valueH + h}, count->transform().sizeDelta);
        value->transform().Anchor({0.5f, 0}, {0, 0}, value->transform().sizeDelta);
    }
}
