// The Make10 board in the tray games' fixture, plus helpers that lay out a board and deal chosen
// bars.
#pragma once
#include <vector>

#include "content/Make10Content.h"
#include "content/ShellContent.h"
#include "games/make10/GameController_Make10.h"
#include "support/TrayBoardFixture.h"

class Make10Test : public TrayBoardTest<GameController_Make10> {
  public:
    struct Brick {
        Cell cell;
        int64_t number;
    };

  protected:
    Make10Test() : TrayBoardTest(GameName::Make10, 10) {}
    void SetUp() override {
        TrayBoardTest::SetUp();
        ShellContent::RegisterVfxTemplates();
    }

    // Only the listed bricks on the board, the counters showing their sums.
    static void Deal(GameController_Make10* c, const std::vector<Brick>& bricks) {
        c->ClearField();
        for (const Brick& b : bricks) c->SpawnBlock(b.cell, b.number);
        c->UpdateCounters();
    }

    // Replaces the bar in `slot` with catalogue shape `figure`, turned and numbered as given.
    static void GiveFigure(GameController_Make10* c, int slot, int figure, float rotation,
                           const std::vector<int>& numbers) {
        EmptyBlocks(c, slot);
        c->SpawnFigure(slot, figure, rotation, numbers);
        c->figuresArray[slot] = figure;
        c->figureRotationsArray[slot] = rotation;
        Seconds(0.3f);
    }
    static void EmptySlot(GameController_Make10* c, int slot) {
        EmptyBlocks(c, slot);
        c->figuresArray[slot] = -1;
    }

    void Drop(GameController_Make10* c, int slot, Cell target) { DragFigureTo(c, slot, target); }

    static std::vector<int> Numbers(const FigureController* f) {
        std::vector<int> n;
        for (const auto& b : f->blocks) n.push_back(int(dynamic_cast<NumberedBrick*>(b.Get())->Number()));
        return n;
    }
    static int64_t At(const GameController_Make10* c, Cell cell) {
        const NumberedBrick* b = c->field.at(cell).Get();
        return b ? b->Number() : 0;
    }
};
