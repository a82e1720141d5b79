#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <thread>

#include "engine/BackgroundWork.h"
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
// to the copy written with it, instead of the game being lost.
TEST_F(PrefsDocumentTest, ADamagedJournalRollsBackToItsLastWholeCopy) {
    Prefs::SetDocument("Game", Expected(2), {}, 0);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetDocument("Game", Expected(3), {}, 0);  // written whole again, and its copy with it
    ASSERT_TRUE(Prefs::Flush());
    ASSERT_EQ(Read(Journal() + ".bak"), Read(Journal()));
    std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << "\x01garbage that is no journal";
    Log::Capture log;
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(3));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "its last good copy is used"));

    // A deleted document takes its copy with it, so it can never come back.
    Prefs::DeleteKey("Game");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(Journal()));
    EXPECT_FALSE(std::filesystem::exists(Journal() + ".bak"));
}

// The copy is refreshed when a start finds the journal whole, so a byte damaged anywhere in what
// the copy also holds is mended from it, and the newest save comes back, with a word about it.
TEST_F(PrefsDocumentTest, AByteDamagedAnywhereAfterAStartIsMendedFromTheCopy) {
    uint64_t rev = Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {}}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    for (int move = 0; move < 6; ++move) {
        rev = Move(move, rev);
        ASSERT_TRUE(Prefs::Flush());
    }
    Prefs::Load(dir);  // a start: the journal is whole
    SaveWriter::WaitIdle();
    const std::string full = Read(Journal());
    ASSERT_EQ(Read(Journal() + ".bak"), full);
    for (size_t at = 0; at < full.size(); ++at) {
        std::string damaged = full;
        damaged[at] = char(damaged[at] ^ 0x04);
        std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << damaged;
        std::ofstream(Journal() + ".bak", std::ios::binary | std::ios::trunc) << full;
        Log::Capture log;
        Prefs::Load(dir);
        ASSERT_EQ(Prefs::GetString("Game"), Expected(6)) << "byte " << at;
        EXPECT_EQ(log.Lines().size(), 1u) << "byte " << at << ": the damage is told";
        SaveWriter::WaitIdle();
    }
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Read(Journal()), Read(Journal() + ".bak")) << "both written anew from the mended state";

    // Damage in what only the journal holds keeps every save before it, and says so.
    rev = Prefs::DocumentRevision("Game");
    rev = Move(6, rev);
    ASSERT_TRUE(Prefs::Flush());
    std::string damaged = Read(Journal());
    const size_t lastSave = damaged.rfind("H saves");
    ASSERT_NE(lastSave, std::string::npos);
    damaged[lastSave + 20] ^= 0x04;
    damaged += Read(Journal()).substr(lastSave);  // a whole save after the damaged one
    std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << damaged;
    Log::Capture log;
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(6));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the saves after it are lost"));
}

// Whatever stands in the journal's place, or however it is cut, the copy brings the game back.
TEST_F(PrefsDocumentTest, AJournalGoneOrReplacedByAnythingComesBackFromItsCopy) {
    namespace fs = std::filesystem;
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"removed", [](const std::string&) {}},
        {"emptied", [](const std::string& p) { std::ofstream(p, std::ios::binary) << ""; }},
        {"cut in its first save",
         [&](const std::string& p) { std::ofstream(p, std::ios::binary) << Read(p + ".bak").substr(0, 40); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"sparse, 200 MB", [](const std::string& p) { fs::resize_file(p, 200 << 20); }},
    };
    for (const auto& [what, plant] : cases) {
        Prefs::Load(dir);
        Prefs::SetDocument("Game", Expected(3), {}, 0);
        ASSERT_TRUE(Prefs::Flush());
        std::ofstream(Journal(), std::ios::app) << "";
        if (std::string(what) != "sparse, 200 MB") fs::remove(Journal());
        plant(Journal());
        Log::Capture log;
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetString("Game"), Expected(3)) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "its last good copy is used")) << what;
        SaveWriter::WaitIdle();
        std::error_code ec;
        fs::remove_all(Journal(), ec);
        fs::remove(Journal() + ".bak", ec);
    }
}

