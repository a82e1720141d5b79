/*
 * Replays a recorded round one move at a time, driven by Update. Apply hands the board an input,
 * and Update then waits for the board to come to rest, checks that the game recorded that very
 * input, and stores the new position. After the last move the score and checksum are compared once
 * with the replay's. Between moves positions_ holds at_ + 1 entries, which is what lets StepBack
 * return without replaying. Only one move is ever in flight, marked by applying_; both steps
 * refuse to act on the board during it.
 */
#include "replay/ReplayViewer.h"

#include <algorithm>

#include "engine/Time.h"
#include "progress/GameState.h"
#include "replay/ReplayPlayer.h"
#include "shell/BoardShell.h"
#include "shell/PauseButtonUI.h"

namespace {
// Game time at rest before a move counts as played out (as ReplayPlayer::Settle's frames).
constexpr float kQuietSeconds = 40.f / 60;
// The pause between two moves at 1x, in seconds.
constexpr float kBetweenMoves = 0.4f;
}  // namespace

void ReplayViewer::Awake() {
    PopupUI::Awake();
    Ref<ReplayViewer> self(this);
    // Ties a button to a member function; a missing button is skipped, and the handler tests its
    // Ref before the call.
    auto on = [&](const Ref<Button>& button, void (ReplayViewer::*action)()) {
        if (button)
            connections_.Add(button->onClick.Subscribe([self, action] {
                if (self) (self.Get()->*action)();
            }));
    };
    on(backButton, &ReplayViewer::StepBack);
    on(playButton, &ReplayViewer::TogglePlay);
    on(forwardButton, &ReplayViewer::StepForward);
    if (speedButton)
        connections_.Add(speedButton->onClick.Subscribe([self] {
            if (self) self->CycleSpeed(1);
        }));
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->OnBack();
        }));
    DefaultFocus(playButton);
}

void ReplayViewer::OnDestroy() {
    // The speed is the viewer's: the game never keeps it.
    Time::timeScale = 1;
    PopupUI::OnDestroy();
}

BoardShell* ReplayViewer::Board() const {
    return dynamic_cast<BoardShell*>(board_.Get());
}

void ReplayViewer::Watch(BoardShell& board, Replay replay) {
    replay_ = std::move(replay);
    board_ = &board;
    // The position before the first move is entry 0, so a step back from move 1 has somewhere to
    // go.
    positions_ = {ReplayPlayer::Position(board)};
    at_ = 0;
    applying_ = stopped_ = endChecked_ = agreesAtEnd_ = false;
    playing_ = true;
    message_.clear();
    // The round alone: no booster row, counters or offers of the player's.
    board.ControlUnNeedUIsInTutorial(false);
    // Watched, not played: no pause panel offering a restart over it.
    if (auto* pause = board.gameObject()->GetComponentInChildren<PauseButtonUI>(true))
        pause->gameObject()->SetActive(false);
    Show(nullptr, false);
    Refresh();
}

void ReplayViewer::ShowRefusal(const std::string& message) {
    // Without a board Update returns at once, so nothing plays. With stopped_ set, Done is true
    // and Complete false.
    board_.Reset();
    replay_ = {};
    playing_ = false;
    stopped_ = true;
    message_ = message;
    for (const Ref<Button>& b : {backButton, playButton, forwardButton, speedButton})
        if (b) b->gameObject()->SetActive(false);
    if (closeButton) firstSelected = closeButton->gameObject();
    Show(nullptr, false);
    // Written directly and not through Refresh, which would put "Move 0 of 0" above the reason.
    if (statusText) statusText->text = message;
}

