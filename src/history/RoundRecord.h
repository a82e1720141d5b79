// One round a game played to its end (game over, or a restart or new game over it), as the
// history file keeps it. `number` and `totalMs` run on from the round before, so what the bounded
// file drops is still counted.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RoundRecord {
    int64_t number = 0;     // 1 for the game's first round recorded
    int64_t startedAt = 0;  // milliseconds since 1970 (UTC): the first move
    int64_t endedAt = 0;
    int64_t score = 0;
    int64_t playedMs = 0;  // time spent playing it
    int64_t moves = 0;
    int64_t highest = 0;  // the highest piece reached; 0 where the game ranks none
    int64_t boosters = 0;
    int64_t diamonds = 0;
    bool newBest = false;
    int64_t totalMs = 0;  // play time of every round up to this one

    bool operator==(const RoundRecord&) const = default;

    std::string ToJsonText() const;
    // None for a text that is no record (not JSON, a field of the wrong type or out of range).
    static std::optional<RoundRecord> FromJsonText(std::string_view text);
};
