/*
 * Loads a designer's opening layout from a JSON asset. Load fetches the document and has FromJson
 * fill a new preset, handing it out as shared and read-only only if both steps succeed.
 */
#include "games/colorrings/FieldPreset_ColorRing.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/GameState.h"

bool FieldPreset_ColorRing::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "field preset", "an object");
    // The copies carry the present values, so a key left out keeps them: a fresh preset without
    // "ringStates" still has nine cells, each with empty states. Neither list is replaced unless
    // both parse.
    std::vector<ColorRingState> rings = ringStates, pieces = nextRingPresetList;
    if (!GameState::ReadList(j, "ringStates", rings, ColorRingState::FromJson, error) ||
        !GameState::ReadList(j, "nextRingPresetList", pieces, ColorRingState::FromJson, error))
        return false;
    ringStates = std::move(rings);
    nextRingPresetList = std::move(pieces);
    return true;
}

std::shared_ptr<const FieldPreset_ColorRing> FieldPreset_ColorRing::Load(const std::string& path) {
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Field preset \"" + path + "\" could not be loaded");
        return nullptr;
    }
    auto preset = std::make_shared<FieldPreset_ColorRing>();
    std::string error;
    if (!preset->FromJson(*json, &error)) {
        Log::Warning("Field preset \"" + path + "\" is unreadable: " + error);
        return nullptr;
    }
    return preset;
}
