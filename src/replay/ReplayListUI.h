// A game's kept rounds, newest first and its best marked, a page at a time: each can be watched or
// shared (a file in the data folder, or in a browser a link that holds the whole round).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "shell/GameName.h"

class ReplayListUI : public PopupUI {
    COMPONENT(ReplayListUI)
  public:
    static constexpr size_t kRowsPerPage = 5;
    struct Row {
        Ref<GameObject> root;
        Ref<Text> label;
        Ref<Button> watch, share;
    };
    Ref<Text> titleText, noteText;
    std::vector<Row> rows;
    Ref<Button> newerButton, olderButton, closeButton;

    static ReplayListUI* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    // Opens the list of the game `id`.
    void Open(const std::string& id, const std::string& title);
    const std::string& GameId() const { return gameId_; }
    size_t Page() const { return page_; }
    void Watch(size_t row);
    void Share(size_t row);
    void Turn(int pages);

  private:
    void Refresh();
    std::string gameId_;
    size_t page_ = 0;
    ConnectionBag connections_;
    static inline Ref<ReplayListUI> instance_;
};

// Opens the kept rounds of a game (the statistics panel's "Replays" and the start menu's button).
void OpenReplayList(GameName game);

// A button that opens a game's kept rounds; on the button's object.
class ReplayListButton : public Component {
    COMPONENT(ReplayListButton)
  public:
    GameName game = GameName::X2Blocks;
    ReplayListButton() = default;
    ReplayListButton(const ReplayListButton& o) : Component(o), game(o.game) {}
    void Awake() override;

  private:
    ScopedConnection connection_;
};

namespace ReplayRequests {
// Asks the app to show a replay in its viewer, away from the player's data; taken between frames.
void Watch(std::string bytes);
std::optional<std::string> TakePending();
}  // namespace ReplayRequests
