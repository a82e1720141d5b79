/*
 * Turns one undo snapshot into a JSON object and back through GameState's typed readers. Reading
 * stops at the first wrong type, and fields read before it stay changed.
 */
#include "progress/GameSave.h"

#include "engine/Json.h"
#include "progress/GameState.h"

Json GameSave::ToJson() const {
    Json j = Json::object();
    j["score"] = score;
    j["field"] = field;
    j["nextBricks"] = nextBricks;
    return j;
}

bool GameSave::FromJson(const Json& j, GameSave& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "snapshot", "an object");
    return GameState::ReadInt64(j, "score", out.score, error) &&
           GameState::ReadInt64Array(j, "field", out.field, error) &&
           GameState::ReadInt64Array(j, "nextBricks", out.nextBricks, error);
}
