/*
 * Reads an opening layout from JSON, taking the whole list or nothing. Load fetches the asset,
 * FromJson walks the list and ReadBlock checks each entry; the first problem's reason travels back
 * through `error` into the warning Load logs. Entries are checked for type only, so whether a cell
 * lies on a board is for the caller to decide.
 */
#include "board/FieldPresetSO.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
// Returns false so a check can give its reason and leave in one statement; a null `error` discards
// the reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool ReadBlock(const Json& j, NumberBlockPreset& out, std::string* error) {
    if (!j.is_object()) return Fail(error, "a number block is not an object");
    auto c = j.find("coordinate");
    // The size is tested before the elements are read; [3, 1.5] is refused because 1.5 is not an
    // integer.
    if (c == j.end() || !c->is_array() || c->size() != 2 || !(*c)[0].is_number_integer() ||
        !(*c)[1].is_number_integer())
        return Fail(error, "a coordinate is not two integers");
    auto n = j.find("number");
    if (n == j.end() || !n->is_number_integer()) return Fail(error, "a number is not an integer");
    out.coordinate = {(*c)[0].get<int32_t>(), (*c)[1].get<int32_t>()};
    out.number = n->get<int>();
    return true;
}
}  // namespace

bool FieldPresetSO::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) return Fail(error, "not an object");
    std::vector<NumberBlockPreset> read;
    // A missing list is no error and leaves the preset empty.
    if (auto it = j.find("numberBlocks"); it != j.end()) {
        if (!it->is_array()) return Fail(error, "numberBlocks is not a list");
        for (const Json& entry : *it) {
            NumberBlockPreset block;
            if (!ReadBlock(entry, block, error)) return false;
            read.push_back(block);
        }
    }
    numberBlocks = std::move(read);
    return true;
}

std::optional<FieldPresetSO> FieldPresetSO::Load(const std::string& path) {
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Cannot Load " + path);
        return std::nullopt;
    }
    FieldPresetSO preset;
    std::string error;
    if (!preset.FromJson(*json, &error)) {
        Log::Warning("Cannot Load " + path + ": " + error);
        return std::nullopt;
    }
    return preset;
}
