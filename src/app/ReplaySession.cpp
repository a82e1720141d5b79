/*
 * Steps a replay run through its stages, one call per frame: wait for the main menu, start the
 * recorded game, wait for its board, let it settle, then hand board and replay to the viewer.
 * Without a replay it goes from the menu straight to the viewer, which shows the refusal. The
 * frame count restarts when the game is started and when its menu is closed, so each threshold
 * counts from there.
 */
#include "app/ReplaySession.h"

#include "content/ReplayContent.h"
#include "replay/ReplayViewer.h"
#include "shell/BoardShell.h"
#include "shell/GameManager.h"
#include "shell/GameMenuUI.h"
#include "shell/GameRegistry.h"

namespace {
BoardShell* CurrentBoard() {
    GameManager* gm = GameManager::Instance();
    GameObject* go = gm ? gm->currentGame.Get() : nullptr;
    return go ? go->GetComponentInChildren<BoardShell>(true) : nullptr;
}
}  // namespace

ReplaySession::ReplaySession(std::optional<Replay> replay, std::string refusal, bool fastest)
    : replay_(std::move(replay)), refusal_(std::move(refusal)), fastest_(fastest) {}

void ReplaySession::OpenViewer() {
    ReplayViewer* viewer = ReplayContent::BuildViewer();
    viewer->gameObject()->SetActive(true);
    viewer_ = viewer;
}

void ReplaySession::Step() {
    ++frames_;
    // Tested before the switch, so the frame that opens the viewer is not yet judged; the next one
    // is.
    if (ReplayViewer* v = viewer_.Get(); v && stage_ == Stage::Watching && !v->IsShown()) closed_ = true;
    switch (stage_) {
        case Stage::WaitMenu: {
            GameManager* gm = GameManager::Instance();
            if (!gm || !gm->IsMainMenuShown() || frames_ < 30) return;
            if (!replay_) {
                OpenViewer();
                viewer_->ShowRefusal(refusal_);
                stage_ = Stage::Watching;
                return;
            }
            const GameRow* row = GameRegistry::Find(replay_->gameId);
            // Set before the game is initialized, so the seed is waiting when the round starts.
            BoardShell::SetNextRoundSeed(replay_->seed);
            gm->InitializeGame(row->name);
            stage_ = Stage::WaitBoard;
            frames_ = 0;
            return;
        }
        case Stage::WaitBoard: {
            BoardShell* board = CurrentBoard();
            if (!board || !board->State() || frames_ < 30) return;
            // Its start menu closed as Play closes it, once it has come up.
            GameMenuUI* menu = board->design.menuPopup.Get();
            // A start menu that has not come up is waited for until frame 120, then hidden
            // regardless.
            if (menu && !menu->IsShown() && frames_ < 120) return;
            if (menu) menu->Hide(nullptr, false);
            stage_ = Stage::Settle;
            frames_ = 0;
            return;
        }
        case Stage::Settle: {
            BoardShell* board = CurrentBoard();
            if (!board) return;
            // The recorded moves must start from a board at rest.
            if (frames_ < 40 || board->IsMoveRunning()) return;
            OpenViewer();
            viewer_->Watch(*board, *replay_);
            while (fastest_ && viewer_->Speed() < 4) viewer_->CycleSpeed(1);
            stage_ = Stage::Watching;
            return;
        }
        case Stage::Watching:
            return;
    }
}

bool ReplaySession::Done() const {
    const ReplayViewer* v = viewer_.Get();
    // A viewer that no longer exists counts as done, otherwise the run would wait on it forever.
    return closed_ || (stage_ == Stage::Watching && (!v || v->Done()));
}

std::string ReplaySession::Report() const {
    if (!replay_) return refusal_;
    const ReplayViewer* v = viewer_.Get();
    if (!v) return "The replay could not be opened.";
    std::string out = "Played " + std::to_string(v->At()) + " of " + std::to_string(v->Moves()) +
                      " moves of " + replay_->gameId + ".";
    if (!v->Message().empty()) out += " " + v->Message();
    return out;
}

int ReplaySession::ExitCode() const {
    // A refusal gives 2; a viewer that is gone gives 1, like an incomplete round.
    if (!replay_) return 2;
    const ReplayViewer* v = viewer_.Get();
    return v && v->Complete() ? 0 : 1;
}