// Record lengths are checked without arithmetic that could wrap round past the end of the file.
TEST(PrefsDocumentReplay, RecordLengthsBeyondTheFileAreRefused) {
    for (const char* length : {"18446744073709551615", "18446744073709551614", "18446744073709551600",
                               "9223372036854775808", "3", "99999999999999999999"}) {
        const std::string bytes = std::string("H fieldSaves ") + length + " 00000000\n{}\n";
        PrefsDocument doc;
        size_t valid = 7;
        EXPECT_FALSE(PrefsDocument::Replay(bytes, doc, &valid)) << length;
        EXPECT_EQ(valid, 0u) << length;
    }
}

// Many short runs, each a start and a few moves, never let a journal outgrow four times what it
// holds or 256 KB, whichever is larger: what a start finds outgrown it compacts.
TEST_F(PrefsDocumentTest, AJournalStaysSmallOverManyShortRuns) {
    const std::string board(300, '7');
    auto head = [&](int move) {
        return "{\"score\":" + std::to_string(move) + ",\"board\":\"" + board + "\",\"saves\":[]}";
    };
    int move = 0;
    for (int run = 0; run < 100; ++run) {
        Prefs::Load(dir);
        uint64_t rev = Prefs::DocumentRevision("Game");
        if (rev == 0) rev = Prefs::SetDocument("Game", head(0), {Change{"saves", 0, {}}}, 0);
        for (int i = 0; i < 20; ++i, ++move) {
            // One undo step kept: the last is cut back and the new one added.
            rev = Prefs::SetDocument("Game", head(move + 1), {Change{"saves", 0, {Entry(move)}}}, rev);
            Prefs::Commit();
        }
        ASSERT_TRUE(Prefs::Flush());
    }
    Prefs::Load(dir);
    const std::string value = Prefs::GetString("Game");
    EXPECT_NE(value.find("\"score\":" + std::to_string(move)), std::string::npos) << value;
    SaveWriter::WaitIdle();
    EXPECT_LE(std::filesystem::file_size(Journal()), std::max<size_t>(4 * value.size(), 256 * 1024));
    EXPECT_LE(std::filesystem::file_size(Journal() + ".bak"), std::max<size_t>(4 * value.size(), 256 * 1024));
}

