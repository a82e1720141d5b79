#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TutorialRun.h"

namespace {
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

struct Point {
    float x = -1, y = -1;
};

// The centre of the active object at `path` in a dump, in window pixels.
Point CentreIn(const Json& dump, const std::string& path) {
    if (!dump.is_array()) return {};
    for (const Json& node : dump)
        if (node.value("path", "") == path && node.value("active", false)) {
            const Json& r = node["rect"];
            return {r["x"].get<float>() + r["w"].get<float>() / 2,
                    r["y"].get<float>() + r["h"].get<float>() / 2};
        }
    return {};
}

std::string At(Point p) {
    std::ostringstream s;
    s << int(std::lround(p.x)) << ' ' << int(std::lround(p.y));
    return s.str();
}

const std::string kArgs = "--headless --size 540x960 --seed 3 --data-dir '";
const std::string kGame = "click Make10Button\nwait 1.5\nclick PlayButton\nwait 0.5\n";
}  // namespace

// A fresh data folder. The first play opens the lesson: the hand is watched until it comes to
// rest; the lesson is left through the game menu and opened again, and the run ends there,
// mid-lesson. The next play begins the lesson again and the bar is dragged from where the hand
// starts to where it rests: the lesson completes. A third play shows no hand and leaves the
// lesson marked done.
TEST(Make10TutorialEndToEnd, TheLessonRunsUntilPlayedThroughAndNotAfter) {
    TempDir dir;
    std::string watch = "wait 2\nclick AcceptButton\nwait 1\n" + kGame;
    for (int i = 0; i < 6; ++i)
        watch += "wait 0.45\ndump " + dir.File("hand" + std::to_string(i) + ".json") + "\n";
    watch += "click PauseButton\nwait 0.5\nclick HomeButton\nwait 0.5\nclick BackButton\nwait 1.5\n" + kGame +
             "click HandCursor\nquit\n";  // the lesson again, from its start
    RunResult run1 =
        RunBrixora(kArgs + dir.path.string() + "' --script '" + dir.Write("watch.txt", watch) + "'");
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Make10"), 0);

    const Point bar = CentreIn(ReadJson(dir.path / "hand0.json"), "Make10/Tray/Figure1");
    ASSERT_GE(bar.x, 0);
    Point rest = bar;
    for (int i = 0; i < 6; ++i) {
        const Point hand =
            CentreIn(ReadJson(dir.path / ("hand" + std::to_string(i) + ".json")), "Make10/HandCursor");
        if (hand.x >= 0 &&
            std::hypot(hand.x - bar.x, hand.y - bar.y) > std::hypot(rest.x - bar.x, rest.y - bar.y))
            rest = hand;
    }
    ASSERT_GT(std::hypot(rest.x - bar.x, rest.y - bar.y), 100) << "the hand never left the bar";

    const Point mid{(bar.x + rest.x) / 2, (bar.y + rest.y) / 2};
    const std::string play = "wait 2\n" + kGame + "click HandCursor\nwait 0.5\npress " + At(bar) + "\nmove " +
                             At(mid) + "\nwait 0.2\nmove " + At(rest) + "\nwait 0.3\nrelease " + At(rest) +
                             "\nwait 5\nquit\n";
    RunResult run2 =
        RunBrixora(kArgs + dir.path.string() + "' --script '" + dir.Write("play.txt", play) + "'");
    ASSERT_EQ(run2.code, 0) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Make10"), 3);

    // On the third play the hand never shows, so clicking it fails the script.
    const std::string again = dir.Write("again.txt", "wait 2\n" + kGame + "wait 1\nclick HandCursor\nquit\n");
    RunResult run3 = RunBrixora(kArgs + dir.path.string() + "' --script '" + again + "'");
    EXPECT_NE(run3.code, 0);
    EXPECT_NE(run3.out.find("HandCursor"), std::string::npos) << run3.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Make10"), 3);
}
