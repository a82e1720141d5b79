/*
 * Plays rounds into a RoundHistory over a temporary folder, then compares what memory holds with
 * what the file holds. Round builds a predictable record from an index, Played adds a run of them
 * and waits for the writer, and Reread opens a second history on the same folder, so it sees just
 * what reached the disk. SaveWriter has to be idle before a test looks at the file, as a write may
 * still be under way when Add returns. Encode and Decode are also run on plain strings, cut and
 * damaged at each byte.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/AtomicFile.h"
#include "engine/JournalRecord.h"
#include "engine/SaveWriter.h"
#include "history/RoundHistory.h"
#include "support/TempDir.h"

namespace {
const std::string kGame = "X2Blocks";

// Leaves number and totalMs unset, since the history fills them in on Add. The same index gives an
// equal record, which the test for a repeated round relies on. Round(3), for example, has score
// 121, highest 16, no boosters, 3 diamonds and no new best.
RoundRecord Round(int64_t i) {
    RoundRecord r;
    r.startedAt = 1'700'000'000'000 + i * 60'000;
    r.endedAt = r.startedAt + 30'000;
    r.score = 100 + i * 7;
    r.playedMs = 25'000 + i;
    r.moves = 10 + i;
    r.highest = int64_t(1) << (1 + i % 10);
    r.boosters = i % 3;
    r.diamonds = i % 5;
    r.newBest = i % 4 == 0;
    return r;
}

// Adds Round(from) up to Round(from + n - 1). A second call on the same history needs a `from`
// past the rounds already added, because a round equal to the last one is not kept again.
std::vector<RoundRecord> Played(RoundHistory& history, int n, int from = 0) {
    for (int i = from; i < from + n; ++i) history.Add(kGame, Round(i));
    SaveWriter::WaitIdle();
    return history.Rounds(kGame);
}

// What a relaunch reads from the folder.
std::vector<RoundRecord> Reread(const TempDir& dir) {
    RoundHistory again(dir.path.string());
    return again.Rounds(kGame);
}

std::string FileOf(const TempDir& dir) {
    // A missing file reads as "", the same as an empty one.
    return ReadWholeFile(dir.File(kGame + ".history")).value_or("");
}

TEST(RoundHistory, RoundsComeBackFieldByFieldNumberedAndTimedOnFromTheOneBefore) {
    TempDir dir;
    RoundHistory history(dir.path.string());
    EXPECT_TRUE(history.Rounds(kGame).empty());
    const std::vector<RoundRecord> kept = Played(history, 3);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].number, 3);
    // totalMs is a running sum of playedMs: 25'000 + 25'001 + 25'002 = 75'003 at the third round.
    EXPECT_EQ(kept[2].totalMs, Round(0).playedMs + Round(1).playedMs + Round(2).playedMs);
    EXPECT_EQ(Reread(dir), kept);
    // Each game has a file of its own.
    EXPECT_TRUE(RoundHistory(dir.path.string()).Rounds("Make10").empty());
}

TEST(RoundHistory, ARoundWrittenBeforeACrashTookTheGamesSaveIsNotKeptTwice) {
    TempDir dir;
    RoundHistory history(dir.path.string());
    Played(history, 2);
    // Round(1) is already the last round kept, so this stands for the game reporting it again
    // after a relaunch.
    history.Add(kGame, Round(1));
    SaveWriter::WaitIdle();
    EXPECT_EQ(Reread(dir).size(), 2u);
}

TEST(RoundHistory, DeletedDataTakesTheRoundsAndTheFileAndTheNextRoundStartsAgainAtOne) {
    TempDir dir;
    RoundHistory history(dir.path.string());
    Played(history, 3);
    history.Forget(kGame);
    SaveWriter::WaitIdle();
    EXPECT_TRUE(history.Rounds(kGame).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File(kGame + ".history")));
    // Index 5 makes a round unlike the three forgotten ones, so the number 1 below comes from the
    // count starting over.
    const std::vector<RoundRecord> kept = Played(history, 1, 5);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].number, 1);
    EXPECT_EQ(Reread(dir), kept);
}

// Cut after any byte (a crash while appending) or with any byte changed, the file reads as its
// whole records: the cut one is dropped, a damaged one skipped with those after it kept.
TEST(RoundHistory, ACutOrDamagedFileReadsAsItsWholeRecords) {
    std::vector<RoundRecord> rounds;
    for (int i = 0; i < 3; ++i) rounds.push_back(Round(i));
    const std::string bytes = RoundHistory::Encode(kGame, rounds);
    // ends[k] is the offset just past record k, measured by encoding the first k + 1 rounds alone.
    // This works because the encoding of fewer rounds is a prefix of the whole one.
    std::vector<size_t> ends;
    for (size_t k = 1; k <= rounds.size(); ++k)
        ends.push_back(RoundHistory::Encode(kGame, {rounds.begin(), rounds.begin() + k}).size());
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        const RoundHistory::Decoded d = RoundHistory::Decode(kGame, bytes.substr(0, cut));
        // Records that end at or before the cut are whole. With ends at 100, 200 and 300, a cut at
        // 250 leaves two and a cut at 200 also leaves two.
        const size_t whole =
            size_t(std::count_if(ends.begin(), ends.end(), [&](size_t e) { return e <= cut; }));
        ASSERT_EQ(d.rounds, std::vector<RoundRecord>(rounds.begin(), rounds.begin() + whole))
            << "cut at " << cut;
        // Only a cut between records, or an empty file, leaves no trace of damage.
        EXPECT_EQ(d.clean, cut == 0 || std::count(ends.begin(), ends.end(), cut) == 1) << cut;
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // Flipping one bit makes the byte differ whatever it was.
        damaged[at] ^= 0x01;
        const RoundHistory::Decoded d = RoundHistory::Decode(kGame, damaged);
        // The first end greater than `at` belongs to the record holding that byte. With ends at
        // 100, 200 and 300, byte 99 is in record 0 and byte 100 in record 1, so upper_bound is
        // needed here, not lower_bound.
        const size_t hit = size_t(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
        std::vector<RoundRecord> expected = rounds;
        expected.erase(expected.begin() + std::ptrdiff_t(hit));
        ASSERT_EQ(d.rounds, expected) << "byte " << at;
        EXPECT_FALSE(d.clean);
    }
}

TEST(RoundHistory, AFileFoundCutIsWrittenWholeBeforeTheNextRoundJoinsIt) {
    TempDir dir;
    {
        RoundHistory history(dir.path.string());
        Played(history, 3);
    }
    const std::string bytes = FileOf(dir);
    // The temporary stream is flushed and closed at the end of this statement, before the next
    // history opens the file. Losing 9 bytes spoils only the third record.
    std::ofstream(dir.File(kGame + ".history"), std::ios::binary) << bytes.substr(0, bytes.size() - 9);
    RoundHistory history(dir.path.string());
    const std::vector<RoundRecord> kept = Played(history, 1, 3);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.back().number, 3) << "numbered on from the last whole round";
    EXPECT_EQ(Reread(dir), kept);
    EXPECT_TRUE(RoundHistory::Decode(kGame, FileOf(dir)).clean);
}

// The last 1000 rounds are kept; the file is rewritten once it holds a quarter more, not at every
// round, and the count of rounds played goes on past what it keeps.
TEST(RoundHistory, TheFileKeepsTheLastThousandRoundsAndIsCompactedOnlyPastItsBound) {
    TempDir dir;
    RoundHistory history(dir.path.string());
    // Fills the file exactly to its bound: memory already shows only kKept rounds while the file
    // still holds each one added.
    Played(history, int(RoundHistory::kRewriteAt));
    EXPECT_EQ(history.Rounds(kGame).size(), RoundHistory::kKept);
    EXPECT_EQ(RoundHistory::Decode(kGame, FileOf(dir)).records, RoundHistory::kRewriteAt) << "appended only";
    const std::vector<RoundRecord> kept = Played(history, 1, int(RoundHistory::kRewriteAt));
    const RoundHistory::Decoded d = RoundHistory::Decode(kGame, FileOf(dir));
    EXPECT_EQ(d.records, RoundHistory::kKept) << "rewritten with the last 1000";
    EXPECT_TRUE(d.clean);
    ASSERT_EQ(kept.size(), RoundHistory::kKept);
    EXPECT_EQ(kept.back().number, int64_t(RoundHistory::kRewriteAt) + 1);
    // The kept numbers run without a gap up to the last. With 1000 kept and a bound of 1250, the
    // last is 1251 and the first 1251 - 1000 + 1 = 252.
    EXPECT_EQ(kept.front().number, int64_t(RoundHistory::kRewriteAt) + 2 - int64_t(RoundHistory::kKept));
    EXPECT_EQ(Reread(dir), kept);
}

// Whatever stands where the file should be, reading it neither crashes nor blocks; the rounds
// played after it are kept wherever a file can be written.
TEST(RoundHistory, AHostileFileReadsAsNoRoundsAndNeverCrashesOrBlocks) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        // False where no file can take the place of what `make` put there; the round then lives in
        // memory only.
        bool writable;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const std::string& p) { std::ofstream(p) << std::string(5000, '\x7f') << "R X2Blocks"; }, true},
        {"a record claiming a huge length",
         [](const std::string& p) { std::ofstream(p) << "R X2Blocks 18446744073709551615 00000000\n{}\n"; },
         true},
        {"a record of another game",
         [](const std::string& p) { std::ofstream(p) << RoundHistory::Encode("Make10", {Round(1)}); }, true},
        {"whole records that are no rounds",
         [](const std::string& p) {
             // Append frames each payload as a proper record, so reading gets past the framing and
             // has to reject the content itself.
             std::string bad;
             for (const char* payload : {"[1,2]", "{\"score\":-5}", "{\"newBest\":3}", "not json"})
                 JournalRecord::Append(bad, 'R', kGame, payload);
             std::ofstream(p) << bad;
         },
         true},
        {"a file far too big",
         [](const std::string& p) {
             // truncate needs an existing file, so an empty one is made first and then stretched
             // to 64 MiB without writing the bytes.
             std::ofstream(p) << "";
             ASSERT_EQ(truncate(p.c_str(), 64 << 20), 0);
         },
         true},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File(kGame + ".history");
        c.make(path);
        RoundHistory history(dir.path.string());
        EXPECT_TRUE(history.Rounds(kGame).empty()) << c.what;
        history.Add(kGame, Round(1));
        SaveWriter::WaitIdle();
        SaveWriter::TakeFailures();
        // Memory keeps the round even where the write cannot succeed; the reread below is what
        // tells the cases apart.
        EXPECT_EQ(history.Rounds(kGame).size(), 1u) << c.what;
        EXPECT_EQ(Reread(dir).size(), c.writable ? 1u : 0u) << c.what;
    }
}
}  // namespace
