/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * output and the files it leaves. The tests write scripts and data into a TempDir, build a command
 * line from those paths and hand it to RunBrixora. A script doubles as a check, because a click on
 * an absent button ends the run with a code other than 0. The bad-input tests walk tables of
 * values; the script tests read back what the run wrote.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/Json.h"
#include "support/Process.h"

namespace {
struct BadInput {
    std::string args;
    std::string message;
};

TEST(CommandLine, BadInputGetsAClearMessageAndExitCode2) {
    TempDir dir;
    std::string bad = dir.Write("bad.txt", "wait 1\ntap 10\n");
    std::string unknown = dir.Write("unknown.txt", "# fine\nfly 1 2\n");
    std::string blocked = dir.Write("file", "x");  // a file where the data folder should be
    // This link points at itself, so resolving it cannot end. It is used below both as the data
    // folder and as that folder's parent.
    std::filesystem::create_symlink("loop", dir.File("loop"));
    // A name of 300 characters is over the 255 bytes that common file systems allow, so the system
    // itself refuses it.
    const std::string longName = dir.File(std::string(300, 'a'));
    std::filesystem::create_directory(dir.File("folder"));
    const std::string pipe = dir.File("pipe");
    // Nothing writes to this pipe, so a program that opened it for reading in the ordinary way
    // would wait forever instead of reporting an error.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Writes the script file while the table is being built and returns the whole command line.
    // Each call needs its own file name, or a later case would overwrite an earlier one before any
    // of them runs.
    auto script = [&](const std::string& name, const std::string& text) {
        return "--headless --data-dir " + dir.File("data") + " --script " + dir.Write(name, text);
    };
    const BadInput cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--size 540", "--size needs WIDTHxHEIGHT"},
        {"--size 540x", "--size needs WIDTHxHEIGHT"},
        {"--size", "--size needs a value"},
        {"--headless --skip-tutorials --script /nonexistent/s.txt", "cannot read script"},
        {"--headless --skip-tutorials --script " + bad, "line 2: tap takes 2 numbers"},
        {"--headless --skip-tutorials --script " + unknown, "line 2: unknown command 'fly'"},
        {"--headless --skip-tutorials --data-dir " + blocked + "/sub", "data"},
        {"--headless --skip-tutorials --data-dir " + dir.File("loop") + "/sub", "cannot use the data folder"},
        {"--headless --skip-tutorials --data-dir " + dir.File("loop"), "cannot use the data folder"},
        {"--headless --skip-tutorials --data-dir " + longName, "File name too long"},
        {"--headless --skip-tutorials --script " + dir.File("folder"), "is a folder"},
        {"--decode-save " + pipe, "not a regular file"},
        // Counts that cannot be run are refused, not wrapped round into nothing.
        {script("wait.txt", "wait 1e9\n"), "line 1: wait takes at most"},
        {script("frames.txt", "frames 3e9\n"), "line 1: frames takes at most"},
        {script("monkey.txt", "monkey 1e12\n"), "line 1: monkey takes at most"},
        {script("half.txt", "wait 0\nframes 0.5\n"), "line 2: frames needs a whole number"},
        {script("drag.txt", "drag 1 1 2 2 1e12\n"), "line 1: drag takes at most"},
        // A NUL inside a number is not the end of it.
        {script("nul.txt", std::string("tap 1\0"
                                       "2 5\n",
                                       9)),
         "line 1: '1"},
        {"--headless --script " + pipe, "not a regular file"},
        {"--headless --script /dev/null/x", "cannot read script"},
        // JSON nested past any record of ours is refused, not a crash.
        {"--encode-save " + dir.File("deep.dat"), "nested deeper than"},
        {"--decode-save " + dir.Write("deep-in.dat", std::string(100000, '[') + std::string(100000, ']')),
         "nested deeper than"},
    };
    for (const auto& c : cases) {
        // Only the encoding case gets text through the second argument, 100,000 nested brackets;
        // the other cases take what they need from the command line.
        const bool encodes = c.args.rfind("--encode-save", 0) == 0;
        RunResult r = RunBrixora(c.args, encodes ? std::string(100000, '[') + std::string(100000, ']') : "");
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

// Every run setting with good, boundary and bad values: on the command line a bad one exits 2
// naming the setting and its range; in settings.json it is ignored with a warning, and the run goes on.
TEST(CommandLine, EverySettingTakesOnlyValuesInItsRange) {
    struct Row {
        std::string name;
        std::vector<std::string> good, bad;
    };
    const std::string digits(100000, '7');
    // Many of these would pass a lenient parser: strtod takes nan, inf, hexadecimal and leading
    // spaces, and reads 5 out of a 5 with a space after it. The last has only digits but is far
    // beyond a double's range.
    const std::vector<std::string> notNumbers = {"nan", "inf", "-inf", " 5", "5 ", "0x10", "x", "", digits};
    // Adds the shared non-numbers to a row's own out-of-range values. The settings that take words
    // list their bad values in full instead.
    auto number = [&](std::vector<std::string> good, std::vector<std::string> bad) {
        bad.insert(bad.end(), notNumbers.begin(), notNumbers.end());
        return std::pair{good, bad};
    };
    // Limits belong to the range, so good values sit on them and bad ones just past them:
    // clock.offset takes 315576000 and refuses 315576001. Whole-number settings also get a
    // fraction, as 150.5 for the timeout.
    const std::pair<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> rows[] = {
        {"clock.offset", number({"0", "86400", "-86400", "315576000", "-315576000", "1.5e3"},
                                {"315576001", "1e308", "-1e308"})},
        {"ads.fill", number({"0", "1", "0.25"}, {"5", "-0.1", "1.01"})},
        {"ads.initDelay", number({"0", "3600"}, {"-1", "3601"})},
        {"ads.loadDelay", number({"0", "1.5"}, {"-0.5"})},
        {"ads.rewardedSeconds", number({"1", "3600"}, {"0", "0.5"})},
        {"ads.closeDelay", number({"0"}, {"-1"})},
        {"ads.bannerRefresh", number({"5", "45"}, {"4"})},
        {"ads.seed", number({"0", "1", "9007199254740991"}, {"-1", "1.5"})},
        {"remoteSettings.timeoutMs", number({"100", "30000"}, {"99", "-1", "1e12", "150.5"})},
        {"ads.init", {{"ok", "fail"}, {"maybe", "OK", ""}}},
        {"ads.load", {{"normal", "fail", "never"}, {"sometimes"}}},
        {"net.online", {{"1", "0"}, {"yes", "2"}}},
        {"net.probe", {{"127.0.0.1:9", "127.0.0.1:9,127.0.0.2:9"}, {"nowhere", "127.0.0.1", ""}}},
    };
    TempDir dir;
    const std::string quit = dir.Write("quit.txt", "quit\n");
    for (const auto& [name, values] : rows) {
        for (const std::string& v : values.first) {
            RunResult r = RunBrixora("--headless --data-dir '" + dir.File("data") + "' --set '" + name + "=" +
                                     v + "' --script " + quit);
            EXPECT_EQ(r.code, 0) << name << "=" << v << "\n" << r.out;
        }
        for (const std::string& v : values.second) {
            // The quotes keep an empty value, or one with a space in it, within a single argument.
            RunResult r = RunBrixora("--headless --data-dir '" + dir.File("data") + "' --set '" + name + "=" +
                                     v + "' --script " + quit);
            // One of the values is 100,000 digits long, so the failure text shows only its first
            // 20 characters.
            EXPECT_EQ(r.code, 2) << name << "=" << v.substr(0, 20) << "\n" << r.out.substr(0, 400);
            EXPECT_NE(r.out.find(name + " needs "), std::string::npos) << name << "=" << v.substr(0, 20);
            // The same value in settings.json: a warning, and the default.
            const std::string data = dir.File("file-" + name);
            std::filesystem::create_directories(data);
            // The value is written as a JSON string even for a numeric setting. The folder is
            // named after the setting, so each bad value overwrites the file of the one before.
            std::ofstream(data + "/settings.json") << Json{{name, v}}.dump();
            RunResult f = RunBrixora("--headless --data-dir '" + data + "' --script " + quit);
            EXPECT_EQ(f.code, 0) << name << "=" << v.substr(0, 20) << " in settings.json\n"
                                 << f.out.substr(0, 400);
            // (A value too long to be a setting makes the file too large to be one: all of it is ignored.)
            const std::string said = v.size() > 60000 ? "ignored" : "ignored, the default is used: " + name;
            EXPECT_NE(f.out.find(said), std::string::npos) << name << "=" << v.substr(0, 20) << "\n"
                                                           << f.out.substr(0, 400);
        }
    }
}

TEST(CommandLine, HelpAndVersion) {
    RunResult help = RunBrixora("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--skip-tutorials"), std::string::npos);
    EXPECT_NE(help.out.find("--developer"), std::string::npos);
    RunResult version = RunBrixora("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_NE(version.out.find("1.0.0"), std::string::npos) << version.out;
}

TEST(Script, ScreenshotOfTheMainSceneAndDump) {
    TempDir dir;
    std::string script = dir.Write(
        "s.txt", "wait 4\nscreenshot " + dir.File("out.png") + "\ndump " + dir.File("tree.json") + "\n");
    RunResult r = RunBrixora("--headless --skip-tutorials --size 540x960 --data-dir " + dir.File("data") +
                             " --script " + script);
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream png(dir.File("out.png"), std::ios::binary);
    ASSERT_TRUE(png);
    // A PNG starts with 8 signature bytes, then the length and type of its header chunk, 4 bytes
    // each, so the width begins at byte 16 and the height at byte 20.
    unsigned char head[24];
    png.read(reinterpret_cast<char*>(head), 24);
    EXPECT_EQ(head[1], 'P');
    // Both are stored with the highest byte first: 540 is 0, 0, 2, 28, as 2 * 256 + 28 = 540.
    unsigned w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    unsigned h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    EXPECT_EQ(w, 540u);
    EXPECT_EQ(h, 960u);
    std::ifstream tree(dir.File("tree.json"));
    std::string text((std::istreambuf_iterator<char>(tree)), {});
    EXPECT_EQ(text.find("WelcomeCanvas"), std::string::npos) << "the loader scene is gone";
    EXPECT_NE(text.find("\"ScreenBlocker\""), std::string::npos) << "the fader survives the scene change";
}

// The developer panel and its hidden door exist only in a run started with --developer.
TEST(CommandLine, DeveloperPanelOnlyWithItsFlag) {
    TempDir dir;
    std::string taps;
    for (int i = 0; i < 5; ++i) taps += "click HiddenButton\n";
    // A run ends with code 0 only if HiddenButton takes all five clicks and DeleteAllButton can
    // then be clicked.
    const std::string script = dir.Write(
        "s.txt", "wait 3\nclick AcceptButton\nwait 1\n" + taps + "wait 0.5\nclick DeleteAllButton\n");
    // Each run has its own data folder, because terms accepted in a shared one would leave the
    // second run no AcceptButton to click.
    RunResult player =
        RunBrixora("--headless --skip-tutorials --data-dir " + dir.File("a") + " --script " + script);
    EXPECT_NE(player.code, 0);
    EXPECT_NE(player.out.find("no active object 'HiddenButton'"), std::string::npos) << player.out;
    RunResult developer = RunBrixora("--headless --skip-tutorials --developer --data-dir " + dir.File("b") +
                                     " --script " + script);
    EXPECT_EQ(developer.code, 0) << developer.out;
}

TEST(Script, RuntimeFailureNamesTheLine) {
    TempDir dir;
    // The first line is carried out and the second is well formed, so the error can only appear
    // while the script runs.
    std::string script = dir.Write("s.txt", "wait 0.1\nclick NoSuchThing\n");
    RunResult r =
        RunBrixora("--headless --skip-tutorials --data-dir " + dir.File("data") + " --script " + script);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("line 2: no active object 'NoSuchThing'"), std::string::npos) << r.out;
}
}  // namespace

