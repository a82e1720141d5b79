// One undo snapshot of a board: the score and copies of the board and the upcoming bricks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/StoredEntries.h"

struct GameSave {
    int64_t score = 0;
    std::vector<int64_t> field;
    std::vector<int64_t> nextBricks;

    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, GameSave& out, std::string* error);
    static bool FromJsonText(std::string_view text, GameSave& out, std::string* error);
    // The stored text, as GameState writes it: {"score":..,"field":[..],"nextBricks":[..]}.
    void AppendText(std::string& out) const;
    // Numbers as JSON writes them, for the state's text too.
    static void AppendInt(std::string& out, int64_t v);
    static void AppendInts(std::string& out, const std::vector<int64_t>& values);
};

// An undo stack of snapshots, each packed into a few bytes (variable-length integers) in one
// block: a game hundreds of thousands of moves deep keeps its stack in memory at the size of its
// cells rather than eight bytes a cell and two allocations a snapshot. Entries are read out by
// value, exactly as they went in. The oldest may stay where a journal file holds them, read back
// a block at a time as undo reaches them.
class SaveStack {
  public:
    size_t size() const { return base_ + ends_.size(); }
    bool empty() const { return size() == 0; }
    GameSave operator[](size_t i) const;
    GameSave back() const { return (*this)[size() - 1]; }
    void push_back(const GameSave& save);
    void pop_back();
    // The newest snapshot, taken off the stack; false when the stack is empty, or when the part
    // held in the file cannot be read back or fails a check (it is then dropped, and logged).
    bool Pop(GameSave& out);
    void clear();
    // Replaces the whole stack.
    void assign(const std::vector<GameSave>& saves);

    // The first `count` entries of `stored` (JSON texts) become the oldest snapshots, under any
    // held already.
    void AttachStored(std::shared_ptr<const StoredEntries> stored, size_t count);
    // The first `count` entries of `stored` are this stack's first `count` snapshots, as written
    // out: all but the newest few of them are let go from memory and read back from there.
    void Release(std::shared_ptr<const StoredEntries> stored, size_t count);
    // Snapshots kept in memory at the top of the stack at the least, once others are in a file.
    static constexpr size_t kWindow = 256;
    // How many of the oldest snapshots are still in the file: what was checked on reading holds
    // for the rest, and these meet `checks` when they are read back.
    size_t StoredCount() const { return base_; }
    // Entry i's JSON text: as the file holds it when stored, else as GameState writes one.
    std::string Text(size_t i) const;
    // Checks for a snapshot read back from the file, by name (a board sets its own once).
    using Check = std::function<bool(const GameSave&, std::string*)>;
    void SetReadBackCheck(const std::string& name, Check check) const { checks_[name] = std::move(check); }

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
    bool ReadStored(size_t i, GameSave& out, std::string* why) const;
    // Brings the newest stored block into memory; false (and the stored part dropped) on failure.
    bool Refill() const;

    // Entries [base_, size()) packed in memory, the older ones in `stored_`. Mutable: reading a
    // block back changes where entries are held, never what they are.
    mutable std::string bytes_;
    mutable std::vector<size_t> ends_;
    mutable std::shared_ptr<const StoredEntries> stored_;
    mutable size_t base_ = 0;
    mutable std::map<std::string, Check> checks_;
};
