/*
 * Writes the tray state out as four JSON lists and reads it back, handing each undo snapshot and
 * each slot to its own converter. Reading fills copies first and moves them into the members only
 * after all four lists have been read, so a failed load leaves the running game as it was.
 */
#include "games/make10/GameStateMake10.h"

#include "engine/Json.h"

void GameStateMake10::WriteFields(Json& j) const {
    Json list = Json::array();
    for (size_t i = 0; i < saves.size(); ++i) list.push_back(saves[i].ToJson());
    j["saves"] = std::move(list);
    j["figureRotations"] = figureRotations;
    j["figures"] = figures;
    Json states = Json::array();
    // The slots are stored under "figureStates", the key ReadFields looks up.
    for (const FigureState& s : slots) states.push_back(s.ToJson());
    j["figureStates"] = std::move(states);
}

bool GameStateMake10::ReadFields(const Json& j, std::string* error) {
    std::vector<Make10Save> s = saves.ToVector();
    std::vector<float> rot = figureRotations;
    std::vector<int32_t> f = figures;
    std::vector<FigureState> states = slots;
    if (!ReadList(j, "saves", s, Make10Save::FromJson, error) ||
        !TrayText::ReadFloatArray(j, "figureRotations", rot, error) ||
        !ReadInt32Array(j, "figures", f, error) ||
        !ReadList(j, "figureStates", states, FigureState::FromJson, error))
        return false;
    saves.assign(std::move(s));
    figureRotations = std::move(rot);
    figures = std::move(f);
    slots = std::move(states);
    return true;
}