namespace {
// A day's wait or drag on a quiet screen runs through the idle frames on the virtual clock instead
// of stepping each of them; the run finishes (the runner gives up on a hang after five minutes)
// and the screen is where it was.
TEST(Script, ADayLongWaitOrDragOnAQuietScreenEnds) {
    for (const char* command : {"wait 86400", "drag 0 0 1 1 86400"}) {
        TempDir dir;
        // Accepted terms in the preferences let the script go to the menu without clicking
        // AcceptButton. The folder is made first because the file is written inside it.
        std::filesystem::create_directory(dir.File("data"));
        dir.Write("data/prefs.json", "{\"TOS_Privacy_Brixora\": 1}");
        std::string script = dir.Write("s.txt", std::string("wait 2\nclick X2BlocksButton\nwait 1.5\n") +
                                                    command + "\ndump " + dir.File("tree.json") + "\nquit\n");
        RunResult r =
            RunBrixora("--headless --skip-tutorials --data-dir " + dir.File("data") + " --script " + script);
        EXPECT_EQ(r.code, 0) << command << "\n" << r.out;
        std::ifstream tree(dir.File("tree.json"));
        std::string text((std::istreambuf_iterator<char>(tree)), {});
        EXPECT_NE(text.find("PlayButton"), std::string::npos) << command << ": still on the game's menu";
    }
}

// A scripted run starts no program: the addresses a player's run would open are only logged.
TEST(Script, AHeadlessRunOpensNoBrowser) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("data"));
    dir.Write("data/prefs.json", "{\"TOS_Privacy_Brixora\": 1}");
    // A missing button would end the run with an error, so code 0 also shows that both legal
    // buttons were there to click.
    std::string script = dir.Write("s.txt",
                                   "wait 2\nclick SettingButton\nwait 1\n"
                                   "click PrivacyButton\nwait 0.5\nclick TermsButton\nwait 0.5\nquit\n");
    // The publisher's pages as addresses (nothing connects to them: they are only logged).
    RunResult r = RunBrixora(
        "--headless --skip-tutorials --set legal.termsUrl=https://terms.example/ --set "
        "legal.privacyUrl=https://privacy.example/ --data-dir " +
        dir.File("data") + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Would open https://privacy.example/"), std::string::npos) << r.out;
}
}  // namespace
