// `brixora --replay FILE`: the app opens on a scratch data folder, the replay's game is opened from
// the main menu as a player would, and the viewer plays the round over it. Headless, it plays to
// the end at the fastest speed and reports.
#pragma once
#include <optional>
#include <string>

#include "engine/Object.h"
#include "replay/ReplayFile.h"

class ReplayViewer;

class ReplaySession {
  public:
    // `refusal`: the file could not be watched; the viewer only says why.
    ReplaySession(std::optional<Replay> replay, std::string refusal, bool fastest);
    // Called after every frame.
    void Step();
    bool Done() const;
    // The viewer was closed (a windowed run then quits).
    bool Closed() const { return closed_; }
    // What the run prints at its end, and its exit code: 0 played to the end, 1 stopped where the
    // rules disagreed.
    std::string Report() const;
    int ExitCode() const;

  private:
    enum class Stage { WaitMenu, WaitBoard, Settle, Watching };
    void OpenViewer();

    std::optional<Replay> replay_;
    std::string refusal_;
    bool fastest_;
    Stage stage_ = Stage::WaitMenu;
    int frames_ = 0;
    bool closed_ = false;
    Ref<ReplayViewer> viewer_;
};
