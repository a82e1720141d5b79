#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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
    std::filesystem::create_symlink("loop", dir.File("loop"));
    const std::string longName = dir.File(std::string(300, 'a'));
    std::filesystem::create_directory(dir.File("folder"));
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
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
    };
    for (const auto& c : cases) {
        RunResult r = RunBrixora(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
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
    unsigned char head[24];
    png.read(reinterpret_cast<char*>(head), 24);
    EXPECT_EQ(head[1], 'P');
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
    const std::string script = dir.Write(
        "s.txt", "wait 3\nclick AcceptButton\nwait 1\n" + taps + "wait 0.5\nclick DeleteAllButton\n");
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
    std::string script = dir.Write("s.txt", "wait 0.1\nclick NoSuchThing\n");
    RunResult r =
        RunBrixora("--headless --skip-tutorials --data-dir " + dir.File("data") + " --script " + script);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("line 2: no active object 'NoSuchThing'"), std::string::npos) << r.out;
}
}  // namespace
