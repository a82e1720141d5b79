// The rounds each game played, oldest first: "<game id>.history" in the data folder, a journal of
// records (engine/JournalRecord) that the writer thread appends to. A record cut off by a crash or
// damaged on disk is skipped and the rest still read; the file keeps the last kKept rounds, and is
// rewritten whole (atomically) only once it holds a quarter more, or after damage was found.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "history/RoundRecord.h"

class RoundHistory {
  public:
    static constexpr size_t kKept = 1000;
    // A file holding more than this many records is rewritten with the last kKept.
    static constexpr size_t kRewriteAt = kKept + kKept / 4;
    // A history file bigger than this is no file of ours: it is read as empty and replaced.
    static constexpr size_t kMaxFileBytes = size_t(8) << 20;

    // The history of the data folder (DataFolder); opened again when the folder changes. An empty
    // folder keeps the rounds in memory only.
    static RoundHistory& Current();
    // Forgets what was read (an app restart, in tests).
    static void ResetCurrent();

    explicit RoundHistory(std::string folder);
    RoundHistory(const RoundHistory&) = delete;
    RoundHistory& operator=(const RoundHistory&) = delete;

    // The game's last kKept rounds, oldest first; the file is read on the first call.
    const std::vector<RoundRecord>& Rounds(const std::string& gameId);
    // Numbers the round after the last one and hands it to the writer. A round already kept (the
    // same start, written before a crash took the state's save) is not added twice.
    void Add(const std::string& gameId, RoundRecord round);
    // Forgets the game's rounds and removes its file (all saved data deleted).
    void Forget(const std::string& gameId);
    // Raised after Add and Forget, with the game id (an open statistics panel redraws).
    Event<const std::string&> Added;

    std::string FilePath(const std::string& gameId) const;

    // The file's bytes for `rounds`.
    static std::string Encode(const std::string& gameId, const std::vector<RoundRecord>& rounds);
    struct Decoded {
        std::vector<RoundRecord> rounds;  // the last kKept whole records
        bool clean = true;                // every byte was a whole record of this game
        size_t records = 0;               // whole records read, before the bound
    };
    static Decoded Decode(const std::string& gameId, const std::string& bytes);

  private:
    struct Game {
        std::vector<RoundRecord> rounds;
        size_t recordsInFile = 0;
        bool rewrite = false;  // the file is missing, damaged or a write failed: write it whole
    };
    Game& Load(const std::string& gameId);

    std::string folder_;
    std::map<std::string, Game> games_;
    ScopedConnection failed_;
};