void ReplayViewer::Update() {
    BoardShell* board = Board();
    if (!board || !IsShown()) return;
    if (applying_) {
        // One busy frame starts the count again, so a short lull inside a chain does not pass for
        // the end of the move.
        quiet_ = board->IsMoveRunning() ? 0 : quiet_ + Time::deltaTime;
        if (quiet_ < kQuietSeconds) return;
        applying_ = false;
        // The same clean-up as in ReplayPlayer::PlayOne, and likewise before the inputs are
        // compared, so both judge a move by the same rule.
        board->OnKeyCancelBooster();
        board->OnKeyPutBack();
        const auto& inputs = board->State()->ReplayInputs();
        // The rules must have recorded exactly one more input, equal to the one applied: with 12
        // before, there must be 13 now and the last must match. A refused, doubled or altered move
        // ends the replay.
        if (inputs.size() == recordedBefore_ + 1 && inputs.back() == replay_.inputs[at_]) {
            ++at_;
            // After move 3, entries 0 to 2 are kept and the new position becomes entry 3.
            positions_.resize(at_);
            positions_.push_back(ReplayPlayer::Position(*board));
        } else {
            stopped_ = true;
            playing_ = false;
            message_ = "The replay stops agreeing with the game at move " + std::to_string(at_ + 1) +
                       ": the rest is not shown.";
        }
        Refresh();
        return;
    }
    // endChecked_ keeps this from running every frame, and StepBack clears it so that the end is
    // judged again. A replay without moves comes here at once. ReplayPlayer::Position saved the
    // board when this at_ was reached, before Check reads the state.
    if (at_ == Moves() && !endChecked_) {
        endChecked_ = true;
        playing_ = false;
        const GameState* state = board->State();
        agreesAtEnd_ = state && state->Score() == replay_.finalScore &&
                       ReplayPlayer::Check(*state) == replay_.finalCheck;
        message_ = agreesAtEnd_ ? "The end of the round: " + std::to_string(replay_.finalScore) + " points."
                                : "The replay's last position does not agree with the game.";
        Refresh();
        return;
    }
    if (!playing_ || stopped_ || at_ >= Moves()) return;
    wait_ += Time::deltaTime;
    if (wait_ < kBetweenMoves) return;
    wait_ = 0;
    Apply();
}

void ReplayViewer::Apply() {
    BoardShell* board = Board();
    if (!board || applying_ || stopped_ || at_ >= Moves() || !board->State()) return;
    // Counted before the input is applied, since a count taken afterwards could already include
    // it.
    recordedBefore_ = board->State()->ReplayInputs().size();
    applying_ = true;
    quiet_ = 0;
    board->ApplyReplayInput(replay_.inputs[at_]);
}

void ReplayViewer::TogglePlay() {
    if (stopped_ || at_ >= Moves()) {
        playing_ = false;
    } else {
        playing_ = !playing_;
        // A full wait makes the first move start at the next free Update, without a pause after
        // the press.
        wait_ = kBetweenMoves;
    }
    Refresh();
}

void ReplayViewer::StepForward() {
    playing_ = false;
    // Apply does nothing while a move is still running, so a press then only pauses.
    Apply();
    Refresh();
}

void ReplayViewer::StepBack() {
    BoardShell* board = Board();
    if (!board || applying_ || at_ == 0) return;
    playing_ = false;
    --at_;
    // A step back from the end, or from where the replay stopped, can play on again from here.
    stopped_ = endChecked_ = false;
    message_.clear();
    // From at_ 5 the board goes to positions_[4], and the resize leaves entries 0 to 4, again at_
    // + 1 of them.
    board->ShowPosition(positions_[at_]);
    positions_.resize(at_ + 1);
    Refresh();
}

void ReplayViewer::CycleSpeed(int direction) {
    static constexpr int kSpeeds[] = {1, 2, 4};
    int i = speed_ == 4 ? 2 : speed_ == 2 ? 1 : 0;
    // Stepping down stops at 1x, while stepping up from 4x wraps to 1x through the line below, so
    // a single button can reach every speed.
    i = std::clamp(i + direction, 0, 2);
    if (direction > 0 && speed_ == 4) i = 0;
    speed_ = kSpeeds[i];
    Time::timeScale = float(speed_);
    Refresh();
}

bool ReplayViewer::OnKey(KeyCode key, bool repeat) {
    switch (key) {
        case KeyCode::Left:
            StepBack();
            return true;
        case KeyCode::Right:
            StepForward();
            return true;
        case KeyCode::Up:
            CycleSpeed(1);
            return true;
        case KeyCode::Down:
            CycleSpeed(-1);
            return true;
        case KeyCode::Space:
            // A held Space is swallowed, or playing would flip on and off with each repeat. The
            // arrows do accept repeats.
            if (repeat) return true;
            TogglePlay();
            return true;
        default:
            return false;
    }
}

bool ReplayViewer::OnBack() {
    // Closing puts the normal speed back by itself, without relying on OnDestroy.
    Time::timeScale = 1;
    Hide(nullptr, false);
    Closed.Invoke();
    return true;
}

void ReplayViewer::Refresh() {
    if (playLabel) playLabel->text = playing_ ? "Pause" : "Play";
    if (speedLabel) speedLabel->text = std::to_string(speed_) + "x";
    if (!statusText) return;
    std::string status = "Move " + std::to_string(at_) + " of " + std::to_string(Moves());
    if (!message_.empty()) status += "\n" + message_;
    statusText->text = status;
}
