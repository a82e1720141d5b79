#include "games/make10/GameStateMake10.h"

#include "engine/Json.h"

void GameStateMake10::SetFigures(const std::vector<int>& value, const std::vector<FigureState>& indexes,
                                 const std::vector<float>& rotations) {
    figures = value;
    figureStates = indexes;
    figureRotations = rotations;
}

void GameStateMake10::AddGameStateToSaveList() {
    GameState::AddGameStateToSaveList();
    saves.push_back({figureRotations, figures, figureStates});
}

bool GameStateMake10::UndoGameState() {
    if (!GameState::UndoGameState()) return false;
    // A state read from an older text may hold fewer tray snapshots; the board snapshot still counts.
    if (saves.empty()) return true;
    Make10Save last = std::move(saves.back());
    saves.pop_back();
    figureRotations = std::move(last.figureRotations);
    figures = std::move(last.figures);
    figureStates = std::move(last.figureStates);
    return true;
}

void GameStateMake10::ClearSave() {
    GameState::ClearSave();
    saves.clear();
}

void GameStateMake10::WriteFields(Json& j) const {
    Json list = Json::array();
    for (const Make10Save& s : saves) list.push_back(s.ToJson());
    j["saves"] = std::move(list);
    j["figureRotations"] = figureRotations;
    j["figures"] = figures;
    Json states = Json::array();
    for (const FigureState& s : figureStates) states.push_back(s.ToJson());
    j["figureStates"] = std::move(states);
}

bool GameStateMake10::ReadFields(const Json& j, std::string* error) {
    std::vector<Make10Save> s = saves;
    std::vector<float> rot = figureRotations;
    std::vector<int32_t> f = figures;
    std::vector<FigureState> states = figureStates;
    if (!ReadList(j, "saves", s, Make10Save::FromJson, error) ||
        !Make10Save::ReadFloatArray(j, "figureRotations", rot, error) ||
        !ReadInt32Array(j, "figures", f, error) ||
        !ReadList(j, "figureStates", states, FigureState::FromJson, error))
        return false;
    saves = std::move(s);
    figureRotations = std::move(rot);
    figures = std::move(f);
    figureStates = std::move(states);
    return true;
}
