#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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
