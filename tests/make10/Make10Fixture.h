// A headless engine with its own data folder and the real Make10 board built by content, plus
// helpers that lay out a board, deal chosen bars and drag them like a player.
#pragma once
#include <string>
#include <vector>

#include "audio/SoundCollection.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/Make10Content.h"
#include "content/ShellContent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/make10/GameController_Make10.h"
#include "progress/PlayerProgress.h"
#include "shell/GameMenuUI.h"
#include "support/FigureDrag.h"

class Make10Test : public FigureDragTest {
  public:
    struct Brick {
        Cell cell;
        int64_t number;
    };

  protected:
    void SetUp() override {
        FigureDragTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        ShellContent::RegisterVfxTemplates();
        Make10Content::Register();
        Random::Seed(10);
    }
    void TearDown() override {
        FigureDragTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frames, menu closed.
    GameController_Make10* StartBoard() {
        GameObject* go = Templates::Instantiate(Make10Content::kBoard, nullptr);
        go->name = "Make10";
        Frames(2);
        auto* c = go->GetComponent<GameController_Make10>();
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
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
        FigureController* f = c->figureControllers[slot].Get();
        for (const auto& b : f->blocks)
            if (b) DestroyImmediate(b->gameObject());
        f->blocks.clear();
        c->SpawnFigure(slot, figure, rotation, numbers);
        c->figuresArray[slot] = figure;
        c->figureRotationsArray[slot] = rotation;
        Seconds(0.3f);
    }
    static void EmptySlot(GameController_Make10* c, int slot) {
        FigureController* f = c->figureControllers[slot].Get();
        for (const auto& b : f->blocks)
            if (b) DestroyImmediate(b->gameObject());
        f->blocks.clear();
        c->figuresArray[slot] = -1;
    }

    void Drop(GameController_Make10* c, int slot, Cell target) {
        DragFigureTo(*c, *c->figureControllers[slot], target);
    }

    static std::vector<int> Numbers(const FigureController* f) {
        std::vector<int> n;
        for (const auto& b : f->blocks) n.push_back(int(dynamic_cast<NumberedBrick*>(b.Get())->Number()));
        return n;
    }
    static bool SoundPlaying(GameController_Make10* c, SoundId id) {
        PlaySfx* sfx = c->soundCollection->GetSfx(id);
        return sfx && sfx->source && sfx->source->isPlaying();
    }
    static int Bricks(const GameController_Make10* c) {
        int n = 0;
        for (int x = 0; x < c->field.Width(); ++x)
            for (int y = 0; y < c->field.Height(); ++y) n += bool(c->field(x, y));
        return n;
    }
    static int64_t At(const GameController_Make10* c, Cell cell) {
        const NumberedBrick* b = c->field.at(cell).Get();
        return b ? b->Number() : 0;
    }
};
