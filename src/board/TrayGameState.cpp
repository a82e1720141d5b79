/*
 * Reads a float array out of saved JSON, filling a local vector first so that a failure leaves
 * `out` untouched.
 */
#include "board/TrayGameState.h"

#include <cmath>

#include "engine/Json.h"

bool TrayText::ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return GameState::Mismatch(error, key, "an array");
    std::vector<float> values;
    values.reserve(it->size());
    for (const Json& v : *it) {
        // A non-number becomes NAN, so the finiteness test below rejects it too; values.size() is
        // then the failing entry's index.
        const float f = v.is_number() ? v.get<float>() : NAN;
        if (!std::isfinite(f))
            return GameState::Mismatch(error, std::string(key) + "[" + std::to_string(values.size()) + "]",
                                       "a number");
        values.push_back(f);
    }
    out = std::move(values);
    return true;
}
