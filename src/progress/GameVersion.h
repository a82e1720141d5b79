// The app's version record: packaged as the text resource "GameVersion" and remembered in the
// preferences under the same name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct GameVersion {
    int32_t versionCode = 0;
    std::string versionString;

    std::string ToJsonText() const;
    // Reads into `out`; missing keys keep their values, a wrong type or bad JSON fails.
    static bool FromJsonText(const std::string& text, GameVersion& out, std::string* error);
    // The packaged record; nullopt with a reason when it is missing or unreadable.
    static std::optional<GameVersion> LoadPackaged(std::string* error);
    // The packaged record, or an empty one (logged) when it cannot be read.
    static GameVersion Packaged();
};
