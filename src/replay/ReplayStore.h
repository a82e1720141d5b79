// The replays the app keeps, "replays.dat" in the data folder: for each game its best round and
// its last 20. Rewritten whole when a round ends, by the writer thread, atomically with the file
// it replaces kept as a backup; a damaged file falls back to the backup, and a damaged entry is
// dropped, never the others.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

class BoardShell;
class GameState;

class ReplayStore {
  public:
    static constexpr const char* kFileName = "replays.dat";
    static constexpr size_t kRecentPerGame = 20;

    struct Entry {
        std::string gameId;
        int64_t score = 0;
        int64_t endedAt = 0;  // seconds since 1970
        bool best = false;
        std::string bytes;  // the replay file
    };

    // The store of the data folder, read on first use.
    static ReplayStore& Instance();
    // Forgets what was read (a relaunch, or another data folder).
    static void Reset();
    // Every recorded round that ends is kept: call once at start.
    static void Attach();

    // Keeps a round: it becomes the newest of its game, and its best when it scored more.
    void Add(const Replay& replay, int64_t endedAt);
    // A game's kept rounds, newest first.
    std::vector<Entry> Of(const std::string& gameId) const;
    const std::vector<Entry>& All() const { return entries_; }

    // The file's bytes and back; entries that do not decode are left out.
    std::string Encode() const;
    static std::vector<Entry> Decode(const std::string& bytes);

  private:
    void Load();
    void Save() const;
    std::vector<Entry> entries_;  // oldest first
};
