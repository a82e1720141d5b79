/*
 * Keeps finished rounds in memory and mirrors them to one file. Attach listens for ended rounds,
 * Add stores each one, settles which is the best, trims the game's older rounds and saves the
 * whole list. Instance creates the store and loads it on first use; Reset drops it, so the next
 * Instance call reads the file again. The list runs oldest first across all games, and both the
 * trimming and the newest-first answer of Of rely on that order.
 */
#include "replay/ReplayStore.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "engine/BackedUpFile.h"
#include "engine/Crc32.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "progress/GameState.h"
#include "replay/ReplayPlayer.h"
#include "shell/BoardShell.h"

namespace {
constexpr char kMagic[4] = {'B', 'R', 'X', 'S'};
// Far above 6 games x 21 rounds; the file is refused past it rather than read without end.
constexpr uint32_t kMaxEntries = 4096;

std::unique_ptr<ReplayStore>& Current() {
    static std::unique_ptr<ReplayStore> store;
    return store;
}

// Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0. GetU32 and
// GetU64 read the same order back.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += char(uint8_t(v >> (8 * i)));
}
bool GetU32(const std::string& in, size_t& at, uint32_t& v) {
    // Subtracting cannot wrap as long as `at` is not past the end, which callers must ensure. On
    // failure neither `at` nor `v` changes.
    if (in.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at++])) << (8 * i);
    return true;
}
bool GetU64(const std::string& in, size_t& at, uint64_t& v) {
    if (in.size() - at < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(in[at++])) << (8 * i);
    return true;
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// The reference holds only until Reset, which destroys the store; ask again rather than keep it.
ReplayStore& ReplayStore::Instance() {
    if (!Current()) {
        Current() = std::make_unique<ReplayStore>();
        Current()->Load();
    }
    return *Current();
}

void ReplayStore::Reset() {
    Current().reset();
}

void ReplayStore::Attach() {
    static ScopedConnection connection;
    connection = BoardShell::RoundEnded().Subscribe([](BoardShell& board, const GameState& state) {
        // The store is looked up when a round ends, not captured, so the handler still works after
        // a Reset.
        Instance().Add(ReplayPlayer::FromRound(state, board.name()), Now());
    });
}

void ReplayStore::Add(const Replay& replay, int64_t endedAt) {
    Entry entry{replay.gameId, replay.finalScore, endedAt, false, replay.Encode()};
    auto best = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.gameId == entry.gameId && e.best; });
    // An equal score does not take the mark: the earlier round stays best. The old best loses its
    // flag before the trim below, and with it the protection from being erased.
    if (best == entries_.end() || entry.score > best->score) {
        if (best != entries_.end()) best->best = false;
        entry.best = true;
    }
    entries_.push_back(std::move(entry));
    // Past the last 20 a game's rounds go, oldest first, all but its best.
    size_t recent = 0;
    // Walking from the back counts the newest first, and erasing at i leaves the lower indexes
    // still to be visited unchanged. The best counts too: if it is among the last 20, 20 rounds
    // remain; if it is older, 21 do.
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].gameId != replay.gameId) continue;
        if (++recent > kRecentPerGame && !entries_[i].best) entries_.erase(entries_.begin() + long(i));
    }
    Save();
}

std::vector<ReplayStore::Entry> ReplayStore::Of(const std::string& gameId) const {
    std::vector<Entry> out;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->gameId == gameId) out.push_back(*it);
    return out;
}

// "BRXS", the count, then each entry: its length, its CRC-32, and the entry (flags, score, end
// time, the replay file); an entry whose checksum fails is left out.
std::string ReplayStore::Encode() const {
    std::string out(kMagic, 4);
    PutU32(out, uint32_t(entries_.size()));
    for (const Entry& e : entries_) {
        std::string body;
        body += char(e.best ? 1 : 0);
        PutU64(body, uint64_t(e.score));
        PutU64(body, uint64_t(e.endedAt));
        body += e.bytes;
        PutU32(out, uint32_t(body.size()));
        PutU32(out, Crc32(body.data(), body.size()));
        out += body;
    }
    return out;
}

std::vector<ReplayStore::Entry> ReplayStore::Decode(const std::string& bytes) {
    std::vector<Entry> out;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return out;
    size_t at = 4;
    uint32_t count = 0;
    if (!GetU32(bytes, at, count) || count > kMaxEntries) return out;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0, crc = 0;
        // A cut-off file ends the reading here, and the entries already read are kept.
        if (!GetU32(bytes, at, length) || !GetU32(bytes, at, crc) || bytes.size() - at < length) break;
        const std::string body = bytes.substr(at, length);
        at += length;
        // A body needs 17 bytes before the replay: 1 for the flag, 8 for the score, 8 for the end
        // time. The length has already moved `at` on, so a bad entry is skipped and reading goes
        // on at the next one.
        if (body.size() < 17 || Crc32(body.data(), body.size()) != crc) continue;
        Entry e;
        size_t p = 1;
        uint64_t score = 0, ended = 0;
        GetU64(body, p, score);
        GetU64(body, p, ended);
        e.best = body[0] == 1;
        e.score = int64_t(score);
        e.endedAt = int64_t(ended);
        e.bytes = body.substr(p);
        const auto replay = Replay::Decode(e.bytes, nullptr);
        if (!replay) continue;
        // The game's id is not stored beside the entry; it comes from the replay, so one that does
        // not decode cannot be filed.
        e.gameId = replay->gameId;
        out.push_back(std::move(e));
    }
    return out;
}

void ReplayStore::Load() {
    if (DataFolder::Path().empty()) return;
    // Only the size and the magic are tested here; damage further in is left to Decode, which
    // drops single entries.
    const auto isGood = [](const std::string& bytes, std::string* why) {
        if (bytes.size() >= 8 && std::memcmp(bytes.data(), kMagic, 4) == 0) return true;
        if (why) *why = "not a replay store";
        return false;
    };
    const BackedUpFile::Loaded loaded = BackedUpFile::Read(DataFolder::File(kFileName), isGood);
    if (!loaded.problem.empty()) Log::Warning(std::string(kFileName) + ": " + loaded.problem);
    if (loaded.bytes) entries_ = Decode(*loaded.bytes);
}

void ReplayStore::Save() const {
    if (DataFolder::Path().empty()) return;
    SaveWriter::Job job;
    job.path = DataFolder::File(kFileName);
    job.op = SaveWriter::Op::Replace;
    // The list is encoded before the job is handed over, so the job carries its own bytes and
    // later changes to entries_ do not reach it.
    job.bytes = Encode();
    job.keepBackup = true;
    SaveWriter::Submit({std::move(job)});
}
