/*
 * Keeps a slot's numbers as a JSON object with one "State" array, and reads them through a copy so
 * that a failed read leaves `out` unchanged.
 */
#include "games/make10/FigureState.h"

#include "engine/Json.h"
#include "progress/GameState.h"

Json FigureState::ToJson() const {
    Json j = Json::object();
    j["State"] = State;
    return j;
}

bool FigureState::FromJson(const Json& j, FigureState& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "figure state", "an object");
    std::vector<int32_t> numbers = out.State;
    if (!GameState::ReadInt32Array(j, "State", numbers, error)) return false;
    out.State = std::move(numbers);
    return true;
}