// A journal replayed with its entries left in the file reads back as one copied into memory,
// whatever its groups did (entries cut back and added again, a group cut off, two lists); and
// it still does once the file it was read from is replaced by rename, as a compaction does.
TEST_F(PrefsDocumentTest, EntriesLeftInTheFileReadBackAsCopiedOnes) {
    auto journal = [](const std::vector<std::vector<Change>>& saves, size_t cut) {
        PrefsDocument doc;
        std::string bytes;
        const std::string head = "{\"a\":[],\"b\":[],\"n\":1}";
        doc.Reset(head, {Change{"a", 0, {}}, Change{"b", 0, {}}});
        bytes = doc.Compacted();
        for (const auto& changes : saves) EXPECT_TRUE(doc.Apply(head, changes, &bytes));
        return bytes.substr(0, bytes.size() - cut);
    };
    auto many = [](int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back(Entry(i) + std::string(size_t(i % 300), ' '));
        return out;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"appended", journal({{Change{"a", 0, many(0, 200)}, Change{"b", 0, many(0, 3)}}}, 0)},
        {"cut back and added again", journal({{Change{"a", 0, many(0, 150)}, Change{"b", 0, {}}},
                                              {Change{"a", 70, many(500, 520)}, Change{"b", 0, many(1, 2)}},
                                              {Change{"a", 0, {}}, Change{"b", 1, {}}},
                                              {Change{"a", 0, many(900, 1000)}, Change{"b", 1, many(7, 9)}}},
                                             0)},
        {"last group cut off", journal({{Change{"a", 0, many(0, 100)}, Change{"b", 0, {}}},
                                        {Change{"a", 30, many(300, 310)}, Change{"b", 0, many(0, 1)}}},
                                       20)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = dir + "/case.journal";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        PrefsDocument copied, stored;
        size_t copiedValid = 0, storedValid = 0;
        ASSERT_TRUE(PrefsDocument::Replay(bytes, copied, &copiedValid)) << name;
        auto file = StoredEntries::Open(path, bytes.size(), nullptr);
        ASSERT_TRUE(file) << name;
        ASSERT_TRUE(PrefsDocument::Replay(bytes, stored, &storedValid, file)) << name;
        // The file goes away under the document as a compaction replaces it.
        std::ofstream(path + ".new", std::ios::binary) << "something else";
        std::filesystem::rename(path + ".new", path);
        EXPECT_EQ(storedValid, copiedValid) << name;
        EXPECT_TRUE(stored.Text() == copied.Text()) << name;
        EXPECT_TRUE(stored.Compacted() == copied.Compacted()) << name;
        EXPECT_EQ(stored.Bytes(), copied.Bytes()) << name;
        auto split = stored.SplitOut("a");
        ASSERT_TRUE(split) << name;
        ASSERT_TRUE(ParseJson(split->text)) << name;
        EXPECT_EQ(split->text.find("\"a\":[]"), 1u) << name;
        std::string entries;
        ASSERT_TRUE(split->stored->ForEach(0, split->storedCount, [&](std::string_view e) {
            entries += std::string(e) + ",";
        })) << name;
        const auto copiedSplit = copied.SplitOut("a");
        std::string copiedEntries;
        for (const std::string& e : copiedSplit->recent) copiedEntries += e + ",";
        EXPECT_TRUE(entries == copiedEntries) << name;
        EXPECT_EQ(split->storedCount, copiedSplit->recent.size()) << name;
        // Changes made after the read follow the part left in the file.
        std::string records;
        ASSERT_TRUE(stored.Apply("{\"a\":[],\"b\":[],\"n\":2}",
                                 {Change{"a", split->storedCount / 2, {Entry(-1)}}, Change{"b", 0, {}}},
                                 &records));
        ASSERT_TRUE(copied.Apply("{\"a\":[],\"b\":[],\"n\":2}",
                                 {Change{"a", split->storedCount / 2, {Entry(-1)}}, Change{"b", 0, {}}},
                                 &records));
        EXPECT_TRUE(stored.Text() == copied.Text()) << name;
    }
}

namespace {
// A deep game's journal beside its copy, as a start finds them.
struct DeepJournal {
    std::string journal, copy;
};
}  // namespace

