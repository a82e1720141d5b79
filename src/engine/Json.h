// JSON for every stored record: ordered objects keep fields in declared order.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Json = nlohmann::ordered_json;

// Parses text; nullopt (never an exception) when it is not valid JSON.
inline std::optional<Json> ParseJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}
