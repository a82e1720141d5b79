// The six games. The text of a value is the game id: the board object's name, the preference key of
// the game's state and the current game id of the player's progress.
#pragma once
#include <array>
#include <optional>
#include <string>

enum class GameName {
    X2Blocks = 0,
    ColorRings = 1,
    Blocks1010 = 2,
    Get11Blocks = 3,
    Make10 = 4,
    HexaMerge = 5
};

inline constexpr std::array<GameName, 6> kAllGames = {GameName::X2Blocks,   GameName::ColorRings,
                                                      GameName::Blocks1010, GameName::Get11Blocks,
                                                      GameName::Make10,     GameName::HexaMerge};

inline const char* GameNameText(GameName name) {
    switch (name) {
        case GameName::X2Blocks:
            return "X2Blocks";
        case GameName::ColorRings:
            return "ColorRings";
        case GameName::Blocks1010:
            return "Blocks1010";
        case GameName::Get11Blocks:
            return "Get11Blocks";
        case GameName::Make10:
            return "Make10";
        case GameName::HexaMerge:
            return "HexaMerge";
    }
    return "";
}

inline std::optional<GameName> ParseGameName(const std::string& id) {
    for (GameName g : kAllGames)
        if (id == GameNameText(g)) return g;
    return std::nullopt;
}
