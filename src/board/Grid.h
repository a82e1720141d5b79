// A board-sized two-dimensional array indexed [x, y], (0, 0) at the lower left.
// Stored column by column (x * height + y), the same order as saved boards.
#pragma once
#include <cassert>
#include <vector>

#include "engine/Math.h"

template <typename T>
class Grid {
  public:
    Grid() = default;
    Grid(int width, int height, const T& fill = T{})
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          slots_(size_t(width_) * size_t(height_), Slot{fill}) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool InBounds(Cell c) const { return InBounds(c.x, c.y); }

    T& operator()(int x, int y) { return slots_[Index(x, y)].value; }
    const T& operator()(int x, int y) const { return slots_[Index(x, y)].value; }
    T& at(Cell c) { return (*this)(c.x, c.y); }
    const T& at(Cell c) const { return (*this)(c.x, c.y); }

    void Fill(const T& value) {
        for (auto& slot : slots_) slot.value = value;
    }

  private:
    // A wrapper keeps Grid<bool> a real array of bools, addressable by reference.
    struct Slot {
        T value;
    };
    size_t Index(int x, int y) const {
        assert(InBounds(x, y));
        return size_t(x) * size_t(height_) + size_t(y);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Slot> slots_;
};
