// A recorded round as a small file: what a friend needs to watch it and nothing of the player's.
// Binary, because a move is three to five bytes this way against twenty in JSON, and a link holds
// the whole round: "BRXR", the format version, the rules version, the game id, the round's seed,
// the final score and a checksum of the final position, the inputs (a kind byte and its cells,
// each a zigzag varint), and a CRC-32 of everything before it. Reading treats the bytes as
// hostile: every length is capped and checked before it is used.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/ReplayInput.h"

struct Replay {
    // Raised when the rules change what an input does; a file of another rules version is refused.
    static constexpr uint32_t kRulesVersion = 1;
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kMaxInputs = 200000;
    static constexpr size_t kMaxIdLength = 32;
    // Far above kMaxInputs at their largest, and small enough to read whole into memory.
    static constexpr size_t kMaxBytes = 4u << 20;

    std::string gameId;
    uint32_t rulesVersion = kRulesVersion;
    uint64_t seed = 0;
    int64_t finalScore = 0;
    uint32_t finalCheck = 0;  // ReplayPosition::Check of the round's last position
    std::vector<ReplayInput> inputs;

    std::string Encode() const;
    // The replay, or none with `*error` saying why in the player's words.
    static std::optional<Replay> Decode(std::string_view bytes, std::string* error);

    // URL-safe base64 without padding, for a link's fragment ("#replay=").
    static std::string ToLinkText(std::string_view bytes);
    static std::optional<std::string> FromLinkText(std::string_view text);
};
