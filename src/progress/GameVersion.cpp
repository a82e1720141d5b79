/*
 * Converts the version record to and from JSON text, and reads the packaged copy through the same
 * parser, falling back to a default record when that fails.
 */
#include "progress/GameVersion.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/GameState.h"

std::string GameVersion::ToJsonText() const {
    Json j = Json::object();
    j["versionCode"] = versionCode;
    j["versionString"] = versionString;
    // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
    // would make dump throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool GameVersion::FromJsonText(const std::string& text, GameVersion& out, std::string* error) {
    try {
        Json j = ParseJsonOrThrow(text);
        if (!j.is_object()) return GameState::Mismatch(error, "version record", "a JSON object");
        // Fields are read into a copy, so a bad versionString leaves `out` untouched even though
        // versionCode was already read.
        GameVersion v = out;
        if (!GameState::ReadInt32(j, "versionCode", v.versionCode, error) ||
            !GameState::ReadString(j, "versionString", v.versionString, error))
            return false;
        out = std::move(v);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::optional<GameVersion> GameVersion::LoadPackaged(std::string* error) {
    auto text = Resources::LoadText("GameVersion");
    if (!text) {
        if (error) *error = "the packaged version record \"GameVersion\" is missing";
        return std::nullopt;
    }
    // Starts from defaults, so a packaged record without versionCode loads as 0.
    GameVersion v;
    if (!FromJsonText(*text, v, error)) return std::nullopt;
    return v;
}

GameVersion GameVersion::Packaged() {
    std::string error;
    auto v = LoadPackaged(&error);
    if (v) return *v;
    Log::Error(error);
    return {};
}
