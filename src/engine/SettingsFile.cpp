/*
 * Loads settings from a JSON object and adds those whose names are not set yet. The file's type
 * and size are checked before it is read, and its JSON form before any entry is used. Each entry
 * becomes a NAME=VALUE text that goes through Parse, so names follow the same rule as on the
 * command line. An entry that is refused is logged and skipped while the rest still load.
 */
#include "engine/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace Settings {
namespace {
constexpr std::uintmax_t kMaxBytes = 64 * 1024;  // a handful of names; anything bigger is not ours
}

bool LoadFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return true;
    // The order matters: the size is asked only of a regular file, and `ec` is tested last because
    // file_size sets it. Exactly 65536 bytes still pass.
    if (!std::filesystem::is_regular_file(status) || std::filesystem::file_size(path, ec) > kMaxBytes || ec) {
        Log::Warning("Settings file " + path + " is not a small regular file; ignored");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto json = ParseJson(text.str());
    if (!json || !json->is_object()) {
        Log::Warning("Settings file " + path + " is not a JSON object; ignored");
        return false;
    }
    bool clean = true;
    for (auto& [name, value] : json->items()) {
        std::string n, v, error;
        std::string text;
        // Text is taken without its JSON quotes; dump turns 3 into "3" and true into "true", which
        // GetNumber and GetBool can read.
        if (value.is_string())
            text = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            text = value.dump();
        else {
            Log::Warning("Setting " + name + " in " + path + " is not a text, number or switch; ignored");
            clean = false;
            continue;
        }
        if (!Parse(name + "=" + text, n, v, error)) {
            Log::Warning(error);
            clean = false;
            continue;
        }
        if (!Has(n)) Set(n, v);
    }
    return clean;
}
}  // namespace Settings
