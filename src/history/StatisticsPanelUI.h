// A game's statistics: rounds played, best, the recent average and median, time played and days
// in a row; a bar chart of the last scores with the best one marked; for a game that ranks its
// pieces, how often each highest piece was reached. Content builds it and its bar templates; it
// fills them from the round history when opened, and again when a round is added while it shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "history/RoundStats.h"

class StatisticsPanelUI : public PopupUI {
    COMPONENT(StatisticsPanelUI)
  public:
    // The game the panel shows, as its registry row names it.
    struct Subject {
        std::string id;
        std::string title;
        std::string pieceCaption;  // empty: the game ranks no pieces
    };

    Ref<Text> titleText;
    Ref<Text> emptyText;      // shown instead of everything else before the first round
    Ref<GameObject> summary;  // the figures and the charts
    Ref<Text> playedText, bestText, averageText, medianText, timeText, streakText;
    Ref<GameObject> chartArea;    // bars are laid out inside it, bottom up
    Ref<GameObject> barTemplate;  // one bar (an Image), inactive
    Ref<GameObject> bestMarker;   // put above the best bar
    Color barColor = Color::White(), bestColor = Color::White();
    Ref<GameObject> pieces;  // the histogram and its caption; hidden for a game without pieces
    Ref<Text> piecesCaption;
    Ref<GameObject> pieceArea;
    Ref<GameObject> pieceTemplate;  // one column: "Bar", "Value" and "Count", inactive
    Ref<Button> replaysButton;
    Ref<Button> closeButton;

    // The most piece values the histogram shows: the highest ones.
    static constexpr size_t kPieceColumns = 8;

    // What the Replays button does; while unset the button is hidden.
    std::function<void(const std::string& gameId)> onReplays;

    // The one in the main scene, if any.
    static StatisticsPanelUI* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Fills the panel for `subject` and shows it.
    void Open(Subject subject);
    const Subject& Shown() const { return subject_; }
    const RoundStats& Stats() const { return stats_; }

    // "2h 05m", "4m 30s", "12s".
    static std::string DurationText(int64_t ms);

  private:
    void Fill();
    void LayOutBars();
    void LayOutPieces();
    // `count` copies of `templ` under `area`, reusing those made before; the rest switched off.
    static std::vector<GameObject*> Pool(GameObject* area, const GameObject* templ, size_t count);

    Subject subject_;
    RoundStats stats_;
    ConnectionBag connections_;
    ScopedConnection added_;
    static inline Ref<StatisticsPanelUI> instance_;
};
