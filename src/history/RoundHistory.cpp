/*
 * Keeps each game's rounds in memory and passes changes on to a file per game through SaveWriter.
 * The first use of a game reads and decodes its file; from then on the list in memory answers, and
 * Add and Forget change it before they queue the write. The record count and rewrite flag held
 * with each game decide whether Add appends one record or replaces the whole file.
 */
#include "history/RoundHistory.h"

#include <algorithm>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/JournalRecord.h"
#include "engine/SaveWriter.h"

namespace {
constexpr char kTag = 'R';

std::unique_ptr<RoundHistory>& Instance() {
    static std::unique_ptr<RoundHistory> current;
    return current;
}

void KeepLast(std::vector<RoundRecord>& rounds) {
    if (rounds.size() > RoundHistory::kKept)
        rounds.erase(rounds.begin(), rounds.end() - std::ptrdiff_t(RoundHistory::kKept));
}
}  // namespace

RoundHistory& RoundHistory::Current() {
    auto& current = Instance();
    // A change of folder destroys the old object, so references obtained earlier from Current or
    // Rounds must not be kept across it.
    if (!current || current->folder_ != DataFolder::Path())
        current = std::make_unique<RoundHistory>(DataFolder::Path());
    return *current;
}

void RoundHistory::ResetCurrent() {
    Instance().reset();
}

RoundHistory::RoundHistory(std::string folder) : folder_(std::move(folder)) {
    // A file that could not be written is written whole next time, whatever happened to it.
    failed_ = SaveWriter::Failed().Subscribe([this](const SaveWriter::Failure& f) {
        for (auto& [id, game] : games_)
            if (f.path == FilePath(id)) game.rewrite = true;
    });
}

std::string RoundHistory::FilePath(const std::string& gameId) const {
    return folder_.empty() ? "" : folder_ + "/" + gameId + ".history";
}

std::string RoundHistory::Encode(const std::string& gameId, const std::vector<RoundRecord>& rounds) {
    std::string out;
    out.reserve(rounds.size() * 200);
    for (const RoundRecord& r : rounds) JournalRecord::Append(out, kTag, gameId, r.ToJsonText());
    return out;
}

RoundHistory::Decoded RoundHistory::Decode(const std::string& gameId, const std::string& bytes) {
    Decoded out;
    const std::string header = std::string(1, kTag) + ' ' + gameId + ' ';
    size_t at = 0;
    JournalRecord::Record r;
    while (at < bytes.size()) {
        // After damage the search resumes one byte past this start, wherever Read left `at`. It
        // therefore moves forward each time and cannot jump over a record that begins inside the
        // damaged stretch.
        size_t from = at;
        if (JournalRecord::Read(bytes, at, r) && r.tag == kTag && r.key == gameId) {
            if (auto round = RoundRecord::FromJsonText(r.Payload())) {
                out.rounds.push_back(*round);
                ++out.records;
                continue;
            }
        }
        // Damage: the next whole record starts at one of the later headers (the checksum tells
        // a real one from bytes that merely look like it).
        out.clean = false;
        at = bytes.find(header, from + 1);
        if (at == std::string::npos) break;
    }
    // Trimmed after counting: a file of 1300 records gives 1000 rounds but `records` 1300, which
    // tells Load that the file is due for a rewrite.
    KeepLast(out.rounds);
    return out;
}

RoundHistory::Game& RoundHistory::Load(const std::string& gameId) {
    auto it = games_.find(gameId);
    if (it != games_.end()) return it->second;
    Game& game = games_[gameId];
    // Set before the early returns, so a game without a readable file has its first round written
    // as a whole file. The entry already exists by then, and a failed read is not repeated on
    // later calls.
    game.rewrite = true;
    if (folder_.empty()) return game;
    // Anything but a regular file of a sane size (a folder, a pipe, a huge file) reads as none.
    auto bytes = ReadWholeFile(FilePath(gameId), nullptr, kMaxFileBytes);
    if (!bytes) return game;
    Decoded d = Decode(gameId, *bytes);
    game.rounds = std::move(d.rounds);
    game.recordsInFile = d.records;
    game.rewrite = !d.clean || d.records > kRewriteAt;
    return game;
}

const std::vector<RoundRecord>& RoundHistory::Rounds(const std::string& gameId) {
    // This is the live list, which a later Add or Forget changes; copy it to keep a fixed view.
    return Load(gameId).rounds;
}

void RoundHistory::Add(const std::string& gameId, RoundRecord round) {
    Game& game = Load(gameId);
    if (!game.rounds.empty()) {
        const RoundRecord& last = game.rounds.back();
        // A start of 0 identifies no round, so it is not taken for a repeat. A repeat leaves
        // without a write and without raising Added.
        if (round.startedAt != 0 && last.startedAt == round.startedAt) return;
        // Counted from the last round, not from the list's size, so numbers run on after old
        // rounds are dropped: 1500 is followed by 1501 with 1000 kept.
        round.number = last.number + 1;
        round.totalMs = last.totalMs + round.playedMs;
    } else {
        round.number = 1;
        round.totalMs = round.playedMs;
    }
    game.rounds.push_back(round);
    KeepLast(game.rounds);
    if (!folder_.empty()) {
        SaveWriter::Job job;
        job.path = FilePath(gameId);
        // The new record is counted in: with 1249 in the file it is appended, and with 1250 the
        // file is replaced and the count falls back to 1000.
        if (game.rewrite || game.recordsInFile + 1 > kRewriteAt) {
            job.op = SaveWriter::Op::Replace;
            job.bytes = Encode(gameId, game.rounds);
            game.recordsInFile = game.rounds.size();
            // Cleared when the job is handed over, before its outcome is known; the Failed handler
            // sets it again if the write fails.
            game.rewrite = false;
        } else {
            job.op = SaveWriter::Op::Append;
            JournalRecord::Append(job.bytes, kTag, gameId, round.ToJsonText());
            ++game.recordsInFile;
        }
        SaveWriter::Submit({std::move(job)});
    }
    Added.Invoke(gameId);
}

void RoundHistory::Forget(const std::string& gameId) {
    // Not fetched through Load, which would read a file about to be removed. The next Add starts
    // again from number 1.
    Game& game = games_[gameId];
    game = Game{};
    game.rewrite = true;
    if (!folder_.empty()) SaveWriter::Submit({{.path = FilePath(gameId), .op = SaveWriter::Op::Remove}});
    Added.Invoke(gameId);
}
