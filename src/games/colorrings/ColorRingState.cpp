/*
 * Stores one cell's ring places as an object with a single "states" array and reads it back,
 * without checking how many numbers it holds or their range.
 */
#include "games/colorrings/ColorRingState.h"

#include "engine/Json.h"
#include "progress/GameState.h"

Json ColorRingState::ToJson() const {
    Json j = Json::object();
    j["states"] = states;
    return j;
}

bool ColorRingState::FromJson(const Json& j, ColorRingState& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "ring state", "an object");
    std::vector<int32_t> states = out.states;
    if (!GameState::ReadInt32Array(j, "states", states, error)) return false;
    out.states = std::move(states);
    return true;
}
