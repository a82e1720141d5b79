// JSON for every stored record: ordered objects keep fields in declared order.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// No record of ours nests more than a few levels; a text nested far deeper is hostile, and the
// library's recursive copy and compare of such a value would run out of stack.
constexpr size_t kMaxJsonDepth = 256;

// Whether no array or object of `text` nests deeper than kMaxJsonDepth (brackets inside strings
// do not count). Looks only at the brackets, so it is cheap next to a parse.
inline bool JsonDepthWithin(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

inline std::string JsonTooDeepText() {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// Parses text; nullopt (never an exception) when it is not valid JSON or nests too deep.
inline std::optional<Json> ParseJson(const std::string& text) {
    if (!JsonDepthWithin(text)) return std::nullopt;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Parses text for a reader that reports the library's reason: throws (a parse error, or
// std::runtime_error for a text nested too deep).
inline Json ParseJsonOrThrow(const std::string& text) {
    if (!JsonDepthWithin(text)) throw std::runtime_error(JsonTooDeepText());
    return Json::parse(text);
}