// Read on a thread of their own, the journals give exactly what a read at once gives: the same
// value and undo list, the same words about damage, and the same files written afterwards.
TEST_F(PrefsDocumentTest, JournalsReadInTheBackgroundLoadAsTheyDoAtOnce) {
    // A game 20 000 moves deep, as one compacted save, then five moves appended, as a start
    // finds it: the journal whole and its copy the same.
    std::vector<std::string> entries;
    for (int i = 0; i < 20000; ++i) entries.push_back(Entry(i));
    uint64_t rev = Prefs::SetDocument("Game", Head(20000), {Change{"saves", 0, entries}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    for (int move = 20000; move < 20005; ++move) {
        rev = Move(move, rev);
        ASSERT_TRUE(Prefs::Flush());
    }
    Prefs::Load(dir);
    SaveWriter::WaitIdle();
    const std::string whole = Read(Journal());
    ASSERT_EQ(Read(Journal() + ".bak"), whole);
    auto flipped = [&](const std::string& entry) {
        std::string bytes = whole;
        const size_t at = bytes.find(entry);
        EXPECT_NE(at, std::string::npos) << entry;
        if (at != std::string::npos) bytes[at + 5] ^= 0x04;
        return bytes;
    };
    const std::string oldDamaged = flipped(Entry(6666));    // an undo step of the first save
    const std::string lateDamaged = flipped(Entry(20002));  // a later save, whole ones after it
    const std::pair<const char*, DeepJournal> cases[] = {
        {"whole", {whole, whole}},
        {"an old undo step damaged", {oldDamaged, whole}},
        {"an old undo step damaged, no copy", {oldDamaged, ""}},
        {"a later save damaged", {lateDamaged, whole}},
        {"a later save damaged, no copy", {lateDamaged, ""}},
    };
    struct Seen {
        std::string text, split, warnings, journal, copy;
        size_t stored = 0;
    };
    auto start = [&](const DeepJournal& files, bool background) {
        std::ofstream(Journal(), std::ios::binary | std::ios::trunc) << files.journal;
        std::filesystem::remove(Journal() + ".bak");
        if (!files.copy.empty()) std::ofstream(Journal() + ".bak", std::ios::binary) << files.copy;
        Log::Capture log;
        if (background)
            Prefs::BeginLoad(dir);
        else
            Prefs::Load(dir);
        Seen seen;
        seen.text = Prefs::GetString("Game");
        if (auto split = Prefs::GetDocumentSplit("Game", "saves")) {
            seen.split = split->text;
            seen.stored = split->storedCount + split->recent.size();
        }
        for (const auto& line : log.Lines()) seen.warnings += line.text + "\n";
        EXPECT_TRUE(Prefs::Flush());
        seen.journal = Read(Journal());
        seen.copy = Read(Journal() + ".bak");
        return seen;
    };
    for (const auto& [what, files] : cases) {
        const Seen atOnce = start(files, false);
        const Seen background = start(files, true);
        EXPECT_TRUE(background.text == atOnce.text) << what;
        EXPECT_EQ(background.split, atOnce.split) << what;
        EXPECT_EQ(background.stored, atOnce.stored) << what;
        EXPECT_EQ(background.warnings, atOnce.warnings) << what;
        EXPECT_TRUE(background.journal == atOnce.journal) << what;
        EXPECT_TRUE(background.copy == atOnce.copy) << what;
    }
    // What each case finds, whichever way it is read: the game whole where the copy holds it.
    const std::pair<size_t, const char*> found[] = {
        {0, ""},
        {1, "its last good copy is used"},
        {2, "it is ignored"},
        {3, "its last good copy fills in what was lost"},
        {4, "the saves after it are lost"},
    };
    for (const auto& [i, warning] : found) {
        const Seen seen = start(cases[i].second, true);
        EXPECT_NE(seen.warnings.find(warning), std::string::npos) << cases[i].first << ": " << seen.warnings;
        if (i == 2) {
            EXPECT_EQ(seen.text, "") << "nothing readable is left";
        } else if (i == 4) {
            EXPECT_TRUE(seen.text == Expected(20002)) << "the saves before the damage stay";
        } else {
            EXPECT_TRUE(seen.text == Expected(20005)) << cases[i].first;
            EXPECT_EQ(seen.stored, 20005u) << cases[i].first;
        }
    }
}

// While the journals are read, keys of prefs.json alone are served at once and saves go on;
// everything that touches a journal's key waits until it is in, and nothing done then is
// undone when it comes in.
TEST_F(PrefsDocumentTest, NothingTouchesAJournalsKeyBeforeItIsIn) {
    auto threeMoves = [] {
        Prefs::SetDocument("Game", Head(3), {Change{"saves", 0, {Entry(0), Entry(1), Entry(2)}}}, 0);
        ASSERT_TRUE(Prefs::Flush());
    };
    threeMoves();
    // A value of the same key left in prefs.json by an older build: the journal wins over it.
    std::ofstream(dir + "/prefs.json", std::ios::binary | std::ios::trunc)
        << "{\"Game\": \"stale\", \"Other\": 7}\n";
    std::promise<void> go;
    std::shared_future<void> goes = go.get_future().share();
    std::atomic<bool> read{false};
    // The loading thread is held until the test lets it go (or 5 s have passed).
    Prefs::SetLoadingGate([&] {
        goes.wait_for(std::chrono::seconds(5));
        read = true;
    });
    struct Reset {
        ~Reset() { Prefs::SetLoadingGate(nullptr); }
    } reset;
    auto hold = [&] {
        go = std::promise<void>();
        goes = go.get_future().share();
        read = false;
        Prefs::BeginLoad(dir);
        EXPECT_FALSE(Prefs::DocumentsRead());
    };
    hold();
    EXPECT_EQ(Prefs::GetInt("Other"), 7);
    Prefs::SetInt("Another", 1);
    Prefs::Commit();
    SaveWriter::WaitIdle();
    EXPECT_FALSE(read) << "a key of prefs.json alone does not wait for the journals";
    EXPECT_NE(Read(dir + "/prefs.json").find("Another"), std::string::npos);
    go.set_value();
    ASSERT_TRUE(Prefs::Flush());

    const std::pair<const char*, std::function<void()>> touches[] = {
        {"GetString", [] { EXPECT_EQ(Prefs::GetString("Game"), Expected(3)); }},
        {"HasKey", [] { EXPECT_TRUE(Prefs::HasKey("Game")); }},
        {"GetDocumentSplit", [] { EXPECT_TRUE(Prefs::GetDocumentSplit("Game", "saves")); }},
        {"GetDocumentHead", [] { EXPECT_TRUE(Prefs::GetDocumentHead("Game")); }},
        {"DocumentRevision", [] { EXPECT_NE(Prefs::DocumentRevision("Game"), 0u); }},
        {"SetString", [] { Prefs::SetString("Game", "{\"saves\":[]}"); }},
        {"SetDocument", [] { Prefs::SetDocument("Game", Expected(1), {}, 0); }},
        {"DeleteKey", [] { Prefs::DeleteKey("Game"); }},
        {"DeleteAll", [] { Prefs::DeleteAll(); }},
        {"Flush", [] { EXPECT_TRUE(Prefs::Flush()); }},
    };
    for (const auto& [what, touch] : touches) {
        hold();
        std::thread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            go.set_value();
        });
        touch();
        EXPECT_TRUE(read) << what << " waited for the journal";
        letGo.join();
        // What was done stays done once the journal is in and on disk.
        const std::string now = Prefs::GetString("Game");
        const bool has = Prefs::HasKey("Game");
        ASSERT_TRUE(Prefs::Flush()) << what;
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::HasKey("Game"), has) << what;
        EXPECT_EQ(Prefs::GetString("Game"), now) << what;
        EXPECT_NE(now, "stale") << what;
        // The next case starts from the journal and prefs.json as above.
        threeMoves();
        std::ofstream(dir + "/prefs.json", std::ios::binary | std::ios::trunc)
            << "{\"Game\": \"stale\", \"Other\": 7}\n";
    }
}

