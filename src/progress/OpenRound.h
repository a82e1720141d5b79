// The round a game's state is in the middle of: when its first move was made and what it has
// counted since. Kept in the game's state, so a round resumed after a relaunch goes on counting.
#pragma once
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct OpenRound {
    int64_t startedAt = 0;  // milliseconds since 1970 (UTC); 0: no round is open
    int64_t moves = 0;
    int64_t playedMs = 0;  // time spent playing, not the wall-clock span
    int64_t highest = 0;   // the highest piece reached, where the game ranks its pieces
    int64_t boosters = 0;  // boosters bought
    int64_t diamonds = 0;  // diamonds earned

    bool IsOpen() const { return startedAt > 0; }
    bool operator==(const OpenRound&) const = default;

    // The stored form; a value that is no such object (an older or a damaged save) reads as no
    // round, never as a damaged game.
    std::string ToJsonText() const;
    static OpenRound FromJson(const Json& j);
};
