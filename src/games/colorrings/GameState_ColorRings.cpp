#include "games/colorrings/GameState_ColorRings.h"

#include <algorithm>

#include "engine/Json.h"

void GameState_ColorRings::AddGameStateToSaveList() {
    GameState::AddGameStateToSaveList();
    saves.push_back({rings, nextRing});
}

bool GameState_ColorRings::UndoGameState() {
    if (saves.empty() || !GameState::UndoGameState()) return false;
    ColorRingSave last = std::move(saves.back());
    saves.pop_back();
    savesKept = std::min(savesKept, saves.size());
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
    out.push_back({"saves", saves.size(), &savesKept, [this](size_t i) { return saves[i].ToJson().dump(); }});
}

void GameState_ColorRings::WriteFields(Json& j) const {
    Json list = Json::array();
    for (size_t i = 0; !WritingHead() && i < saves.size(); ++i) list.push_back(saves[i].ToJson());
    j["saves"] = std::move(list);
    Json cells = Json::array();
    for (const ColorRingState& r : rings) cells.push_back(r.ToJson());
    j["rings"] = std::move(cells);
    j["nextRing"] = nextRing;
    j["colors"] = colors;
}

bool GameState_ColorRings::ReadFields(const Json& j, std::string* error) {
    std::vector<ColorRingSave> s = saves;
    std::vector<ColorRingState> r = rings;
    std::vector<int32_t> next = nextRing;
    int32_t c = colors;
    if (!ReadList(j, "saves", s, ColorRingSave::FromJson, error) ||
        !ReadList(j, "rings", r, ColorRingState::FromJson, error) ||
        !ReadInt32Array(j, "nextRing", next, error) || !ReadInt32(j, "colors", c, error))
        return false;
    saves = std::move(s);
    rings = std::move(r);
    nextRing = std::move(next);
    colors = c;
    return true;
}