// Entries this run writes are held as places in the journal once the writer says where they
// landed, and read back exactly: through moves, undos handed over before the writes before them
// landed, a whole rewrite and a compaction (each a new file), and a restart.
TEST_F(PrefsDocumentTest, EntriesWrittenThisRunLeaveMemoryAndReadBackFromTheFile) {
    // A large head makes the journal outgrow what it holds: compacted every so many saves.
    const std::string pad(3000, 'p');
    auto head = [&](size_t n) {
        return "{\"n\":" + std::to_string(n) + ",\"saves\":[],\"pad\":\"" + pad + "\"}";
    };
    std::vector<std::string> model;
    auto expected = [&] {
        std::string list;
        for (size_t i = 0; i < model.size(); ++i) list += (i ? "," : "") + model[i];
        return "{\"n\":" + std::to_string(model.size()) + ",\"saves\":[" + list + "],\"pad\":\"" + pad +
               "\"}";
    };
    auto heldInFile = [&] {
        auto part = Prefs::GetDocumentStored("Game", "saves");
        auto split = Prefs::GetDocumentSplit("Game", "saves");
        return part && split && part->count == model.size() && split->recent.empty();
    };
    uint64_t rev = Prefs::SetDocument("Game", head(0), {Change{"saves", 0, {}}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    size_t compactions = 0, lastSize = 0;
    for (int move = 0; move < 900; ++move) {
        // Undo now and then, handed over in the same frame as the move before it.
        size_t kept = model.size();
        if (move % 7 == 6) kept -= std::min<size_t>(kept, size_t(move % 5 + 1));
        model.resize(kept);
        model.push_back(Entry(move) + std::string(size_t(move % 40), ' '));
        rev = Prefs::SetDocument("Game", head(model.size()), {Change{"saves", kept, {model.back()}}}, rev);
        Prefs::Commit();
        if (move % 3 == 0) Prefs::DeliverWriteResults();
        if (move % 50 == 49) {
            ASSERT_TRUE(Prefs::Flush());
            EXPECT_TRUE(heldInFile()) << move;
            ASSERT_TRUE(Prefs::GetString("Game") == expected()) << move;
            const size_t size = std::filesystem::file_size(Journal());
            compactions += size < lastSize;
            lastSize = size;
        }
    }
    EXPECT_GE(compactions, 2u);
    // A document written anew (another revision) is held in its new file too.
    model.resize(10);
    std::vector<std::string> all(model.begin(), model.end());
    rev = Prefs::SetDocument("Game", head(model.size()), {Change{"saves", 0, all}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_TRUE(heldInFile());
    ASSERT_TRUE(Prefs::GetString("Game") == expected());
    Prefs::Load(dir);
    EXPECT_TRUE(heldInFile());
    EXPECT_TRUE(Prefs::GetString("Game") == expected());
}

// A save that cannot reach the journal keeps its entries' texts: nothing points into a file
// that does not hold them, and once writing works again they are in the file and read back.
TEST_F(PrefsDocumentTest, AFailedAppendKeepsTheEntriesInMemory) {
    uint64_t rev = Prefs::SetDocument("Game", Head(0), {Change{"saves", 0, {}}}, 0);
    for (int move = 0; move < 5; ++move) rev = Move(move, rev);
    ASSERT_TRUE(Prefs::Flush());
    ASSERT_EQ(Prefs::GetDocumentStored("Game", "saves")->count, 5u);
    // A folder where the journal was: appending to it and renaming over it both fail.
    std::filesystem::remove(Journal());
    std::filesystem::create_directory(Journal());
    for (int move = 5; move < 9; ++move) rev = Move(move, rev);
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(Prefs::GetDocumentStored("Game", "saves")->count, 5u) << "only what the gone file held";
    EXPECT_EQ(Prefs::GetDocumentSplit("Game", "saves")->recent.size(), 4u);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(9));
    std::filesystem::remove(Journal());
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Prefs::GetDocumentStored("Game", "saves")->count, 9u);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(9));
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetString("Game"), Expected(9));
}

