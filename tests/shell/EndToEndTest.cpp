/*
 * Runs the whole program headless with scripted clicks and judges it by its exit code, its output
 * and the files it leaves. The three scripted runs share one data folder, so each starts from what
 * the one before it stored: the first accepts the terms, the second must get past them, and the
 * third must fail looking for them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Json.h"
#include "support/Process.h"

namespace {
// Reads the bytes unchanged; a file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets the program decode its own save in a further run. Output that does not parse becomes a
// default Json, so the caller's value checks fail instead of an empty optional being read.
Json DecodedSave(const TempDir& dir) {
    RunResult r = RunBrixora("--decode-save '" + dir.File("data.dat") + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    return ParseJson(r.out).value_or(Json());
}

TEST(EndToEnd, FromLaunchToTheMainMenuAndBack) {
    TempDir dir;
    const std::string script = dir.Write("first.txt",
                                         "wait 3\n"
                                         "click AcceptButton\n"
                                         "wait 0.5\n"
                                         "click SettingButton\n"
                                         "wait 0.5\n"
                                         "click SettingsCloseButton\n"
                                         "wait 0.5\n"
                                         "click SettingButton\n"
                                         "quit\n");
    const std::string common = "--headless --skip-tutorials --data-dir '" + dir.path.string() + "' --script ";
    RunResult first = RunBrixora(common + "'" + script + "'");
    ASSERT_EQ(first.code, 0) << first.out;

    Json save = DecodedSave(dir);
    EXPECT_EQ(save["diamons"], 5000);
    EXPECT_EQ(save["gameOpenCount"], 1);
    auto prefs = ParseJson(Slurp(dir.File("prefs.json")));
    ASSERT_TRUE(prefs);
    EXPECT_EQ((*prefs)["TOS_Privacy_Brixora"], 1);
    EXPECT_EQ((*prefs)["userAge"], 18);
    // The preference is a string that itself holds JSON, hence the second parse.
    auto version = ParseJson((*prefs)["GameVersion"].get<std::string>());
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->contains("versionCode") && version->contains("versionString"));

    // Accepted once, the terms never show again: the second run fails if it finds them.
    const std::string again = dir.Write("second.txt", "wait 3\nclick SettingButton\nquit\n");
    RunResult second = RunBrixora(common + "'" + again + "'");
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(DecodedSave(dir)["gameOpenCount"], 2);
    const std::string terms = dir.Write("third.txt", "wait 3\nclick AcceptButton\n");
    EXPECT_EQ(RunBrixora(common + "'" + terms + "'").code, 1);
}
}  // namespace
