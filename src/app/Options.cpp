/*
 * Turns the command line into an Options value in one pass from left to right. The first bad
 * argument ends the pass with false and a message in error, and fields set before it keep their
 * new values. A repeated option overwrites its earlier value, except --set, which adds to a list.
 * Names and contents of files are not checked here; the caller does that when it uses them.
 */
#include "app/Options.h"

#include <cstdlib>
#include <regex>

// For --help the caller prints RunSettingsHelp() right after this text, which is what "(below)"
// refers to.
const char* UsageText() {
    return "Usage: brixora [options]\n"
           "  --headless          run without a window, on a virtual clock, with no sound\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --seed N            seed the random generator (repeatable runs)\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --script FILE       run the commands in FILE (see README)\n"
           "  --skip-tutorials    treat every game's tutorial as done for this run\n"
           "  --developer         add the developer panels (five taps on the title, or on the\n"
           "                      lower right corner of the menu) for this run\n"
           "  --set NAME=VALUE    a run setting (below)\n"
           "  --replay FILE       watch the round in a replay file (on a scratch data folder:\n"
           "                      nothing of yours changes); headless, play it and report\n"
           "  --replay-link TEXT  the same, for the text of a replay link after \"#replay=\"\n"
           "  --export-replay GAME FILE  write the best kept round of GAME (a game id) to FILE\n"
           "  --decode-save FILE  print the JSON inside a progress file\n"
           "  --encode-save FILE  write JSON from standard input as a progress file\n"
           "  --version           print the version\n"
           "  --help              print this text\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. It is taken whatever it looks like: "--script --headless" makes "--headless" the
        // script name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // An empty argument still counts as a value above, so it is refused here. The comma
            // sets the message first, then returns false.
            if (o.dataDir.empty()) return error = "--data-dir needs a folder", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // At most 19 digits: 9999999999999999999 is still below 2^64, so strtoull cannot
            // overflow. Signs and spaces do not match.
            if (!std::regex_match(v, std::regex("[0-9]{1,19}")))
                return error = "--seed needs a number, got '" + v + "'", false;
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--size") {
            if (!value(v)) return false;
            std::smatch m;
            // Five digits at most keep atoi within int; "99999x100" matches here and is then
            // refused by the range check.
            if (!std::regex_match(v, m, std::regex("([0-9]{2,5})x([0-9]{2,5})")))
                return error = "--size needs WIDTHxHEIGHT, e.g. 540x960, got '" + v + "'", false;
            o.width = std::atoi(m[1].str().c_str());
            o.height = std::atoi(m[2].str().c_str());
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                return error = "--size must be between 64x64 and 8192x8192", false;
        } else if (a == "--skip-tutorials") {
            o.skipTutorials = true;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Kept as raw text; StoreRunSettings() reads the list once parsing has succeeded.
            o.settings.push_back(v);
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--replay-link") {
            if (!value(o.replayLink)) return false;
        } else if (a == "--export-replay") {
            // The || runs left to right, so GAME is taken before FILE, and a missing FILE fails
            // with the same message as a missing GAME.
            if (!value(o.exportGame) || !value(o.exportFile)) return false;
        } else if (a == "--decode-save") {
            if (!value(o.decodeSave)) return false;
        } else if (a == "--encode-save") {
            if (!value(o.encodeSave)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}
