// Rounds played by trying inputs at random, for the replay tests and benchmarks: the rules take
// the inputs they allow and refuse the rest, so any board gets a round of its own kind.
#pragma once
#include <random>
#include <vector>

#include "progress/GameState.h"
#include "progress/ReplayInput.h"
#include "replay/ReplayPlayer.h"
#include "shell/BoardShell.h"

namespace ReplayRounds {
enum class Try { Move, Booster, Undo };

// An input of the asked sort at random cells and slots of the board; the rules take what they
// allow and refuse the rest.
inline ReplayInput RandomInput(const BoardShell& c, Try what, std::mt19937& rng) {
    auto pick = [&](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    const Cell size = c.bricksCount;
    const int cx = pick(size.x), cy = pick(size.y), dx = pick(size.x), dy = pick(size.y);
    if (what == Try::Undo) return {ReplayInputKind::Booster, int32_t(BoosterType::Undo), -1, -1};
    if (what == Try::Booster) {
        std::vector<BoosterType> types;
        for (const BoosterPreset& p : c.design.boosterRow.boosterPresets)
            if (p.Type != BoosterType::Undo) types.push_back(p.Type);
        if (types.empty()) return {ReplayInputKind::Booster, int32_t(BoosterType::Undo), -1, -1};
        const BoosterType t = types[size_t(pick(int(types.size())))];
        if (t == BoosterType::Swap) return {ReplayInputKind::Swap, cx, cy, dx, dy};
        if (t == BoosterType::RemoveFigure)
            return {ReplayInputKind::BoosterSlot, int32_t(t), pick(c.KeyTraySize())};
        return {ReplayInputKind::Booster, int32_t(t), cx, cy};
    }
    switch (pick(3)) {
        case 0:
            return {ReplayInputKind::Act, cx, cy};
        case 1:
            return {ReplayInputKind::Drop, pick(c.KeyTraySize()), cx, cy};
        default:
            return {ReplayInputKind::Path, cx, cy, dx, dy};
    }
}

inline bool HasBooster(const BoardShell& c, bool undo) {
    for (const BoosterPreset& p : c.design.boosterRow.boosterPresets)
        if ((p.Type == BoosterType::Undo) == undo) return true;
    return false;
}

// Tries inputs of the sort until the rules take one; false when none was taken.
inline bool TakeOne(BoardShell& c, Try what, std::mt19937& rng, const ReplayPlayer::Tick& tick,
                    int tries = 150) {
    for (int i = 0; i < tries; ++i) {
        const size_t before = c.State()->ReplayInputs().size();
        ReplayPlayer::PlayOne(c, RandomInput(c, what, rng), tick);
        if (c.State()->ReplayInputs().size() != before) return true;
    }
    return false;
}
}  // namespace ReplayRounds