// The writer's word on where a hand-over landed, taken as it comes: entries cut back after the
// hand-over are not placed, a hand-over that follows one never written (a gap) is not placed, and
// a whole file places every entry still the document's.
TEST_F(PrefsDocumentTest, WhereAHandOverLandedPlacesOnlyEntriesStillTheDocuments) {
    const std::string head = "{\"a\":[],\"n\":0}";
    const std::string path = dir + "/case.journal";
    PrefsDocument doc;
    doc.Reset(head, {Change{"a", 0, {}}});
    std::string file = doc.Compacted();
    auto land = [&](const std::string& records, uint64_t ticket) {
        const uint64_t base = file.size();
        file += records;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        doc.Landed({ticket}, {0}, base, StoredEntries::Open(path, file.size(), nullptr), nullptr);
    };
    auto stored = [&] { return doc.Stored("a")->count; };
    std::string first, second;
    ASSERT_TRUE(doc.Apply(head, {Change{"a", 0, {"1", "2", "3"}}}, &first));
    const uint64_t t1 = doc.HandOver(false);
    ASSERT_TRUE(doc.Apply(head, {Change{"a", 1, {"4"}}}, &second));  // undo before the write lands
    const uint64_t t2 = doc.HandOver(false);
    land(first, t1);
    EXPECT_EQ(stored(), 1u) << "\"2\" and \"3\" are no longer the document's";
    EXPECT_EQ(doc.Text(), "{\"a\":[1,4],\"n\":0}");
    land(second, t2);
    EXPECT_EQ(stored(), 2u);
    EXPECT_EQ(doc.Text(), "{\"a\":[1,4],\"n\":0}");

    // A hand-over lost with a failed write: the next one leaves a gap and is not placed.
    std::string lost, after;
    ASSERT_TRUE(doc.Apply(head, {Change{"a", 2, {"5"}}}, &lost));
    doc.HandOver(false);
    doc.DropTickets();
    ASSERT_TRUE(doc.Apply(head, {Change{"a", 3, {"6"}}}, &after));
    const uint64_t t4 = doc.HandOver(false);
    land(after, t4);
    EXPECT_EQ(stored(), 2u);
    EXPECT_EQ(doc.Text(), "{\"a\":[1,4,5,6],\"n\":0}");

    // The document written anew, and a cut back handed over before that write lands.
    const std::string whole = doc.Compacted();
    const uint64_t t5 = doc.HandOver(true);
    std::string cut;
    ASSERT_TRUE(doc.Apply(head, {Change{"a", 3, {}}}, &cut));
    doc.HandOver(false);
    std::ofstream(path + ".new", std::ios::binary) << whole;
    std::filesystem::rename(path + ".new", path);
    auto reopened = StoredEntries::Open(path, whole.size(), nullptr);
    PrefsDocument journal;
    ASSERT_TRUE(PrefsDocument::Replay(whole, journal, nullptr, reopened));
    doc.Landed({t5}, {0}, 0, reopened, &journal);
    EXPECT_EQ(stored(), 3u);
    EXPECT_EQ(doc.Text(), "{\"a\":[1,4,5],\"n\":0}");
}

