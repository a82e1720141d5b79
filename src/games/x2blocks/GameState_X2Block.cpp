/*
 * Stores the two launcher numbers as JSON fields and reads them back under the same keys, stopping
 * at the first failed read.
 */
#include "games/x2blocks/GameState_X2Block.h"

#include "engine/Json.h"
#include "progress/GameState.h"

void GameState_X2Block::WriteFields(Json& j) const {
    j["readyBlockNumber"] = readyBlockNumber;
    j["nextBlockNumber"] = nextBlockNumber;
}

bool GameState_X2Block::ReadFields(const Json& j, std::string* error) {
    return ReadInt64(j, "readyBlockNumber", readyBlockNumber, error) &&
           ReadInt64(j, "nextBlockNumber", nextBlockNumber, error);
}
