#include "games/make10/Make10Save.h"

#include <cmath>

#include "engine/Json.h"
#include "progress/GameState.h"

Json Make10Save::ToJson() const {
    Json j = Json::object();
    j["figureRotations"] = figureRotations;
    j["figures"] = figures;
    Json states = Json::array();
    for (const FigureState& s : figureStates) states.push_back(s.ToJson());
    j["figureStates"] = std::move(states);
    return j;
}

bool Make10Save::ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out,
                                std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return GameState::Mismatch(error, key, "an array");
    std::vector<float> values;
    values.reserve(it->size());
    for (const Json& v : *it) {
        const float f = v.is_number() ? v.get<float>() : NAN;
        if (!std::isfinite(f))
            return GameState::Mismatch(error, std::string(key) + "[" + std::to_string(values.size()) + "]",
                                       "a number");
        values.push_back(f);
    }
    out = std::move(values);
    return true;
}

bool Make10Save::FromJson(const Json& j, Make10Save& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "save", "an object");
    std::vector<float> rotations = out.figureRotations;
    std::vector<int32_t> figures = out.figures;
    std::vector<FigureState> states = out.figureStates;
    if (!ReadFloatArray(j, "figureRotations", rotations, error) ||
        !GameState::ReadInt32Array(j, "figures", figures, error) ||
        !GameState::ReadList(j, "figureStates", states, FigureState::FromJson, error))
        return false;
    out.figureRotations = std::move(rotations);
    out.figures = std::move(figures);
    out.figureStates = std::move(states);
    return true;
}
