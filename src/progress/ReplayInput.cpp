/*
 * Writes all four arguments whatever the kind uses, so every text has five numbers.
 */
#include "progress/ReplayInput.h"

std::string ReplayInput::ToText() const {
    std::string out = "[";
    out += std::to_string(int(kind));
    for (int32_t v : {a, b, c, d}) {
        out += ',';
        out += std::to_string(v);
    }
    out += ']';
    return out;
}
