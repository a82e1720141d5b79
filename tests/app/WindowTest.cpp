#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/Process.h"

namespace {
// The real window under a virtual X server: a script drives it to a game and back like a player.
TEST(Window, ScriptedPlayInARealWindow) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xauth > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run or xauth is not installed";
    TempDir dir;
    std::string script =
        dir.Write("s.txt",
                  "wait 3\nclick AcceptButton\nwait 0.5\nclick Get11BlocksButton\nwait 1\n"
                  "click PlayButton\nwait 1\nscreenshot " +
                      dir.File("game.png") +
                      "\nclick PauseButton\nwait 0.5\nclick HomeButton\nwait 1\nclick BackButton\n"
                      "wait 1\nquit\n");
    // Sanitizer builds: the X and D-Bus libraries SDL loads keep allocations to the end, so leak
    // checking (done by every headless test) is off for this one.
    std::string env = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";
    std::string cmd = "xvfb-run -a -s '-screen 0 600x1000x24' env " + env + "'" + std::string(BRIXORA_BIN) +
                      "' --skip-tutorials --size 540x960 --data-dir '" + dir.File("data") + "' --script '" +
                      script + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_GT(std::filesystem::file_size(dir.File("game.png")), 1000u);
    EXPECT_TRUE(std::filesystem::exists(dir.File("data/prefs.json")))
        << "the window quits cleanly and flushes";
}

// The desktop shows the app's picture for the window: the icon is set before the first frame.
TEST(Window, TheWindowCarriesTheAppIcon) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xauth > /dev/null && "
                    "command -v xprop > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run, xauth or xprop is not installed (scripts/setup.sh installs them)";
    TempDir dir;
    const std::string script = dir.Write("s.txt", "wait 600\nquit\n");
    // Asked until the icon shows or 6 s pass; then the run is ended.
    const std::string run =
        dir.Write("run.sh",
                  "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \"$1\" --size 540x960 --data-dir \"$2\" "
                  "--script \"$3\" & pid=$!\n"
                  "for i in $(seq 60); do xprop -name Brixora _NET_WM_ICON > \"$4\" 2>&1; "
                  "grep -q Icon \"$4\" && break; sleep 0.1; done\nkill $pid; wait $pid\nexit 0\n");
    const std::string cmd = "xvfb-run -a -s '-screen 0 600x1000x24' sh '" + run + "' '" +
                            std::string(BRIXORA_BIN) + "' '" + dir.File("data") + "' '" + script + "' '" +
                            dir.File("icon.txt") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir.File("icon.txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Icon (64 x 64)"), std::string::npos) << text;
}
}  // namespace

namespace {
// A 32-bit XWD image as Xvfb keeps its screen (-fbdir): the header's fields are big-endian.
struct Xwd {
    int width = 0, height = 0, bytesPerLine = 0;
    std::string pixels;
    bool Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto field = [&](int i) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
            return int(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
        };
        if (data.size() < 100 || field(11) != 32) return false;
        width = field(4), height = field(5), bytesPerLine = field(12);
        const size_t at = size_t(field(0)) + size_t(field(19)) * 12;
        if (data.size() < at + size_t(bytesPerLine) * height) return false;
        pixels = data.substr(at, size_t(bytesPerLine) * height);
        return true;
    }
    // r, g, b of a pixel (the server's order is blue, green, red, unused).
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p =
            reinterpret_cast<const unsigned char*>(pixels.data()) + size_t(y) * bytesPerLine + 4 * x;
        return {p[2], p[1], p[0]};
    }
};
}  // namespace

// What reaches the screen, read back from the X server: the menu's own dark blue where it has no
// card, and many colours where it has (a picture never presented, or with red and blue swapped,
// fails).
TEST(Window, TheMenuReachesTheScreenInItsOwnColours) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xauth > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run or xauth is not installed";
    TempDir dir;
    std::filesystem::create_directories(dir.File("fb"));
    // A person's run (a scripted one runs ahead of the clock), stopped once the screen is copied:
    // the server's file goes when it exits.
    const std::string run = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + std::string(BRIXORA_BIN) +
                            "' --skip-tutorials --size 540x960 --data-dir '" + dir.File("data") + "'";
    const std::string cmd = "xvfb-run -a -s '-screen 0 600x1000x24 -fbdir " + dir.File("fb") + "' sh -c \"" +
                            run + " & p=\\$!; sleep 4; cp '" + dir.File("fb") + "/Xvfb_screen0' '" +
                            dir.File("screen.xwd") + "'; kill \\$p; wait \\$p; true\" 2>&1";
    RunResult r = RunCommand(cmd);
    Xwd screen;
    ASSERT_TRUE(screen.Read(dir.File("screen.xwd"))) << r.out;
    // The window's bounds: whatever is not the server's black.
    int x0 = screen.width, y0 = screen.height, x1 = -1, y1 = -1;
    std::set<std::array<int, 3>> colours;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            auto c = screen.At(x, y);
            if (c[0] + c[1] + c[2] == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            if (colours.size() < 200) colours.insert(c);
        }
    ASSERT_GE(x1, 0) << "nothing reached the screen";
    EXPECT_EQ(x1 - x0 + 1, 540);
    EXPECT_EQ(y1 - y0 + 1, 960);
    EXPECT_GT(colours.size(), 50u) << "the menu's cards and texts are missing";
    // Below the last row of cards the menu shows its background: blue above red.
    auto bg = screen.At(x0 + 270, y1 - 20);
    EXPECT_GT(bg[2], bg[0] + 10) << bg[0] << "," << bg[1] << "," << bg[2];
}
