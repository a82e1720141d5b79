/*
 * Reads a fixed figure from a JSON asset, all or nothing. Load fetches the asset and passes it to
 * FromJson, which starts from the struct's present values and replaces those the asset names. A
 * failure travels back as a message, which Load logs with the path before returning no figure.
 */
#include "games/blocks1010/FigureBlock1010SO.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "games/blocks1010/Figures1010.h"

namespace {
// A missing key counts as success and leaves `out` alone; a value such as 2.5 is refused, not
// truncated.
bool ReadInt(const Json& j, const char* key, int& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) {
        if (error) *error = std::string(key) + " is not an integer";
        return false;
    }
    out = it->get<int>();
    return true;
}
}  // namespace

bool FigureBlock1010SO::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return false;
    }
    // Values go into a copy, so a failure halfway leaves this object unchanged.
    FigureBlock1010SO read = *this;
    if (!ReadInt(j, "figureControllerIndex", read.figureControllerIndex, error) ||
        !ReadInt(j, "figureIndex", read.figureIndex, error) ||
        !ReadInt(j, "colorIndex", read.colorIndex, error))
        return false;
    if (auto it = j.find("figureRotation"); it != j.end()) {
        if (!it->is_number()) {
            if (error) *error = "figureRotation is not a number";
            return false;
        }
        read.figureRotation = it->get<float>();
    }
    // Tested after the merge, so an index kept from before is checked too.
    if (!Figures1010::IsValidIndex(read.figureIndex)) {
        if (error) *error = "figureIndex is not in the catalogue";
        return false;
    }
    *this = read;
    return true;
}

std::optional<FigureBlock1010SO> FigureBlock1010SO::Load(const std::string& path) {
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Cannot Load " + path);
        return std::nullopt;
    }
    FigureBlock1010SO figure;
    std::string error;
    if (!figure.FromJson(*json, &error)) {
        Log::Warning("Cannot Load " + path + ": " + error);
        return std::nullopt;
    }
    return figure;
}
