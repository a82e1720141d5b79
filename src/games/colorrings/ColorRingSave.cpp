/*
 * Converts an undo snapshot of the rings board to JSON and back, leaving each cell's format to
 * ColorRingState and storing the next piece as a plain number array.
 */
#include "games/colorrings/ColorRingSave.h"

#include "engine/Json.h"
#include "progress/GameState.h"

namespace {
Json RingsToJson(const std::vector<ColorRingState>& rings) {
    Json list = Json::array();
    for (const ColorRingState& r : rings) list.push_back(r.ToJson());
    return list;
}
}  // namespace

Json ColorRingSave::ToJson() const {
    Json j = Json::object();
    j["rings"] = RingsToJson(rings);
    j["nextRing"] = nextRing;
    return j;
}

bool ColorRingSave::FromJson(const Json& j, ColorRingSave& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "save", "an object");
    // Both lists are read into copies, so a bad "nextRing" after a good "rings" leaves `out`
    // wholly unchanged instead of pairing a new board with an old piece.
    std::vector<ColorRingState> rings = out.rings;
    std::vector<int32_t> next = out.nextRing;
    if (!GameState::ReadList(j, "rings", rings, ColorRingState::FromJson, error) ||
        !GameState::ReadInt32Array(j, "nextRing", next, error))
        return false;
    out.rings = std::move(rings);
    out.nextRing = std::move(next);
    return true;
}
