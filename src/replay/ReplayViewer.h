// Watching a recorded round on a board that stands on a scratch state: it plays by itself, pauses,
// steps forward and back one move at a time and runs at 1x, 2x or 4x. Read-only: it only ever
// touches the board it was given. Buttons for touch and mouse; the keys (and a pad through them):
// Space plays or pauses, Left and Right step, Up and Down change the speed, Escape closes.
#pragma once
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "replay/ReplayFile.h"

class BoardShell;

class ReplayViewer : public PopupUI {
    COMPONENT(ReplayViewer)
  public:
    Ref<Button> backButton, playButton, forwardButton, speedButton, closeButton;
    Ref<Text> playLabel, speedLabel, statusText;

    // Raised when the player closes the viewer.
    Event<> Closed;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool WantsFrames() const override { return true; }

    // Starts watching `replay` on `board`, which has dealt the replay's round and is at rest.
    void Watch(BoardShell& board, Replay replay);

    // A replay that cannot be watched: the viewer shows only why, and closes.
    void ShowRefusal(const std::string& message);

    void TogglePlay();
    void StepForward();
    void StepBack();
    void CycleSpeed(int direction = 1);
    bool OnKey(KeyCode key, bool repeat) override;
    bool OnBack() override;

    // Moves shown so far, and whether the round has been played to its end or stopped.
    size_t At() const { return at_; }
    size_t Moves() const { return replay_.inputs.size(); }
    bool Done() const { return stopped_ || (at_ == Moves() && !applying_ && endChecked_); }
    bool Complete() const { return Done() && !stopped_ && agreesAtEnd_; }
    bool Playing() const { return playing_; }
    int Speed() const { return speed_; }
    const std::string& Message() const { return message_; }

  private:
    void Apply();
    void Refresh();
    BoardShell* Board() const;

    Replay replay_;
    Ref<Component> board_;
    std::vector<std::string> positions_;  // positions_[n]: after n moves
    size_t at_ = 0;
    size_t recordedBefore_ = 0;
    bool applying_ = false;
    bool playing_ = true;
    bool stopped_ = false;
    bool endChecked_ = false;
    bool agreesAtEnd_ = false;
    int speed_ = 1;
    float quiet_ = 0;
    float wait_ = 0;
    std::string message_;
    ConnectionBag connections_;
};
