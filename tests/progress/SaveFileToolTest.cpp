/*
 * Runs the commands that turn a progress file into readable JSON and back, with string streams in
 * place of the console, and checks the game's version record. A command returns 0 on success and 2
 * when it refuses its input, and then explains itself on the error stream. Encoded files are
 * judged by loading them as the game does and by comparing bytes with a real save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ProgressFixture.h"
#include "progress/GameVersion.h"
#include "progress/SaveFileTool.h"

using SaveFileToolTest = ProgressTest;

TEST_F(SaveFileToolTest, DecodePrintsTheJsonOfAProgressFileOrItsBackup) {
    SaveRecord(31, 2);
    for (const std::string& file : {MainFile(), BackupFile()}) {
        std::ostringstream out, err;
        EXPECT_EQ(DecodeSaveCommand(file, out, err), 0);
        // The command ends its output with a newline, which the JSON inside the file does not
        // have.
        EXPECT_EQ(out.str(), "{\n    \"diamons\": 31,\n    \"gameOpenCount\": 2\n}\n");
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(SaveFileToolTest, DecodeRejectsWhatIsNotAProgressFile) {
    // Unscrambling applies the XOR to whatever it gets, so readable JSON turns into garbage that
    // the parser refuses.
    WriteBytes(dir.File("plain.json"), R"({"diamons": 3})");  // not scrambled
    WriteBytes(dir.File("wrong.dat"), SaveFileDaveHandler::EncryptDecrypt(R"({"diamons": "3"})"));
    // The remaining two fail before any decoding: one path does not exist and the other is a
    // folder.
    for (const std::string& file :
         {dir.File("plain.json"), dir.File("wrong.dat"), dir.File("missing"), dir.path.string()}) {
        std::ostringstream out, err;
        EXPECT_EQ(DecodeSaveCommand(file, out, err), 2) << file;
        EXPECT_EQ(out.str(), "") << file;
        EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
    }
}

TEST_F(SaveFileToolTest, EncodeWritesAFileTheGameLoads) {
    std::istringstream in("{\"diamons\": 4242, \"gameOpenCount\": 8}\n");
    std::ostringstream err;
    ASSERT_EQ(EncodeSaveCommand(MainFile(), in, err), 0) << err.str();
    // The first use of Current() in this test comes after the file is written, so it loads what
    // the command produced.
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 4242);
    EXPECT_EQ(PlayerProgress::Current().GameOpenCount(), 8);
}

TEST_F(SaveFileToolTest, DecodeThenEncodeGivesTheSameBytes) {
    SaveRecord(5000, 1);
    const std::string original = ReadBytes(MainFile());
    std::ostringstream out, err;
    ASSERT_EQ(DecodeSaveCommand(MainFile(), out, err), 0);
    std::istringstream in(out.str());
    // The extra newline from decoding does no harm: the input is parsed and written out in the
    // save's own layout, not copied.
    ASSERT_EQ(EncodeSaveCommand(dir.File("copy.dat"), in, err), 0);
    EXPECT_EQ(ReadBytes(dir.File("copy.dat")), original);
}

TEST_F(SaveFileToolTest, EncodeRejectsInvalidInputAndWritesNothing) {
    for (const std::string& input : {std::string("{\"diamons\": 4"), std::string("[]"), std::string(""),
                                     std::string("{\"gameOpenCount\": \"x\"}")}) {
        std::istringstream in(input);
        std::ostringstream err;
        EXPECT_EQ(EncodeSaveCommand(MainFile(), in, err), 2) << input;
        EXPECT_NE(err.str().find("not a valid progress record"), std::string::npos) << err.str();
        // The input has to be checked in full before the target is touched, so a bad input leaves
        // no file behind.
        EXPECT_FALSE(std::filesystem::exists(MainFile()));
    }
}

TEST(GameVersionRecord, RoundTripsAndKeepsMissingFields) {
    GameVersion v{7, "2.3.4"};
    // Written compactly, unlike the indented progress file.
    EXPECT_EQ(v.ToJsonText(), R"({"versionCode":7,"versionString":"2.3.4"})");
    GameVersion back;
    ASSERT_TRUE(GameVersion::FromJsonText(v.ToJsonText(), back, nullptr));
    EXPECT_EQ(back.versionCode, 7);
    EXPECT_EQ(back.versionString, "2.3.4");
    // An empty object is valid and changes nothing: a missing field keeps the value the caller
    // had, here 7, whereas the progress reader gives 0.
    ASSERT_TRUE(GameVersion::FromJsonText("{}", back, nullptr));
    EXPECT_EQ(back.versionCode, 7);
    std::string error;
    for (const char* bad : {"", "{", R"({"versionCode":"1"})", R"({"versionString":2})", "[]"}) {
        // A new object for each input shows that a failed read leaves the caller's version code as
        // it was.
        GameVersion untouched{3, "x"};
        EXPECT_FALSE(GameVersion::FromJsonText(bad, untouched, &error)) << bad;
        EXPECT_EQ(untouched.versionCode, 3) << bad;
    }
}

TEST(GameVersionRecord, PackagedRecordIsReadFromAssets) {
    std::string error;
    // This reads the real packaged record, so a new game version has to be entered in the
    // expectations below as well.
    auto v = GameVersion::LoadPackaged(&error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->versionCode, 1);
    EXPECT_EQ(v->versionString, "1.0.0");
}
