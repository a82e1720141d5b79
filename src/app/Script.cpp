/*
 * Turns a text script into checked commands and plays them by queueing input events and advancing
 * frames through the host. Events are queued first and a frame is run after them, so each step of
 * a gesture gets a frame of its own. RunScript indexes numbers and looks up keys without checking,
 * relying on Parse having verified both. The engine's quitRequested flag ends waits, loops and the
 * script itself, and such an end counts as success. DumpTree serves the dump command and describes
 * the objects as they are at that moment.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Text.h"

namespace {
struct Spec {
    int numbers;  // count of numeric arguments (-1: none, text instead)
    // When set, the rest of the line is the argument and `numbers` is not looked at.
    bool takesText;
};
// A word added here also needs a branch in RunScript; without one it would parse and then do
// nothing.
const std::map<std::string, Spec>& Commands() {
    static const std::map<std::string, Spec> c = {
        {"wait", {1, false}}, {"frames", {1, false}},    {"tap", {2, false}},  {"press", {2, false}},
        {"move", {2, false}}, {"release", {2, false}},   {"drag", {5, false}}, {"click", {0, true}},
        {"key", {0, true}},   {"screenshot", {0, true}}, {"dump", {0, true}},  {"monkey", {1, false}},
        {"quit", {0, false}},
    };
    return c;
}
const std::map<std::string, KeyCode>& Keys() {
    static const std::map<std::string, KeyCode> k = {
        {"left", KeyCode::Left},   {"right", KeyCode::Right},   {"up", KeyCode::Up},
        {"down", KeyCode::Down},   {"escape", KeyCode::Escape}, {"space", KeyCode::Space},
        {"enter", KeyCode::Enter}, {"tab", KeyCode::Tab},       {"1", KeyCode::Digit1},
        {"2", KeyCode::Digit2},    {"3", KeyCode::Digit3},
    };
    return k;
}
// A day of game time is the longest any one command may run; more is a typo, and counts past
// the int range would wrap round into nothing.
constexpr float kMaxSeconds = 86400;
// 5,184,000 frames, small enough for a float to hold exactly, so the comparison with the limit is
// exact.
constexpr float kMaxFrames = kMaxSeconds * 60;
constexpr float kMaxMonkeyInputs = 100000;

// Why the numbers of a command cannot be run, or empty when they can.
std::string CheckCounts(const std::string& word, const std::vector<float>& v) {
    auto whole = [](float f) { return f == std::floor(f); };
    auto most = [&](float limit, const char* unit) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s takes at most %.0f %s", word.c_str(), double(limit), unit);
        return std::string(buf);
    };
    if (word == "wait" && v[0] > kMaxSeconds) return most(kMaxSeconds, "seconds");
    // The fifth number of a drag is its duration, after the start and end points.
    if (word == "drag" && v[4] > kMaxSeconds) return most(kMaxSeconds, "seconds");
    if (word == "frames" || word == "monkey") {
        const float limit = word == "frames" ? kMaxFrames : kMaxMonkeyInputs;
        if (v[0] > limit) return most(limit, word == "frames" ? "frames" : "inputs");
        // The count is later cast to int, which would silently turn 2.5 into 2.
        if (!whole(v[0])) return word + " needs a whole number";
    }
    return "";
}

std::string Trim(const std::string& s) {
    // The carriage return is trimmed too, so scripts with Windows line ends parse the same. A
    // blank line has no first character to find and gives an empty string.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}
void Queue(PlatformEvent::Type t, float x, float y) {
    PlatformEvent e;
    e.type = t;
    e.pos = {x, y};
    Engine::Instance().QueueEvent(e);
}
std::string Hex(Color c) {
    char buf[16];
    // Clamped first, so a channel outside 0 to 1 still fills exactly two digits; 0.5 becomes
    // 127.5, rounds to 128 and prints as 80.
    auto b = [](float v) { return int(std::lround(Mathf::Clamp01(v) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}
}  // namespace

// Commands are appended to `out` as they are read, so after a failure it holds those before the
// bad line.
bool Script::Parse(const std::string& source, Script& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted as well, so the number in a message matches the line
        // in the script.
        ++n;
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a path or
        // file name starts a comment too.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream ls(line);
        ScriptCommand cmd;
        cmd.line = n;
        ls >> cmd.word;
        auto it = Commands().find(cmd.word);
        if (it == Commands().end()) {
            error = "line " + std::to_string(n) + ": unknown command '" + cmd.word + "'";
            return false;
        }
        if (it->second.takesText) {
            std::string rest;
            // Takes everything after the word, so names with spaces inside them stay whole.
            std::getline(ls, rest);
            cmd.text = Trim(rest);
            if (cmd.text.empty()) {
                error = "line " + std::to_string(n) + ": " + cmd.word + " needs an argument";
                return false;
            }
            // Checked here because RunScript uses at(), which would throw on an unknown key.
            if (cmd.word == "key" && !Keys().count(cmd.text)) {
                error = "line " + std::to_string(n) + ": unknown key '" + cmd.text + "'";
                return false;
            }
        } else {
            std::string tok;
            while (ls >> tok) {
                char* end = nullptr;
                // strtof also reads "inf" and "nan", and gives infinity on overflow; the finite
                // test below turns these away.
                float v = std::strtof(tok.c_str(), &end);
                // The whole word: a NUL inside it would end the C string early.
                if (end != tok.c_str() + tok.size() || tok.empty() || !std::isfinite(v)) {
                    error = "line " + std::to_string(n) + ": '" + tok + "' is not a number";
                    return false;
                }
                cmd.numbers.push_back(v);
            }
            if (int(cmd.numbers.size()) != it->second.numbers) {
                error = "line " + std::to_string(n) + ": " + cmd.word + " takes " +
                        std::to_string(it->second.numbers) + " numbers";
                return false;
            }
            for (float v : cmd.numbers)
                if (v < 0) {
                    error = "line " + std::to_string(n) + ": negative value";
                    return false;
                }
            // Must follow the test of the count, since CheckCounts reads v[0] and v[4] directly.
            if (std::string why = CheckCounts(cmd.word, cmd.numbers); !why.empty()) {
                error = "line " + std::to_string(n) + ": " + why;
                return false;
            }
        }
        out.commands.push_back(cmd);
    }
    return true;
}

std::string DumpTree() {
    Engine& e = Engine::Instance();
    Affine w2p = e.WorldToPixel();
    Json list = Json::array();
    e.ForEachObject(
        [&](GameObject* g) {
            Json o;
            o["name"] = g->name;
            o["path"] = g->Path();
            o["active"] = g->activeInHierarchy();
            auto c = g->transform().WorldCorners();
            // Starts as an inside-out box, so the first corner sets all four sides.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (auto p : c) {
                Vec2 q = w2p.Apply(p);
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x),
                y1 = std::max(y1, q.y);
            }
            o["rect"] = {{"x", std::lround(x0)},
                         {"y", std::lround(y0)},
                         {"w", std::lround(x1 - x0)},
                         {"h", std::lround(y1 - y0)}};
            // A turned object's rect is the box around its turned corners; the angle says how far.
            const Vec2 a = w2p.Apply(c[0]), b = w2p.Apply(c[3]);
            // The angle of the line from corner 0 to corner 3. Below 0.05 degrees it would round
            // to 0.0, so the entry is left out; 12.34 is written as 12.3.
            if (const double deg = std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.14159265358979;
                std::abs(deg) > 0.05)
                o["rotation"] = std::round(deg * 10) / 10;
            if (auto* t = g->GetComponent<Text>()) o["text"] = t->PlainText();
            if (auto* gr = g->GetComponent<Graphic>()) o["colour"] = Hex(gr->color);
            Json comps = Json::array();
            for (auto& comp : g->components()) comps.push_back(comp->TypeName());
            o["components"] = comps;
            list.push_back(o);
        },
        false);
    return list.dump(1);
}

bool RunScript(const Script& script, const ScriptHost& host, std::string& error) {
    Engine& eng = Engine::Instance();
    // Runs every frame for real and stops early on a quit. Used where input must be seen frame by
    // frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n && !eng.quitRequested; ++i) host.frame();
    };
    // Waiting: the frames in which nothing animates or is due are jumped over at once, so a day
    // on an idle screen takes moments, not a day's 5 million frames.
    auto waitFrames = [&](long long n) {
        while (n > 0 && !eng.quitRequested) {
            if (host.skip) {
                // With 600 frames to wait and the next timer due in 2 seconds, 120 are jumped and
                // 480 remain. Nothing due within the wait jumps all of it. The small amount taken
                // off before rounding up keeps 120.0000001 from becoming 121.
                const double due = eng.SecondsUntilNextFrame();
                // Up to the frame in which the next timer falls due: that tick runs it.
                const long long idle = due >= double(n) / 60 ? n : (long long)std::ceil(due * 60 - 1e-6);
                // For 0 or 1 a real frame is run instead. This also keeps the loop moving: when
                // something is due now, idle is 0, and jumping by 0 would never end.
                if (idle > 1) {
                    host.skip(idle);
                    n -= idle;
                    continue;
                }
            }
            host.frame();
            --n;
        }
    };
    using T = PlatformEvent::Type;
    for (const ScriptCommand& c : script.commands) {
        if (eng.quitRequested) break;
        const auto& v = c.numbers;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return false;
        };
        if (c.word == "wait") {
            // Rounded to the nearest frame: 0.5 seconds are 30 frames.
            waitFrames(std::llround(double(v[0]) * 60));
        } else if (c.word == "frames") {
            // Unlike wait, this never jumps over idle frames.
            frames(int(v[0]));
        } else if (c.word == "tap") {
            // The pointer is first moved to the spot, then pressed and released in separate
            // frames, so that the press is processed before the release arrives.
            Queue(T::PointerMove, v[0], v[1]);
            Queue(T::PointerDown, v[0], v[1]);
            frames(1);
            Queue(T::PointerUp, v[0], v[1]);
            frames(1);
        } else if (c.word == "press" || c.word == "move" || c.word == "release") {
            // A press stays down until a later release, so a script can build its own gesture with
            // moves and waits between.
            Queue(c.word == "press"  ? T::PointerDown
                  : c.word == "move" ? T::PointerMove
                                     : T::PointerUp,
                  v[0], v[1]);
            frames(1);
        } else if (c.word == "drag") {
            // At least one step, so a drag of 0 seconds still moves to its end point.
            const long long steps = std::max(1LL, std::llround(double(v[4]) * 60));
            // A move every frame, or every quarter pixel of a slow drag: the frames between
            // moves are waited through.
            const double distance = std::hypot(double(v[2] - v[0]), double(v[3] - v[1]));
            // Four moves per pixel of distance, but no more than one per frame and at least one. A
            // drag of 10 pixels in 2 seconds has 120 steps and 40 moves, one every third frame.
            const long long moves = std::clamp<long long>((long long)std::ceil(distance * 4), 1, steps);
            Queue(T::PointerDown, v[0], v[1]);
            frames(1);
            long long at = 0;
            for (long long k = 1; k <= moves; ++k) {
                // Spreads the moves evenly, rounding to the nearest frame. As there are never more
                // moves than steps, each lands at least one frame after the last and the wait
                // below cannot be negative. The last lands on `steps`, making t exactly 1.
                const long long frame = (k * steps + moves / 2) / moves;
                // One less, because the move itself takes a frame.
                waitFrames(frame - at - 1);
                at = frame;
                const float t = float(double(frame) / double(steps));
                Queue(T::PointerMove, v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t);
                frames(1);
            }
            Queue(T::PointerUp, v[2], v[3]);
            frames(1);
        } else if (c.word == "click") {
            // Looked up when the command runs, so an object that appears later needs a wait before
            // the click.
            GameObject* go = eng.FindByPathSuffix(c.text);
            if (!go) return fail("no active object '" + c.text + "'");
            Rect r = go->transform().LocalRect();
            // The object's centre in pixels, taken once before the press; the release goes to the
            // same spot even if the object moves meanwhile.
            Vec2 p = eng.WorldToPixel().Apply(go->transform().LocalToWorld().Apply(r.Center()));
            Queue(T::PointerMove, p.x, p.y);
            Queue(T::PointerDown, p.x, p.y);
            frames(1);
            Queue(T::PointerUp, p.x, p.y);
            frames(1);
        } else if (c.word == "key") {
            PlatformEvent e;
            e.type = T::Key;
            e.key = Keys().at(c.text);
            eng.QueueEvent(e);
            frames(1);
        } else if (c.word == "screenshot") {
            std::string err;
            // No frame is run first, so the picture is asked for in the state the previous command
            // left.
            if (!host.screenshot(c.text, err)) return fail(err);
        } else if (c.word == "dump") {
            std::ofstream f(c.text);
            // Flushed before success is reported, because an error such as a full disk may only
            // show when the buffer is written.
            if (!(f << DumpTree()) || !f.flush()) return fail("cannot write '" + c.text + "'");
        } else if (c.word == "monkey") {
            int n = int(v[0]);
            int w = eng.ScreenWidth(), h = eng.ScreenHeight();
            // A random tap may hit something that quits the app, so the flag is tested before each
            // input.
            for (int i = 0; i < n && !eng.quitRequested; ++i) {
                float x = Random::Range(0.f, float(w - 1)), y = Random::Range(0.f, float(h - 1));
                Queue(T::PointerDown, x, y);
                frames(1);
                // Some inputs become drags of ten moves, one per frame. The end point then
                // replaces the start, so the release below happens where the drag stopped.
                if (Random::Range(0, 3) == 0) {
                    float x2 = Random::Range(0.f, float(w - 1)), y2 = Random::Range(0.f, float(h - 1));
                    for (int s = 1; s <= 10; ++s) {
                        Queue(T::PointerMove, x + (x2 - x) * s / 10, y + (y2 - y) * s / 10);
                        frames(1);
                    }
                    x = x2, y = y2;
                }
                Queue(T::PointerUp, x, y);
                frames(Random::Range(2, 30));
            }
        } else if (c.word == "quit") {
            // Only sets the flag; the test at the top of the loop then drops the remaining
            // commands.
            eng.quitRequested = true;
        }
    }
    return true;
}
