// What a data folder holds under a preference key, read the way the app reads it at start-up
// (prefs.json and the journals of the games' states beside it).
#pragma once
#include <optional>
#include <string>

#include "engine/Prefs.h"

inline std::optional<std::string> StoredPref(const std::string& dataDir, const std::string& key) {
    Prefs::Load(dataDir);
    std::optional<std::string> value;
    if (Prefs::HasKey(key)) value = Prefs::GetString(key);
    Prefs::Load("");
    return value;
}
