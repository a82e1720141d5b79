// Booster action: takes the board back one move, from the state's newest undo snapshot.
#pragma once
#include <functional>

#include "board/Grid.h"
#include "engine/Object.h"

class GameState;

struct Undo {
    // Destroys every object on the board; every cell becomes empty.
    template <typename TCell>
    static void ClearGame(Grid<Ref<TCell>>& field) {
        for (int x = 0; x < field.Width(); ++x)
            for (int y = 0; y < field.Height(); ++y) {
                if (TCell* cell = field(x, y).Get()) cell->Destroy();
                field(x, y).Reset();
            }
    }

    // Undoes one snapshot, then calls onComplete (the board rebuilds from the state) and saves
    // the current game's state and the progress file. False when there was nothing to undo.
    static bool Execute(GameState& gameState, const std::function<void()>& onComplete);
};
