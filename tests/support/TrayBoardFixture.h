// The scene-test fixture of the tray games: a headless engine with its own data folder, the real
// board built by content from the game's registry row, and helpers over its board and tray.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundCollection.h"
#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ShellGames.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "progress/PlayerProgress.h"
#include "shell/GameMenuUI.h"
#include "support/FigureDrag.h"

template <typename TController>
class TrayBoardTest : public FigureDragTest {
  protected:
    TrayBoardTest(GameName game, unsigned seed) : game_(game), seed_(seed) {}

    void SetUp() override {
        FigureDragTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        ShellGames::Get(game_).registerBoard();
        Random::Seed(seed_);
    }
    void TearDown() override {
        FigureDragTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frames, menu closed.
    TController* StartBoard() {
        const GameRow& game = ShellGames::Get(game_);
        GameObject* go = Templates::Instantiate(game.boardTemplate, nullptr);
        go->name = game.id;
        Frames(2);
        auto* c = go->GetComponent<TController>();
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
    }

    // Takes the blocks out of the tray's `slot`.
    static void EmptyBlocks(TController* c, int slot) {
        FigureController* f = c->figureControllers[size_t(slot)].Get();
        for (const auto& b : f->blocks)
            if (b) DestroyImmediate(b->gameObject());
        f->blocks.clear();
    }
    // Presses the figure in `slot`, drags it so that its offset (0, 0) lands on `target`, lets go.
    void DragFigureTo(TController* c, int slot, Cell target) {
        FigureDragTest::DragFigureTo(*c, *c->figureControllers[size_t(slot)], target);
    }
    using FigureDragTest::DragFigureTo;

    static bool SoundPlaying(TController* c, SoundId id) {
        PlaySfx* sfx = c->soundCollection->GetSfx(id);
        return sfx && sfx->source && sfx->source->isPlaying();
    }
    static int Bricks(const TController* c) {
        int n = 0;
        for (int x = 0; x < c->field.Width(); ++x)
            for (int y = 0; y < c->field.Height(); ++y) n += bool(c->field(x, y));
        return n;
    }

  private:
    GameName game_;
    unsigned seed_;
};
