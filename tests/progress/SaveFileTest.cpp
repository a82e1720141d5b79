/*
 * Checks how the player's progress record is turned into scrambled JSON, written to data.dat with
 * a backup, and recovered after damage. The first tests work on text and records alone, while
 * those on SaveFileTest use the fixture's temporary folder. There a typical test saves a record,
 * harms or removes a file, then calls Reload, which drops the record in memory so that the values
 * compared come from disk. Writes may still be under way when Save returns, so tests that inspect
 * files directly wait for them first. The last tests cover the limits of the balance and the price
 * check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "ProgressFixture.h"
#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/SaveStatus.h"
#include "progress/SaveFileDaveHandler.h"

namespace fs = std::filesystem;

namespace {
const std::string kWord = SaveFileDaveHandler::encryptionCodeWord;

// Scrambling is its own inverse, so the same call that hides the text also brings back the JSON.
std::string Decoded(const std::string& file) {
    return SaveFileDaveHandler::EncryptDecrypt(ReadBytes(file));
}
}  // namespace

TEST(SaveFileScrambling, IsItsOwnInverseAndXorsEachCodeUnit) {
    // The loop below uses a literal 24, so the length is pinned here first.
    ASSERT_EQ(kWord.size(), 24u);
    const std::string texts[] = {
        "",
        "{\n    \"diamons\": 5000,\n    \"gameOpenCount\": 1\n}",
        std::string(100, 'k'),  // equal to the code word's first byte: scrambles to zero bytes
        "caf\xC3\xA9 \xF0\x9F\x98\x80 after",
        std::string("\0\x01\x7F", 3),
    };
    for (const std::string& text : texts) {
        std::string once = SaveFileDaveHandler::EncryptDecrypt(text);
        EXPECT_EQ(SaveFileDaveHandler::EncryptDecrypt(once), text);
        // Empty text has nothing to scramble and stays equal to itself, so only the round trip is
        // checked for it.
        if (!text.empty()) {
            EXPECT_NE(once, text);
        }
    }
    // Plain ASCII keeps one byte per code unit, which lets bytes be compared by index. The text
    // has 47 bytes, so the word wraps once: byte 24 pairs with kWord[0] again.
    const std::string ascii = texts[1];
    std::string once = SaveFileDaveHandler::EncryptDecrypt(ascii);
    ASSERT_EQ(once.size(), ascii.size());
    for (size_t i = 0; i < ascii.size(); ++i) EXPECT_EQ(once[i], char(ascii[i] ^ kWord[i % 24])) << i;
    EXPECT_EQ(SaveFileDaveHandler::EncryptDecrypt(std::string(100, 'k'))[0], '\0');
}

TEST(SaveFileScrambling, CountsCodeUnitsNotBytes) {
    // "é" is two bytes but one code unit, so the 'x' after it pairs with the word's second char.
    std::string once = SaveFileDaveHandler::EncryptDecrypt("\xC3\xA9x");
    // The scrambled first character still takes two bytes, so 'x' stays at byte 2. Counting bytes
    // would have paired it with kWord[2] instead of kWord[1].
    ASSERT_EQ(once.size(), 3u);
    EXPECT_EQ(once[2], char('x' ^ kWord[1]));
}

TEST(SaveFileFormat, RecordRoundTripsInIndentedFieldOrder) {
    PlayerProgress record;
    for (auto [d, c] : {std::pair{0, 0}, {5000, 1}, {INT_MAX, INT_MAX}, {7, 42}}) {
        // One record serves all the rounds, which works because both keys are given and overwrite
        // what the previous round left.
        ASSERT_TRUE(record.ReadJson(Json{{"diamons", d}, {"gameOpenCount", c}}, nullptr));
        std::string bytes = SaveFileDaveHandler::Encode(record, true);
        std::string error;
        auto back = SaveFileDaveHandler::Decode(bytes, true, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->Diamons(), d);
        EXPECT_EQ(back->GameOpenCount(), c);
    }
    ASSERT_TRUE(record.ReadJson(Json{{"diamons", 5}, {"gameOpenCount", 2}}, nullptr));
    // Unscrambling by hand pins the exact text: four-space indent, diamons first and no newline at
    // the end. A round trip alone would not notice a change of layout.
    EXPECT_EQ(SaveFileDaveHandler::EncryptDecrypt(SaveFileDaveHandler::Encode(record, true)),
              "{\n    \"diamons\": 5,\n    \"gameOpenCount\": 2\n}");
}

TEST(SaveFileFormat, ReaderIgnoresUnknownKeysAndRejectsWrongTypes) {
    struct Case {
        std::string json;
        bool ok;
        int diamons, openings;
    };
    // A missing key reads as 0, but a key of the wrong type fails the whole record. 2147483648 is
    // INT_MAX + 1 and is refused rather than wrapped, just as 4.5 is refused rather than cut to 4.
    const Case cases[] = {
        {R"({"gameOpenCount": 3, "extra": [1, {"x": null}], "diamons": 9})", true, 9, 3},
        {R"({"diamons": 4})", true, 4, 0},
        {R"({})", true, 0, 0},
        {R"({"diamons": "4"})", false, 0, 0},
        {R"({"diamons": 4.5})", false, 0, 0},
        {R"({"diamons": 2147483648})", false, 0, 0},
        {R"({"gameOpenCount": true})", false, 0, 0},
        {R"([1, 2])", false, 0, 0},
        {R"(null)", false, 0, 0},
        {R"()", false, 0, 0},
        {R"({"diamons": 4)", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        // The case text is scrambled first, so Decode gets back exactly this JSON and a failure
        // comes from parsing it.
        auto record = SaveFileDaveHandler::Decode(SaveFileDaveHandler::EncryptDecrypt(c.json), true, &error);
        // This must stop the test on a mismatch, because the record is dereferenced below.
        ASSERT_EQ(record != nullptr, c.ok) << c.json;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.json;
            continue;
        }
        EXPECT_EQ(record->Diamons(), c.diamons) << c.json;
        EXPECT_EQ(record->GameOpenCount(), c.openings) << c.json;
    }
}

using SaveFileTest = ProgressTest;

TEST_F(SaveFileTest, FirstRunStartsEmptyAndFirstSaveWritesBothFiles) {
    // The capture has to be in place before Current(), since the fixture left no record loaded and
    // this first call does the loading and the warning.
    Log::Capture log;
    PlayerProgress& p = PlayerProgress::Current();
    EXPECT_EQ(p.Diamons(), 0);
    EXPECT_EQ(p.GameOpenCount(), 0);
    EXPECT_EQ(p.CurrentGameId(), "No Game ID");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data file does not exist!!!\n"));
    // Loading alone creates no file; only a save does.
    EXPECT_FALSE(fs::exists(MainFile()));

    SaveRecord(5000, 1);
    ASSERT_TRUE(fs::exists(MainFile()));
    EXPECT_EQ(ReadBytes(MainFile()), ReadBytes(BackupFile()));
    EXPECT_EQ(Decoded(MainFile()), "{\n    \"diamons\": 5000,\n    \"gameOpenCount\": 1\n}");
    // No temporary file may be left beside data.dat once the save is done.
    EXPECT_FALSE(fs::exists(MainFile() + ".tmp"));

    PlayerProgress& again = Reload();
    EXPECT_EQ(again.Diamons(), 5000);
    EXPECT_EQ(again.GameOpenCount(), 1);
}

TEST_F(SaveFileTest, CorruptedMainFileIsRestoredFromBackup) {
    SaveRecord(120, 3);
    const std::string good = ReadBytes(BackupFile());
    // Covers an empty file, foreign text and a record cut in half. The rounds can follow each
    // other because a roll back repairs data.dat and leaves the backup as it was.
    for (const std::string& bad : {std::string(), std::string("garbage"), good.substr(0, good.size() / 2)}) {
        WriteBytes(MainFile(), bad);
        Log::Capture log;
        PlayerProgress& p = Reload();
        EXPECT_EQ(p.Diamons(), 120);
        EXPECT_EQ(p.GameOpenCount(), 3);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load data file. Attempting to roll back.\n"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Had to roll back to backup file at: " + BackupFile()));
        // The roll back rewrites data.dat itself, not just the values in memory.
        EXPECT_EQ(ReadBytes(MainFile()), good);
    }
}

TEST_F(SaveFileTest, DeletedMainFileIsRestoredFromTheBackup) {
    SaveRecord(120, 3);
    const std::string backup = ReadBytes(BackupFile());
    fs::remove(MainFile());
    // A missing data.dat does not by itself mean a first run: the backup is tried before an empty
    // record is given.
    Log::Capture log;
    PlayerProgress& p = Reload();
    EXPECT_EQ(p.Diamons(), 120);
    EXPECT_EQ(p.GameOpenCount(), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Data file does not exist!!!\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Had to roll back to backup file at: " + BackupFile()));
    EXPECT_EQ(ReadBytes(MainFile()), backup);
}

TEST_F(SaveFileTest, UnreadableFileWithoutGoodBackupGivesNewRecord) {
    WriteBytes(MainFile(), "not a progress file");
    {
        Log::Capture log;
        EXPECT_EQ(Reload().Diamons(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to load data file. Attempting to roll back.\n"));
        EXPECT_TRUE(log.Contains(
            LogLevel::Error, "Error occured when trying to roll back to backup file at: " + BackupFile() +
                                 "\n" + "Tried to roll back, but no backup file exists to roll back to."));
    }
    // Two unreadable copies are not copied over each other: both are kept aside, untouched.
    WriteBytes(MainFile(), "not a progress file");
    WriteBytes(BackupFile(), "a broken backup");
    Log::Capture log;
    EXPECT_EQ(Reload().Diamons(), 0);
    // Success may not be logged when the backup turned out to be unreadable too.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Had to roll back to backup file at: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error occured when trying to load file at path: " +
                                                  MainFile() + " and backup did not work.\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as data.dat.unreadable"));
    EXPECT_EQ(ReadWholeFile(MainFile() + ".unreadable"), "not a progress file");
    EXPECT_EQ(ReadWholeFile(BackupFile() + ".unreadable"), "a broken backup");
    // The bad file was moved, not copied, so a later save writes a new data.dat without touching
    // the kept one.
    EXPECT_FALSE(fs::exists(MainFile()));
}

TEST_F(SaveFileTest, SaveCreatesMissingFolders) {
    const std::string folder = dir.File("a/b/c");
    SaveFileDaveHandler handler(folder, "data.dat", true);
    PlayerProgress record;
    ASSERT_TRUE(record.ReadJson(Json{{"diamons", 77}}, nullptr));
    handler.Save(record);
    // Nothing waits for the write here, so Load itself has to see the record just saved.
    EXPECT_EQ(handler.Load()->Diamons(), 77);
    EXPECT_TRUE(fs::exists(folder + "/data.dat.bak"));
}

// A failed save is no longer dropped in silence: the player is told once, plainly; the file
// handler's own details are still logged only with debug on.
TEST_F(SaveFileTest, AFailedSaveIsToldOnceItsDetailsOnlyWhenDebugging) {
    std::vector<SaveStatus::Change> told;
    // Declared after the list it fills, so the connection ends before the list is destroyed.
    ScopedConnection c =
        SaveStatus::Changed().Subscribe([&](const SaveStatus::Change& ch) { told.push_back(ch); });
    // An ordinary file stands where a folder is needed, so plain/sub cannot be created and the
    // save has to fail.
    WriteBytes(dir.File("plain"), "x");
    SaveFileDaveHandler handler(dir.File("plain/sub"), "data.dat", true);
    PlayerProgress record;
    {
        Log::Capture log;
        for (int i = 0; i < 3; ++i) {
            handler.Save(record);
            // Waiting inside the loop makes the failure arrive while the log is still being
            // captured.
            SaveFileDaveHandler::WaitForWrites();
        }
        EXPECT_FALSE(log.Contains(LogLevel::Error, "Error occured"));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_FALSE(told[0].saving);
        EXPECT_EQ(told[0].message, "Progress cannot be saved: the data folder cannot be written");
    }
    PlayerProgress::debug = true;
    Log::Capture log;
    handler.Save(record);
    SaveFileDaveHandler::WaitForWrites();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error occured when trying to save data to file: " +
                                                  dir.File("plain/sub/data.dat") + "\n"));
    // The repeated failure is logged now but still not told to the player a second time.
    EXPECT_EQ(told.size(), 1u);
}

// A crash can stop a save at any byte of either file it writes; what is left must load.
TEST_F(SaveFileTest, SaveCutOffAtAnyByteLeavesLoadableProgress) {
    SaveRecord(100, 1);
    PlayerProgress next;
    ASSERT_TRUE(next.ReadJson(Json{{"diamons", 123456}, {"gameOpenCount", 2}}, nullptr));
    // The record encodes to 49 bytes, so the cuts run from 0 to 49. At 49 the content is complete
    // but the crash still comes before it replaces the target, so write 0 must give the old 100.
    const size_t size = SaveFileDaveHandler::Encode(next, true).size();
    SaveFileDaveHandler handler(dir.path, "data.dat", true);
    for (int write = 0; write < 2; ++write) {
        for (size_t cut = 0; cut <= size; ++cut) {
            // Puts both files back to 100 before the crash is armed, so that these writes are not
            // the ones cut off.
            SaveRecord(100, 1);
            SimulateAtomicWriteCrash(write, cut);
            handler.Save(next);
            // The crash may be cleared only after the writes have run, or they would go through
            // undisturbed.
            SaveFileDaveHandler::WaitForWrites();
            ClearAtomicWriteCrash();
            Log::Capture log;
            PlayerProgress& p = Reload();
            // A crash while writing data.dat keeps the old one; one while refreshing the
            // backup comes after the new data.dat is in place.
            EXPECT_EQ(p.Diamons(), write == 0 ? 100 : 123456) << write << " " << cut;
            // data.dat is whole in both cases, either old or new, so the backup is not needed.
            EXPECT_FALSE(log.Contains(LogLevel::Warning, "roll back")) << write << " " << cut;
        }
    }
}

TEST_F(SaveFileTest, DiamondSetterSavesAndRaisesDataUpdated) {
    PlayerProgress& p = PlayerProgress::Current();
    int raised = 0;
    ScopedConnection c = p.DataUpdatedEvent.Subscribe([&] { ++raised; });
    p.SetDiamons(250);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Reload().Diamons(), 250);
}

TEST_F(SaveFileTest, DeleteAllSavedDataWritesAFreshRecordItsSubscribersFollow) {
    SaveRecord(900, 4);
    int raised = 0;
    // Subscribed after SaveRecord, so its own change is not counted.
    ScopedConnection c = PlayerProgress::Current().DataUpdatedEvent.Subscribe([&] { ++raised; });
    PlayerProgress::DeleteAllSavedData();
    EXPECT_EQ(raised, 1) << "the subscribers move to the fresh record and are told";
    // Current() is asked again because the deletion puts a fresh record in place of the old one.
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 0);
    EXPECT_EQ(Decoded(MainFile()), "{\n    \"diamons\": 0,\n    \"gameOpenCount\": 0\n}");
    EXPECT_EQ(ReadBytes(BackupFile()), ReadBytes(MainFile()));
    PlayerProgress::Current().SetDiamons(5);
    EXPECT_EQ(raised, 2);
    c.Disconnect();
    PlayerProgress::Current().SetDiamons(6);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Reload().GameOpenCount(), 0);
}

TEST(PlayerProgressValues, BalanceAndCountStayInsideTheirRange) {
    struct Case {
        Json stored;
        int diamons, openings;
    };
    // Negative stored numbers are accepted and raised to 0, unlike wrong types, which make the
    // read fail. Each field is limited on its own: -50 and 3 give 0 and 3.
    const Case cases[] = {
        {{{"diamons", -50}, {"gameOpenCount", 3}}, 0, 3},
        {{{"diamons", 700}, {"gameOpenCount", -3}}, 700, 0},
        {{{"diamons", INT_MIN}, {"gameOpenCount", INT_MIN}}, 0, 0},
        {{{"diamons", INT_MAX}, {"gameOpenCount", INT_MAX}}, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        PlayerProgress p;
        ASSERT_TRUE(p.ReadJson(c.stored, nullptr)) << c.stored;
        EXPECT_EQ(p.Diamons(), c.diamons) << c.stored;
        EXPECT_EQ(p.GameOpenCount(), c.openings) << c.stored;
    }
}

TEST_F(SaveFileTest, DiamondsAddUpWithoutWrappingRound) {
    PlayerProgress& p = PlayerProgress::Current();
    p.SetDiamons(INT_MAX - 5);
    // The true sum is INT_MAX + 95, which stops at INT_MAX.
    p.AddDiamons(100);
    EXPECT_EQ(p.Diamons(), INT_MAX);
    // The cast comes first because the amount, -2147484647, does not fit an int. The sum would be
    // -1000, so the balance stops at 0.
    p.AddDiamons(-int64_t(INT_MAX) - 1000);
    EXPECT_EQ(p.Diamons(), 0);
    p.SetDiamons(-20);
    EXPECT_EQ(p.Diamons(), 0) << "a balance is never negative";
    EXPECT_EQ(Reload().Diamons(), 0);
}

TEST(PlayerProgressBoosters, CanConsumeWhenBalanceCoversPrice) {
    PlayerProgress p;
    ASSERT_TRUE(p.ReadJson(Json{{"diamons", 50}}, nullptr));
    Price cost;
    // A price equal to the balance is covered. The check spends nothing: had 49 been taken off,
    // the 50 after it would fail.
    for (auto [price, expected] : {std::pair{49, true}, {50, true}, {51, false}, {0, true}}) {
        cost.value = price;
        EXPECT_EQ(p.CanComsumeThisBooster(cost), expected) << price;
    }
}
