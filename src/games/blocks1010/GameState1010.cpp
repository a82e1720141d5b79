/*
 * Keeps the tray's three parallel lists beside the base game state and carries them through undo
 * and storage. A snapshot is taken by the base and then here, and undo pops both, so board and
 * tray step back together. The lists reach storage through the Json field methods, and reading
 * replaces none of them until every one has parsed.
 */
#include "games/blocks1010/GameState1010.h"

#include <algorithm>

#include "engine/Json.h"
#include "progress/GameState.h"

void GameState1010::SetFigures(const std::vector<int>& value, const std::vector<int>& indexes,
                               const std::vector<float>& rotations) {
    figures = value;
    figureIndexes = indexes;
    figureRotations = rotations;
}

void GameState1010::AddGameStateToSaveList() {
    GameState::AddGameStateToSaveList();
    // Save1010 is filled by position: figures, then rotations, then colour indexes. Swapping the
    // two int lists would still compile.
    saves.push_back({figures, figureRotations, figureIndexes});
}

bool GameState1010::UndoGameState() {
    if (!GameState::UndoGameState()) return false;
    // A state read from an older text may hold fewer tray snapshots; the board snapshot still counts.
    if (saves.empty()) return true;
    Save1010 last = std::move(saves.back());
    saves.pop_back();
    // The counter must not exceed the list: with 5 snapshots and 5 kept, an undo leaves 4 and 4.
    savesKept = std::min(savesKept, saves.size());
    figures = std::move(last.figures);
    figureRotations = std::move(last.figureRotations);
    figureIndexes = std::move(last.figureIndexes);
    return true;
}

void GameState1010::ClearSave() {
    GameState::ClearSave();
    saves.clear();
    savesKept = 0;
}

void GameState1010::OwnLists(std::vector<OwnList>& out) {
    out.push_back({"saves", saves.size(), &savesKept, [this](size_t i) { return saves[i].ToJson().dump(); }});
}

void GameState1010::WriteFields(Json& j) const {
    Json list = Json::array();
    // The stored journal keeps the tray snapshots entry by entry.
    for (size_t i = 0; !WritingHead() && i < saves.size(); ++i) list.push_back(saves[i].ToJson());
    // The key is written even for a head, then with an empty list.
    j["saves"] = std::move(list);
    j["figures"] = figures;
    j["figureRotations"] = figureRotations;
    j["figureIndexes"] = figureIndexes;
}

bool GameState1010::ReadFields(const Json& j, std::string* error) {
    std::vector<Save1010> s = saves;
    std::vector<int32_t> f = figures, idx = figureIndexes;
    std::vector<float> rot = figureRotations;
    if (!ReadList(j, "saves", s, Save1010::FromJson, error) || !ReadInt32Array(j, "figures", f, error) ||
        !Save1010::ReadFloatArray(j, "figureRotations", rot, error) ||
        !ReadInt32Array(j, "figureIndexes", idx, error))
        return false;
    saves = std::move(s);
    figures = std::move(f);
    figureRotations = std::move(rot);
    figureIndexes = std::move(idx);
    return true;
}
