// One undo snapshot of a board: the score and copies of the board and the upcoming bricks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct GameSave {
    int64_t score = 0;
    std::vector<int64_t> field;
    std::vector<int64_t> nextBricks;

    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, GameSave& out, std::string* error);
};

// An undo stack of snapshots, each packed into a few bytes (variable-length integers) in one
// block: a game hundreds of thousands of moves deep keeps its stack in memory at the size of its
// cells rather than eight bytes a cell and two allocations a snapshot. Entries are read out by
// value, exactly as they went in.
class SaveStack {
  public:
    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    GameSave operator[](size_t i) const;
    GameSave back() const { return (*this)[size() - 1]; }
    void push_back(const GameSave& save);
    void pop_back();
    void clear();
    // Replaces the whole stack.
    void assign(const std::vector<GameSave>& saves);

    // Walks the stack oldest first, each snapshot read out as it is reached.
    class Iterator {
      public:
        Iterator(const SaveStack* stack, size_t at) : stack_(stack), at_(at) {}
        GameSave operator*() const { return (*stack_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        const SaveStack* stack_;
        size_t at_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

  private:
    std::string bytes_;
    std::vector<size_t> ends_;
};
