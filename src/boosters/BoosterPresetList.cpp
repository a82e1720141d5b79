/*
 * Turns a JSON resource into the list of booster offers. LoadPath fetches the list and the shared
 * icon table, then passes each entry to ReadPreset, which fills a preset through the small
 * readers. These treat an absent key as success and keep the default, while a present but wrong
 * value fails with a reason; only Type is required. A bad entry is logged and skipped, so the
 * others still load.
 */
#include "boosters/BoosterPresetList.h"

#include <cstdint>

#include "board/ThemeSO.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
// Returning false lets a reader report and leave in one statement; `error` may be null.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool ReadString(const Json& j, const char* key, std::string& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(error, std::string(key) + " is not a text");
    out = it->get<std::string>();
    return true;
}

bool ReadPrice(const Json& j, Price& out, std::string* error) {
    auto it = j.find("Price");
    if (it == j.end()) return true;
    if (!it->is_object()) return Fail(error, "Price is not an object");
    // The type may be left out, given by name or given as 0; anything else is refused.
    if (auto type = it->find("type"); type != it->end() && *type != "Diamons" && *type != 0)
        return Fail(error, "Price.type is not Diamons");
    auto value = it->find("value");
    if (value == it->end()) return true;
    // The kind is tested before the value is read, and the upper bound keeps the later get<int>
    // from overflowing: 2147483647 passes, 2147483648 does not, nor does 5.0.
    if (!value->is_number_integer() || value->get<int64_t>() < 0 || value->get<int64_t>() > INT32_MAX)
        return Fail(error, "Price.value is not a whole number of diamonds");
    out = {PriceType::Diamons, value->get<int>()};
    return true;
}

bool ReadIcon(const Json& j, const Json& icons, BoosterIcon& out, std::string* error) {
    auto it = j.find("Icon");
    if (it == j.end()) return true;
    // A text names an entry in the shared table; any other value is parsed as the picture itself.
    if (!it->is_string()) return BoosterIcon::FromJson(*it, out, error);
    auto named = icons.is_object() ? icons.find(it->get<std::string>()) : icons.end();
    if (!icons.is_object() || named == icons.end()) return Fail(error, "no icon named " + it->dump());
    return BoosterIcon::FromJson(*named, out, error);
}
}  // namespace

bool BoosterPresetList::ReadPreset(const Json& j, const Json& icons, BoosterPreset& out, std::string* error) {
    if (!j.is_object()) return Fail(error, "not an object");
    // Built in a local, so `out` changes only when the whole entry is good.
    BoosterPreset preset;
    auto type = j.find("Type");
    if (type == j.end() || !type->is_string()) return Fail(error, "Type is missing");
    auto parsed = BoosterTypeFromName(type->get<std::string>());
    if (!parsed) return Fail(error, "unknown Type " + type->dump());
    preset.Type = *parsed;
    if (auto color = j.find("IconColor"); color != j.end())
        if (!color->is_string() || !ThemeSO::ParseColor(color->get<std::string>(), preset.IconColor))
            return Fail(error, "IconColor is not a colour");
    if (!ReadString(j, "Title", preset.Title, error) ||
        !ReadString(j, "Description", preset.Description, error) || !ReadPrice(j, preset.Price, error) ||
        !ReadIcon(j, icons, preset.Icon, error))
        return false;
    out = std::move(preset);
    return true;
}

std::vector<BoosterPreset> BoosterPresetList::Load(const std::string& gameId) {
    return LoadPath("Boosters/" + gameId);
}

std::vector<BoosterPreset> BoosterPresetList::LoadPath(const std::string& path) {
    const auto json = Resources::LoadJson(path);
    const Json* list =
        json && json->is_object() && json->contains("boosters") ? &(*json)["boosters"] : nullptr;
    // An empty array passes this test and gives an empty list without an error.
    if (!list || !list->is_array()) {
        Log::Error("Cannot Load " + path);
        return {};
    }
    // Without a usable icon file, presets that name an icon are skipped, while those with an
    // inline picture or none still load.
    const Json icons = Resources::LoadJson(kIconsPath).value_or(Json::object());
    std::vector<BoosterPreset> presets;
    for (size_t i = 0; i < list->size(); ++i) {
        BoosterPreset preset;
        std::string error;
        if (!ReadPreset((*list)[i], icons, preset, &error)) {
            // The index counts from 0 over the file's entries, skipped ones included, so "booster
            // 1" is the second entry.
            Log::Warning(path + ": booster " + std::to_string(i) + " skipped: " + error);
            continue;
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}
