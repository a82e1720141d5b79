#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveWriter.h"
#include "support/TempDir.h"

namespace {
using Change = PrefsDocument::ListChange;

class PrefsDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Prefs::Load(dir);
    }
    void TearDown() override {
        Prefs::Load("");
        Log::SetQuiet(false);
    }
    std::string Journal() const { return dir + "/Game.journal"; }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Head(int move) {
        return "{\"score\":" + std::to_string(move) + ",\"saves\":[],\"over\":false}";
    }
    static std::string Entry(int i) { return "{\"n\":" + std::to_string(i) + "}"; }
    // The value after `moves` moves: one entry per move.
    static std::string Expected(int moves) {
        std::string list;
        for (int i = 0; i < moves; ++i) list += (i ? "," : "") + Entry(i);
        return "{\"score\":" + std::to_string(moves) + ",\"saves\":[" + list + "],\"over\":false}";
    }
    // One move: an entry appended to a document saved `moves` times before.
    uint64_t Move(int moves, uint64_t revision) {
        return Prefs::SetDocument("Game", Head(moves + 1), {Change{"saves", size_t(moves), {Entry(moves)}}},
                                  revision);
    }
    TempDir temp;
    std::string dir = temp.path.string();
};
}  // namespace

TEST_F(PrefsDocumentTest, ADocumentIsReadBackWholeAndEachSaveAppendsOnlyWhatChanged) {
    uint64_t rev = Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {}}}, 0);
    Prefs::SetInt("coins", 3);
    ASSERT_TRUE(Prefs::Flush());
    std::vector<size_t> growth;
    for (int move = 0; move < 120; ++move) {
        size_t before = std::filesystem::file_size(Journal());
        rev = Move(move, rev);
        ASSERT_TRUE(Prefs::Flush());
        growth.push_back(std::filesystem::file_size(Journal()) - before);
    }
    EXPECT_EQ(Prefs::GetString("Game"), Expected(120));
    // Move 120 writes about what move 3 wrote: no save rewrites the list.
    EXPECT_LE(growth[119], growth[3] + 8);
    EXPECT_EQ(Read(dir + "/prefs.json").find("saves"), std::string::npos) << "kept out of prefs.json";

    // Undo: entries removed from the end are cut from the journal too.
    rev = Prefs::SetDocument("Game", Head(118), {Change{"saves", 118, {}}}, rev);
    rev = Prefs::SetDocument("Game", Head(119), {Change{"saves", 118, {Entry(118)}}}, rev);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(119));
    EXPECT_EQ(Prefs::GetInt("coins"), 3);
    EXPECT_NE(Prefs::DocumentRevision("Game"), 0u);

    // A stale revision writes the document anew from the entries given.
    Prefs::SetDocument("Game", Head(1), {Change{"saves", 0, {Entry(0)}}}, rev + 1000);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(1));
}

TEST_F(PrefsDocumentTest, AJournalCutOffAtAnyByteLoadsAsAnEarlierSave) {
    uint64_t rev = Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {}}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    for (int move = 0; move < 6; ++move) {
        rev = Move(move, rev);
        ASSERT_TRUE(Prefs::Flush());
    }
    const std::string full = Read(Journal());
    // The first save's records end with its closing record ("C - 0 <crc>" and an empty payload).
    const size_t firstRecord = full.find('\n', full.find("C - 0 ")) + 2;
    std::set<std::string> saved;
    for (int m = 0; m <= 6; ++m) saved.insert(Expected(m));
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << full.substr(0, cut);
        Prefs::Load(dir);
        if (!Prefs::HasKey("Game")) {
            EXPECT_LT(cut, firstRecord) << "only a file cut inside its first record is lost";
            continue;
        }
        const std::string value = Prefs::GetString("Game");
        ASSERT_TRUE(saved.count(value)) << "cut at " << cut << ": " << value;
        if (cut == full.size()) {
            EXPECT_EQ(value, Expected(6));
        }
    }
    // After a cut-off record the file is written anew, so later saves are never lost behind it.
    std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << full.substr(0, full.size() - 3);
    Prefs::Load(dir);
    rev = Prefs::DocumentRevision("Game");
    Prefs::SetDocument("Game", Head(6), {Change{"saves", 5, {Entry(5)}}}, rev);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(6));
}

TEST_F(PrefsDocumentTest, ABurstOfChangesHandedOverFrameByFrameLosesNothing) {
    uint64_t rev = Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {}}}, 0);
    for (int move = 0; move < 2000; ++move) {
        rev = Move(move, rev);
        Prefs::SetInt("turn", move);
        Prefs::SetString("note" + std::to_string(move % 7), std::to_string(move));
        Prefs::Commit();  // what the engine does at the end of every frame: no waiting
    }
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(2000));
    EXPECT_EQ(Prefs::GetInt("turn"), 1999);
    for (int m = 1993; m < 2000; ++m)
        EXPECT_EQ(Prefs::GetString("note" + std::to_string(m % 7)), std::to_string(m));
    // Compaction kept the journal near the size of what it holds.
    EXPECT_LT(std::filesystem::file_size(Journal()), 4 * Expected(2000).size() + 300 * 1024);
}

TEST_F(PrefsDocumentTest, DeletingAndOverwritingADocumentReachTheDisk) {
    Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {Entry(0)}}}, 0);
    Prefs::SetDocument("Other", "{\"x\":[]}", {Change{"x", 0, {"1"}}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetString("Other", "plain text");  // stays a document, so no two files disagree
    Prefs::DeleteKey("Game");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(Journal()));
    Prefs::Load(dir);
    EXPECT_FALSE(Prefs::HasKey("Game"));
    EXPECT_EQ(Prefs::GetString("Other"), "plain text");
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_FALSE(Prefs::HasKey("Other"));
}

TEST_F(PrefsDocumentTest, AFailedBackgroundWriteIsReportedOnTheMainThreadAndRetried) {
    std::vector<std::string> failed;
    ScopedConnection c = Prefs::WriteFailed().Subscribe(
        [&](const std::string& path, const std::string&) { failed.push_back(path); });
    // A folder that is a file fails for every user, root included.
    std::ofstream(dir + "/plain") << "x";
    Prefs::Load(dir + "/plain");
    Prefs::SetInt("coins", 7);
    Prefs::Commit();
    SaveWriter::WaitIdle();
    EXPECT_TRUE(failed.empty()) << "reported on the main thread, not by the writer";
    Prefs::DeliverWriteResults();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(Prefs::IsDirty()) << "kept, to be written again";
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(failed.size(), 2u);
}

// A journal damaged on disk (not torn by a crash, which loses only its last record) goes back
// to the copy kept when it was last written whole, instead of the game being lost.
TEST_F(PrefsDocumentTest, ADamagedJournalRollsBackToItsLastWholeCopy) {
    Prefs::SetDocument("Game", Expected(2), {}, 0);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetDocument("Game", Expected(3), {}, 0);  // written whole again: the first is kept
    ASSERT_TRUE(Prefs::Flush());
    ASSERT_TRUE(std::filesystem::exists(Journal() + ".bak"));
    std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << "\x01garbage that is no journal";
    Log::Capture log;
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(2));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "its last good copy is used"));

    // A deleted document takes its copy with it, so it can never come back.
    Prefs::DeleteKey("Game");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(Journal()));
    EXPECT_FALSE(std::filesystem::exists(Journal() + ".bak"));
}
