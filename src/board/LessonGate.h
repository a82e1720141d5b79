// The one move a first-play lesson is teaching. While a lesson teaches, the board takes only that
// move (a drop onto exactly the taught cells, a tap on the taught cell); while it shows what the
// move did, the board takes none; the rest of the time every move goes through.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/Math.h"

class LessonGate {
  public:
    void Teach(std::vector<Cell> cells) {
        std::sort(cells.begin(), cells.end(), Less);
        taught_ = std::move(cells);
        mode_ = Mode::Teaching;
    }
    void Hold() { mode_ = Mode::Holding; }
    void Open() {
        mode_ = Mode::Open;
        taught_.clear();
    }
    bool IsOpen() const { return mode_ == Mode::Open; }
    const std::vector<Cell>& Taught() const { return taught_; }

    bool Allows(std::vector<Cell> cells) const {
        if (mode_ == Mode::Open) return true;
        if (mode_ == Mode::Holding) return false;
        std::sort(cells.begin(), cells.end(), Less);
        return cells == taught_;
    }
    bool Allows(Cell c) const { return Allows(std::vector<Cell>{c}); }

  private:
    enum class Mode { Open, Teaching, Holding };
    static bool Less(Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    Mode mode_ = Mode::Open;
    std::vector<Cell> taught_;
};
