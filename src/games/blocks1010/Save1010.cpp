/*
 * Writes one tray snapshot as an object of three parallel arrays and reads it back through the
 * same three keys, so a key renamed on one side must be renamed on the other.
 */
#include "games/blocks1010/Save1010.h"

#include "engine/Json.h"

Json Save1010::ToJson() const {
    Json j = Json::object();
    j["figures"] = figures;
    j["figureRotations"] = figureRotations;
    j["figureIndexes"] = slots;
    return j;
}

bool Save1010::FromJson(const Json& j, Save1010& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "save", "an object");
    // Starting from the current values lets a missing key keep its list, and working on copies
    // means a failure in the last list cannot leave `out` half replaced.
    std::vector<int32_t> figures = out.figures, indexes = out.slots;
    std::vector<float> rotations = out.figureRotations;
    if (!GameState::ReadInt32Array(j, "figures", figures, error) ||
        !TrayText::ReadFloatArray(j, "figureRotations", rotations, error) ||
        !GameState::ReadInt32Array(j, "figureIndexes", indexes, error))
        return false;
    out.figures = std::move(figures);
    out.figureRotations = std::move(rotations);
    out.slots = std::move(indexes);
    return true;
}
