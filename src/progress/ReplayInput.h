// One input of a round as the rules took it: what the player did, not how (a drag, a tap or a
// key all give the same input). A round's inputs, with its seed, play it again exactly.
#pragma once
#include <cstdint>
#include <string>

enum class ReplayInputKind : uint8_t {
    Act = 1,   // a tap on cell (a, b): a launch up column a, a merge, a drop of the one piece
    Drop = 2,  // tray slot a placed with its anchor on cell (b, c)
    Path = 3,  // the piece on cell (a, b) sent to cell (c, d)
    // Booster type a on cell (b, c); no cell (b = -1) for one that needs none (undo). A last
    // chance taken is the booster chosen in its panel.
    Booster = 4,
    BoosterSlot = 5,  // booster type a on tray slot b
    Swap = 6,         // the swap booster on cells (a, b) and (c, d)
};
inline constexpr int kReplayInputKindLast = 6;

struct ReplayInput {
    ReplayInputKind kind = ReplayInputKind::Act;
    int32_t a = 0, b = 0, c = 0, d = 0;

    bool operator==(const ReplayInput&) const = default;
    // "[kind,a,b,c,d]", as the game state keeps it.
    std::string ToText() const;
};
