/*
 * Keeps the undo history of the cells and tray piece in step with the base state's, and converts
 * the game to and from JSON. Each snapshot is added right after the base adds its own, and an undo
 * takes one step from both. A load parses into local copies and assigns them only once every list
 * and number has been read.
 */
#include "games/colorrings/GameState_ColorRings.h"

#include <algorithm>

#include "engine/Json.h"

void GameState_ColorRings::AddGameStateToSaveList() {
    GameState::AddGameStateToSaveList();
    saves.push_back({rings, nextRing});
}

bool GameState_ColorRings::UndoGameState() {
    if (saves.empty() || FieldSaves().empty()) return false;
    // The cells first: an undo step that cannot be read back ends the undo with nothing undone.
    ColorRingSave last;
    const bool popped = saves.Pop(last);
    // Never more than the list holds: 5 kept with 4 entries left becomes 4.
    savesKept = std::min(savesKept, saves.size());
    if (!popped || !GameState::UndoGameState()) return false;
    rings = std::move(last.rings);
    nextRing = std::move(last.nextRing);
    return true;
}

void GameState_ColorRings::ClearSave() {
    GameState::ClearSave();
    saves.clear();
    savesKept = 0;
}

void GameState_ColorRings::OwnLists(std::vector<OwnList>& out) {
    out.push_back(StoredListEntry("saves", saves, &savesKept));
}

void GameState_ColorRings::WriteFields(Json& j) const {
    Json list = Json::array();
    // A head write leaves this list empty.
    for (size_t i = 0; !WritingHead() && i < saves.size(); ++i) list.push_back(saves[i].ToJson());
    j["saves"] = std::move(list);
    Json cells = Json::array();
    for (const ColorRingState& r : rings) cells.push_back(r.ToJson());
    j["rings"] = std::move(cells);
    j["nextRing"] = nextRing;
    j["colors"] = colors;
}

bool GameState_ColorRings::ReadFields(const Json& j, std::string* error) {
    // Each copy starts from the current value.
    std::vector<ColorRingSave> s = saves.ToVector();
    std::vector<ColorRingState> r = rings;
    std::vector<int32_t> next = nextRing;
    int32_t c = colors;
    if (!ReadList(j, "saves", s, ColorRingSave::FromJson, error) ||
        !ReadList(j, "rings", r, ColorRingState::FromJson, error) ||
        !ReadInt32Array(j, "nextRing", next, error) || !ReadInt32(j, "colors", c, error))
        return false;
    saves.assign(std::move(s));
    rings = std::move(r);
    nextRing = std::move(next);
    colors = c;
    return true;
}
