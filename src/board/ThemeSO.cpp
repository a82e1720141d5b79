/*
 * Reads colour themes from JSON and shares each loaded one by path. Load fetches the asset and
 * passes it to FromJson, which has ReadColors parse each list through ParseColor. Each step writes
 * its result only after its whole input has passed, so a failure leaves no half-read colour, list
 * or theme behind.
 */
#include "board/ThemeSO.h"

#include <map>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColors(const Json& j, const char* key, std::vector<Color>& out, std::string* error) {
    auto it = j.find(key);
    // A missing key is no error: `out` keeps the colours it came with.
    if (it == j.end()) return true;
    if (!it->is_array()) {
        if (error) *error = std::string(key) + " is not an array";
        return false;
    }
    std::vector<Color> colors;
    for (const Json& item : *it) {
        Color c;
        if (!item.is_string() || !ThemeSO::ParseColor(item.get<std::string>(), c)) {
            // Good items are already in `colors`, so its size is the index of the item that
            // failed.
            if (error) *error = std::string(key) + "[" + std::to_string(colors.size()) + "] is not a colour";
            return false;
        }
        colors.push_back(c);
    }
    out = std::move(colors);
    return true;
}
}  // namespace

bool ThemeSO::ParseColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // The accepted lengths leave whole pairs after the '#', so text[i + 1] exists. "#FF8000" gives
    // 255/255 = 1, 128/255 = 0.502 and 0, and alpha keeps its preset 1.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = float(hi * 16 + lo) / 255.f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ThemeSO::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return false;
    }
    // Both lists are worked on as copies and stored together, so a bad numberColors does not leave
    // new blockColors in place.
    std::vector<Color> blocks = blockColors, numbers = numberColors;
    if (!ReadColors(j, "blockColors", blocks, error) || !ReadColors(j, "numberColors", numbers, error))
        return false;
    blockColors = std::move(blocks);
    numberColors = std::move(numbers);
    return true;
}

std::shared_ptr<const ThemeSO> ThemeSO::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const ThemeSO>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Theme \"" + path + "\" could not be loaded");
        return nullptr;
    }
    auto theme = std::make_shared<ThemeSO>();
    std::string error;
    if (!theme->FromJson(*json, &error)) {
        Log::Warning("Theme \"" + path + "\" is unreadable: " + error);
        return nullptr;
    }
    // Only successes are cached, so a path that failed is tried, and logged, again on the next
    // call. The cache holds its own reference, which keeps a theme alive after its users let go.
    cache[path] = theme;
    return theme;
}
