// Command-line options of the brixora program.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    int width = 540, height = 960;
    std::string script;
    // Every tutorial reads as completed (nothing stored), for scripts of normal play.
    bool skipTutorials = false;
    bool developer = false;  // the developer panels and their hidden doors
    std::string decodeSave, encodeSave;
    std::string replay;      // --replay FILE
    std::string replayLink;  // --replay-link TEXT: a link's fragment after "#replay="
    // --export-replay GAME FILE: the best kept round of GAME written to FILE.
    std::string exportGame, exportFile;
    std::vector<std::string> settings;  // --set NAME=VALUE, in order
};

// Parses argv; false with a message for bad input (unknown flag, missing value, malformed size).
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();
