/*
 * Turns one tray snapshot into a Json object of three arrays and back. Reading parses into local
 * copies first, so a failure in any array leaves the target snapshot as it was.
 */
#include "games/blocks1010/Save1010.h"

#include <cmath>

#include "engine/Json.h"
#include "progress/GameState.h"

Json Save1010::ToJson() const {
    Json j = Json::object();
    j["figures"] = figures;
    j["figureRotations"] = figureRotations;
    j["figureIndexes"] = figureIndexes;
    return j;
}

bool Save1010::ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return GameState::Mismatch(error, key, "an array");
    std::vector<float> values;
    values.reserve(it->size());
    for (const Json& v : *it) {
        const float f = v.is_number() ? v.get<float>() : NAN;
        // A non-number becomes NAN, so this one test rejects both wrong types and values that are
        // infinite as a float. The size of values is the failing index: a bad third entry is
        // reported as [2].
        if (!std::isfinite(f))
            return GameState::Mismatch(error, std::string(key) + "[" + std::to_string(values.size()) + "]",
                                       "a number");
        values.push_back(f);
    }
    out = std::move(values);
    return true;
}

bool Save1010::FromJson(const Json& j, Save1010& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "save", "an object");
    std::vector<int32_t> figures = out.figures, indexes = out.figureIndexes;
    std::vector<float> rotations = out.figureRotations;
    if (!GameState::ReadInt32Array(j, "figures", figures, error) ||
        !ReadFloatArray(j, "figureRotations", rotations, error) ||
        !GameState::ReadInt32Array(j, "figureIndexes", indexes, error))
        return false;
    out.figures = std::move(figures);
    out.figureRotations = std::move(rotations);
    out.figureIndexes = std::move(indexes);
    return true;
}
