/*
 * Stores one undo snapshot as a JSON object with three lists and rebuilds it from the same keys.
 * Reading is all or nothing: the lists go into local copies, and `out` is changed only when every
 * one has been read.
 */
#include "games/make10/Make10Save.h"

#include "engine/Json.h"

Json Make10Save::ToJson() const {
    Json j = Json::object();
    j["figureRotations"] = figureRotations;
    j["figures"] = figures;
    Json states = Json::array();
    for (const FigureState& s : slots) states.push_back(s.ToJson());
    j["figureStates"] = std::move(states);
    return j;
}

bool Make10Save::FromJson(const Json& j, Make10Save& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "save", "an object");
    // The copies start from what `out` holds, so a list that the reader leaves alone is moved back
    // unchanged rather than emptied.
    std::vector<float> rotations = out.figureRotations;
    std::vector<int32_t> figures = out.figures;
    std::vector<FigureState> states = out.slots;
    if (!TrayText::ReadFloatArray(j, "figureRotations", rotations, error) ||
        !GameState::ReadInt32Array(j, "figures", figures, error) ||
        !GameState::ReadList(j, "figureStates", states, FigureState::FromJson, error))
        return false;
    out.figureRotations = std::move(rotations);
    out.figures = std::move(figures);
    out.slots = std::move(states);
    return true;
}
