/*
 * Exercises the static Prefs store against real files in a temporary folder: values set in memory
 * are written by Flush to prefs.json and read back by another Prefs::Load of the same folder. That
 * second Load stands in for a restart, so checks after it see what reached the disk and not what
 * was still in memory. Prefs, the log's quiet flag and the simulated write crash are shared by the
 * whole process, which is why the fixture sets them up and puts them back around each test. Later
 * tests cut off, damage or remove the file and check which earlier save comes back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveStatus.h"
#include "support/TempDir.h"

namespace {
class PrefsTest : public ::testing::Test {
  protected:
    // Loading the still empty folder replaces whatever values an earlier test left in the shared
    // store.
    void SetUp() override {
        Log::SetQuiet(true);
        SaveStatus::Reset();
        Prefs::Load(dir);
    }
    // A crash still armed here would hit a write in some later test. Load("") leaves Prefs without
    // a folder, so nothing after this writes into the test's directory.
    void TearDown() override {
        ClearAtomicWriteCrash();
        Prefs::Load("");
        Log::SetQuiet(false);
    }
    // Binary mode keeps the bytes as stored, so tests can compare whole files exactly. A missing
    // file reads as an empty string.
    std::string FileText(const std::string& name = "prefs.json") const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The unnamed stream is closed at the end of the statement, so the text is complete on disk
    // before a following Load.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    TempDir temp;
    // Must stay below temp: members are initialised in declaration order and this one reads
    // temp.path.
    std::string dir = temp.path.string();
};
}  // namespace

TEST_F(PrefsTest, ValuesAndTheirTypesSurviveARestart) {
    // Stored as 0 but read back with default 1, so a lost key cannot pass for the stored value.
    Prefs::SetInt("Sfx_Brixora", 0);
    // The lowest int, written as a subtraction because the literal 2147483648 does not fit in an
    // int.
    Prefs::SetInt("big", -2147483647 - 1);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetString("GameVersion", "{\"versionCode\":1}\n\xC3\xA9");
    ASSERT_TRUE(Prefs::Flush());

    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("Sfx_Brixora", 1), 0);
    EXPECT_EQ(Prefs::GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Prefs::GetString("GameVersion"), "{\"versionCode\":1}\n\xC3\xA9");
    EXPECT_FALSE(Prefs::IsDirty());

    // The file has no type tags, only JSON's own spelling. If 2.0f were written as 2, it would
    // load as an int and GetFloat would return its default.
    auto root = ParseJson(FileText());
    ASSERT_TRUE(root && root->is_object());
    EXPECT_TRUE((*root)["Sfx_Brixora"].is_number_integer());
    EXPECT_TRUE((*root)["whole"].is_number_float());
    EXPECT_TRUE((*root)["GameVersion"].is_string());
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "7");
    // Nothing is converted between types: the int 3 is not read as 3.0, nor the string "7" as 7.
    EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetInt("missing", 18), 18);
    Prefs::SetFloat("i", 4.0f);  // setting changes the key's type
    EXPECT_EQ(Prefs::GetFloat("i"), 4.0f);
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
}

TEST_F(PrefsTest, FloatsAlwaysCarryAFractionOrExponent) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"}, {-2.0f, "-2.0"}, {0.5f, "0.5"}, {0.1f, "0.1"}, {1e20f, "1e+20"}, {0.0f, "0.0"},
    };
    // DeleteAll leaves "f" as the only key, so the whole file can be compared. 0.1f must come out
    // as 0.1; widened to double first, it would print as 0.10000000149011612.
    for (auto [value, text] : cases) {
        Prefs::DeleteAll();
        Prefs::SetFloat("f", value);
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(FileText(), std::string("{\n  \"f\": ") + text + "\n}\n");
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetFloat("f", -1), value) << text;
    }
    // The largest finite float and the smallest one above zero: both ends of the range must
    // survive the trip through text.
    Prefs::SetFloat("f", 3.4028235e38f);
    Prefs::SetFloat("tiny", 1e-45f);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetFloat("f"), 3.4028235e38f);
    EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-45f);
}

TEST_F(PrefsTest, StringsAreEscapedAsJsonAndReadBackUnchanged) {
    // The fourth text holds a zero byte, so its length of 7 is given; without it the string would
    // end after three bytes.
    const std::string texts[] = {
        "plain",
        "{\"score\":1,\"field\":[2,4]}",
        "back\\slash / \b\f\n\r\t",
        std::string("\x01\x1f\x7f\0end", 7),
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
    };
    for (const std::string& text : texts) {
        Prefs::DeleteAll();
        Prefs::SetString("s", text);
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(FileText(), "{\n  \"s\": " + Json(text).dump() + "\n}\n");
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetString("s"), text);
    }
    // Bytes that are not UTF-8 cannot be kept in JSON; the file must still load.
    Prefs::SetString("bad", "a\xFF\xC3(b\xED\xA0\x80");
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    // Each rejected byte becomes U+FFFD (EF BF BD): one for FF, one for C3 because "(" cannot
    // continue it, and three for ED A0 80, an encoded surrogate. The "(" itself is kept.
    EXPECT_EQ(Prefs::GetString("bad"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
    Prefs::SetFloat("f", 2.5f);
    Log::Capture log;
    // JSON has no number for infinity or NaN. A refused set leaves the earlier 2.5 in place and
    // does not remove the key.
    Prefs::SetFloat("f", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite"));
}

TEST_F(PrefsTest, OnlyChangesMakeThePrefsDirty) {
    EXPECT_FALSE(Prefs::IsDirty());
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::IsDirty());
    ASSERT_TRUE(Prefs::Flush());
    // Setting the value already held, or deleting a key that is not there, changes nothing and
    // needs no write.
    Prefs::SetInt("a", 1);
    Prefs::DeleteKey("missing");
    EXPECT_FALSE(Prefs::IsDirty());
    Prefs::DeleteKey("a");
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::FlushIfDirty());
    EXPECT_EQ(FileText(), "{}\n");
}

TEST_F(PrefsTest, AHalfWrittenTemporaryFileIsNeverRead) {
    Prefs::SetInt("coins", 10);
    Prefs::SetString("state", std::string(300, 'x'));
    ASSERT_TRUE(Prefs::Flush());
    const std::string before = FileText();
    Prefs::SetInt("coins", 20);
    // Each cut is how many bytes get written before the simulated crash. Since 10 and 20 are
    // equally long, the last cut leaves a complete temporary file that still must not count as
    // saved.
    for (size_t cut : {size_t(0), size_t(1), size_t(15), size_t(200), before.size()}) {
        SimulateAtomicWriteCrash(0, cut);
        EXPECT_FALSE(Prefs::Flush());
        EXPECT_TRUE(Prefs::IsDirty());
        EXPECT_EQ(FileText(), before);
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetInt("coins"), 10) << cut;
        // Load went back to 10, so a new change is needed for the next pass to find the prefs
        // dirty.
        Prefs::SetInt("coins", 20);
    }
    WriteFile("prefs.json.tmp", "{\"coins\": 99");
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
}

TEST_F(PrefsTest, MalformedFileGivesEmptyPrefsAndStaysUntilTheNextFlush) {
    // Cut-off JSON, an array, an empty file and a bare string: valid JSON is not enough, the root
    // must be an object. No flush has happened yet, so there is no backup to fall back on.
    for (const char* bad : {"{\"a\": 1", "[1, 2]", "", "\"text\""}) {
        WriteFile("prefs.json", bad);
        Log::Capture log;
        Prefs::Load(dir);
        EXPECT_FALSE(Prefs::HasKey("a")) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json")) << bad;
        // Loading a bad file does not make the prefs dirty, so this succeeds without writing and
        // the bad text stays.
        EXPECT_TRUE(Prefs::FlushIfDirty());
        EXPECT_EQ(FileText(), bad);
    }
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(FileText(), "{\n  \"a\": 2\n}\n");

    std::filesystem::remove(dir + "/prefs.json");
    std::filesystem::create_directory(dir + "/prefs.json");  // there, but not a file we can read
    Log::Capture log;
    Prefs::Load(dir);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json cannot be read"));
}

TEST_F(PrefsTest, UnsupportedValuesAreSkipped) {
    // "huge" is 2^32, too large for an int, and "far" fits a double but not a float, whose limit
    // is about 3.4e38.
    WriteFile("prefs.json", R"({"ok": 5, "flag": true, "list": [1], "none": null,
                               "huge": 4294967296, "far": 1e300, "f": 2.5, "s": "x"})");
    Log::Capture log;
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("ok"), 5);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(Prefs::GetString("s"), "x");
    // Bad entries are dropped one by one, each with a warning naming its key, while their
    // neighbours load.
    for (const char* key : {"flag", "list", "none", "huge", "far"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
}

TEST_F(PrefsTest, FlushIntoAnUnwritableFolderFailsAndKeepsTheValues) {
    WriteFile("plain", "x");
    Prefs::Load(dir + "/plain/sub");  // a folder inside a file: not writable, even for root
    Prefs::SetInt("a", 1);
    // Capturing starts after Load, so only lines logged by the flushes are counted.
    Log::Capture log;
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_FALSE(Prefs::FlushIfDirty());
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    // Once, not every frame: the details, and what the player is told.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save preferences"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Progress cannot be saved: "));
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PrefsTest, WithoutAFolderEverythingStaysInMemory) {
    Prefs::Load("");
    Prefs::SetInt("a", 1);
    // Having no folder is not a failure: Flush returns true and clears the dirty flag, though
    // nothing is written.
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::IsDirty());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A damaged prefs.json no longer costs every setting and game: the version it replaced is kept
// beside it and taken instead, with a warning, and put back in place.
TEST_F(PrefsTest, ADamagedPrefsFileRollsBackToTheVersionBeforeIt) {
    Prefs::SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Flush());
    const std::string first = FileText();
    Prefs::SetInt("coins", 20);
    ASSERT_TRUE(Prefs::Flush());
    // The backup is one save behind: prefs.json now holds 20 and prefs.json.bak holds 10.
    EXPECT_EQ(FileText("prefs.json.bak"), first);
    for (const std::string& bad : {std::string("{\"coins\": 2"), std::string(), std::string("[1]")}) {
        WriteFile("prefs.json", bad);
        Log::Capture log;
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetInt("coins"), 10) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "its last good copy is used")) << bad;
        EXPECT_EQ(FileText(), first) << "the good copy is back in place";
    }
    std::filesystem::remove(dir + "/prefs.json");
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("coins"), 10) << "a lost file comes back too";
}

// A crash can stop the write of prefs.json at any byte; what is left on disk, the file and its
// backup alike, loads as a whole earlier save.
TEST_F(PrefsTest, AWriteCutOffAtAnyByteLeavesThePrefsAndTheirBackupLoadable) {
    Prefs::SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::SetInt("coins", 20);
    Prefs::SetString("name", "a longer value, so the cut falls in many places");
    ASSERT_TRUE(Prefs::Flush());
    const std::string before = FileText();
    Prefs::SetInt("coins", 30);
    // Found by letting one flush finish, which leaves 30 in prefs.json; that is why each pass
    // below first writes the older text back.
    size_t size = 0;
    {
        // The size of the text the cut-off write would have written.
        Prefs::Flush();
        size = FileText().size();
        Prefs::Load(dir);
        ASSERT_EQ(Prefs::GetInt("coins"), 30);
    }
    // The upper bound is included, so the last pass stops after the whole text is written but
    // before it takes effect.
    for (size_t cut = 0; cut <= size; ++cut) {
        WriteFile("prefs.json", before);
        Prefs::Load(dir);
        Prefs::SetInt("coins", 30);
        SimulateAtomicWriteCrash(0, cut);
        EXPECT_FALSE(Prefs::Flush()) << cut;
        // Created after the failed flush, so its warnings are not counted. An empty log then shows
        // that 20 came from prefs.json itself and not from a rollback.
        Log::Capture log;
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetInt("coins"), 20) << cut;
        EXPECT_TRUE(log.Lines().empty()) << cut;
        auto backup = ParseJson(FileText("prefs.json.bak"));
        EXPECT_TRUE(backup && backup->is_object() && (*backup)["coins"] == 20) << cut;
    }
}
