/*
 * Converts the tray game's lists to JSON and back, and keeps savesKept in step with the snapshot
 * list as entries are popped or cleared. Reading parses into copies and moves them into the
 * members only once all four lists have succeeded, so a failed read leaves these members as they
 * were.
 */
#include "games/blocks1010/GameState1010.h"

#include <algorithm>

#include "engine/Json.h"

// Caps the count at the shortened list: with 5 kept and 4 snapshots left it becomes 4, while 3
// stays 3.
void GameState1010::OnSavePopped() {
    savesKept = std::min(savesKept, saves.size());
}

void GameState1010::ClearSave() {
    TrayGameState::ClearSave();
    savesKept = 0;
}

void GameState1010::OwnLists(std::vector<OwnList>& out) {
    out.push_back(StoredListEntry("saves", saves, &savesKept));
}

void GameState1010::WriteFields(Json& j) const {
    Json list = Json::array();
    // The stored journal keeps the tray snapshots entry by entry.
    for (size_t i = 0; !WritingHead() && i < saves.size(); ++i) list.push_back(saves[i].ToJson());
    // While WritingHead() holds, the loop adds nothing and this key gets an empty array.
    j["saves"] = std::move(list);
    j["figures"] = figures;
    j["figureRotations"] = figureRotations;
    j["figureIndexes"] = slots;
}

bool GameState1010::ReadFields(const Json& j, std::string* error) {
    std::vector<Save1010> s = saves.ToVector();
    std::vector<int32_t> f = figures, idx = slots;
    std::vector<float> rot = figureRotations;
    if (!ReadList(j, "saves", s, Save1010::FromJson, error) || !ReadInt32Array(j, "figures", f, error) ||
        !TrayText::ReadFloatArray(j, "figureRotations", rot, error) ||
        !ReadInt32Array(j, "figureIndexes", idx, error))
        return false;
    saves.assign(std::move(s));
    figures = std::move(f);
    figureRotations = std::move(rot);
    slots = std::move(idx);
    return true;
}
