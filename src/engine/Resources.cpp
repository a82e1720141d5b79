/*
 * Locates the assets folder and reads files below it as text or parsed JSON. LoadJson builds on
 * LoadText, which gets its root from AssetDir; the first such call runs the search and g_dir keeps
 * the answer. File contents are not cached, so every load reads the disk again.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace Resources {
namespace {
std::string g_dir;

std::string FindAssetDir() {
    // An empty variable counts as unset; any other value is taken without checking that the folder
    // exists.
    if (const char* env = std::getenv("BRIXORA_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                           exe.parent_path().parent_path() / "share" / "brixora" / "assets"}) {
            // The packaged version record is in every installation's assets.
            if (fs::is_regular_file(p / "GameVersion.json", ec)) return p.string();
        }
    }
    return BRIXORA_ASSET_DIR;
}
}  // namespace

const std::string& AssetDir() {
    if (g_dir.empty()) g_dir = FindAssetDir();
    return g_dir;
}
// An empty `dir` makes the next AssetDir call search again.
void SetAssetDir(const std::string& dir) {
    g_dir = dir;
}

std::optional<std::string> LoadText(const std::string& path) {
    // Asset paths are our own names; refuse anything that could leave the folder.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return std::nullopt;
    fs::path base = fs::path(AssetDir()) / path;
    // "levels/a" is tried as it stands, then as "levels/a.json"; the first that opens wins.
    for (const fs::path& p : {base, fs::path(base.string() + ".json")}) {
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::optional<Json> LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    auto j = ParseJson(*text);
    if (!j) Log::Warning("Resource \"" + path + "\" is not valid JSON");
    return j;
}
}  // namespace Resources
