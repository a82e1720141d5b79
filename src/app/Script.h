// Scripted runs: one command per line ('#' starts a comment), window pixel coordinates with the
// origin top-left. Parsed completely before anything runs, so a typo fails fast.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::string word;
    std::vector<float> numbers;
    std::string text;  // path or file argument
};

struct Script {
    std::vector<ScriptCommand> commands;
    // Parses a script; false with "line N: reason" in `error`.
    static bool Parse(const std::string& source, Script& out, std::string& error);
};

// What running a script needs from the app.
struct ScriptHost {
    std::function<void()> frame;  // advance one frame (1/60 s)
    // Advance that many frames' time at once, in which nothing runs (none: every frame is run).
    std::function<void(long long frames)> skip;
    std::function<bool(const std::string&, std::string&)> screenshot;  // path, error
};

// Runs the commands; false with "line N: reason" when one fails (no such object, unwritable file).
bool RunScript(const Script& script, const ScriptHost& host, std::string& error);

// The object tree as JSON (name, path, active, rect in window pixels, text, colour, components).
std::string DumpTree();
