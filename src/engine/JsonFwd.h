// The JSON type by name only, for headers that pass it by reference or return it: the full
// library (engine/Json.h) is included where values are built or read.
#pragma once
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
