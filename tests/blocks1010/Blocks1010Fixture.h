// The Blocks1010 board in the tray games' fixture, plus helpers that deal chosen figures.
#pragma once
#include <vector>

#include "content/Blocks1010Content.h"
#include "games/blocks1010/GameController_1010Blocks.h"
#include "progress/TempDir.h"
#include "support/TrayBoardFixture.h"

class Blocks1010Test : public TrayBoardTest<GameController_1010Blocks> {
  protected:
    Blocks1010Test() : TrayBoardTest(GameName::Blocks1010, 11) {}

    // Fills the listed cells with bricks of colour 2, the rest of the board empty.
    static void Deal(GameController_1010Blocks* c, const std::vector<Cell>& cells) {
        c->ClearField();
        for (Cell cell : cells) c->SpawnBlock(cell, 2);
    }

    // Replaces the figure in `slot` with catalogue shape `figure`.
    static void GiveFigure(GameController_1010Blocks* c, int slot, int figure, float rotation,
                           int color = 3) {
        EmptyBlocks(c, slot);
        c->SpawnFigure(slot, figure, rotation, color);
        c->currentFigures[slot] = figure;
        c->currentFigureRotations[slot] = rotation;
        Seconds(0.3f);
    }
};
