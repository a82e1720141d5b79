// One undo snapshot of a board: the score and copies of the board and the upcoming bricks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct GameSave {
    int64_t score = 0;
    std::vector<int64_t> field;
    std::vector<int64_t> nextBricks;

    Json ToJson() const;
    // Reads into `out`; missing keys keep their values, a wrong type fails with a reason.
    static bool FromJson(const Json& j, GameSave& out, std::string* error);
};
