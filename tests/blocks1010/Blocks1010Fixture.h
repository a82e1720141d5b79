// A headless engine with its own data folder and the real Blocks1010 board built by content, plus
// helpers that deal chosen figures and drag them through the event system like a player.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundCollection.h"
#include "content/Blocks1010Content.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/blocks1010/GameController_1010Blocks.h"
#include "progress/PlayerProgress.h"
#include "progress/TempDir.h"
#include "shell/GameMenuUI.h"
#include "support/FigureDrag.h"

class Blocks1010Test : public FigureDragTest {
  protected:
    void SetUp() override {
        FigureDragTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        Blocks1010Content::Register();
        Random::Seed(11);
    }
    void TearDown() override {
        FigureDragTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frames, menu closed.
    GameController_1010Blocks* StartBoard() {
        GameObject* go = Templates::Instantiate(Blocks1010Content::kBoard, nullptr);
        go->name = "Blocks1010";
        Frames(2);
        auto* c = go->GetComponent<GameController_1010Blocks>();
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
    }

    // Fills the listed cells with bricks of colour 2, the rest of the board empty.
    static void Deal(GameController_1010Blocks* c, const std::vector<Cell>& cells) {
        c->ClearField();
        for (Cell cell : cells) c->SpawnBlock(cell, 2);
    }

    // Replaces the figure in `slot` with catalogue shape `figure`.
    static void GiveFigure(GameController_1010Blocks* c, int slot, int figure, float rotation,
                           int color = 3) {
        FigureController* f = c->figureControllers[slot].Get();
        for (const auto& b : f->blocks)
            if (b) DestroyImmediate(b->gameObject());
        f->blocks.clear();
        c->SpawnFigure(slot, figure, rotation, color);
        c->currentFigures[slot] = figure;
        c->currentFigureRotations[slot] = rotation;
        Seconds(0.3f);
    }

    // Presses the figure in `slot`, drags it so that its offset (0, 0) lands on `target`, lets go.
    void DragFigureTo(GameController_1010Blocks* c, int slot, Cell target) {
        FigureDragTest::DragFigureTo(*c, *c->figureControllers[slot], target);
    }

    static bool SoundPlaying(GameController_1010Blocks* c, SoundId id) {
        PlaySfx* sfx = c->soundCollection->GetSfx(id);
        return sfx && sfx->source && sfx->source->isPlaying();
    }

    static int Bricks(const GameController_1010Blocks* c) {
        int n = 0;
        for (int x = 0; x < c->field.Width(); ++x)
            for (int y = 0; y < c->field.Height(); ++y) n += bool(c->field(x, y));
        return n;
    }
};