// Where work may not leave the main thread (the browser), the journals are read and every save is
// written on the calling thread, before the call returns.
TEST_F(PrefsDocumentTest, WithoutBackgroundWorkJournalsAndSavesStayOnTheCallingThread) {
    Prefs::SetDocument("Game", Head(3), {Change{"saves", 0, {Entry(0), Entry(1), Entry(2)}}}, 0);
    ASSERT_TRUE(Prefs::Flush());
    BackgroundWork::SetAllowed(false);
    std::thread::id readOn;
    Prefs::SetLoadingGate([&] { readOn = std::this_thread::get_id(); });
    struct Reset {
        ~Reset() {
            Prefs::SetLoadingGate(nullptr);
            BackgroundWork::SetAllowed(true);
        }
    } reset;
    SaveWriter::WaitIdle();
    Prefs::BeginLoad(dir);
    EXPECT_TRUE(Prefs::DocumentsRead());
    EXPECT_EQ(readOn, std::this_thread::get_id());
    EXPECT_EQ(Prefs::GetString("Game"), Expected(3));

    std::thread::id writtenOn;
    SaveWriter::Submit({SaveWriter::Job{
        .path = dir + "/other.txt", .op = SaveWriter::Op::Run, .run = [&](std::string*, int*) {
            writtenOn = std::this_thread::get_id();
            return true;
        }}});
    EXPECT_FALSE(SaveWriter::Busy());
    EXPECT_EQ(writtenOn, std::this_thread::get_id());
    Move(3, Prefs::DocumentRevision("Game"));
    Prefs::Commit();
    EXPECT_FALSE(SaveWriter::Busy());
    EXPECT_NE(Read(Journal()).find(Entry(3)), std::string::npos);
}
