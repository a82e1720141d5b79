// A headless engine with its own data folder, the effects manager, and the real X2Blocks board
// built by content. Boards are written as they look: the top row first, row 0 (the launch row) last.
#pragma once
#include <string>
#include <vector>

#include "content/BoardContent.h"
#include "content/ShellContent.h"
#include "content/X2BlocksContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "games/x2blocks/TapInputController.h"
#include "progress/PlayerProgress.h"
#include "shell/Menu_X2Blocks.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using Rows = std::vector<std::vector<int64_t>>;

class X2BlocksTest : public EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        X2BlocksContent::Register();
        ShellContent::BuildVfxLayer()->SetActive(true);
        Random::Seed(11);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frame, its menu closed.
    GameController_X2Block* StartBoard() {
        GameObject* go = Templates::Instantiate(X2BlocksContent::kBoard, nullptr);
        go->name = "X2Blocks";
        Frames(2);
        auto* c = go->GetComponent<GameController_X2Block>();
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        return c;
    }

    // Replaces the board and the launcher, as if the game had reached them.
    static void Deal(GameController_X2Block* c, const Rows& rows, int64_t ready, int64_t next) {
        c->ClearField();
        const int h = int(rows.size());
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < int(rows[size_t(r)].size()); ++x)
                if (int64_t v = rows[size_t(r)][size_t(x)]; v > 0)
                    c->field(x, h - 1 - r) = c->SpawnBlock({x, h - 1 - r}, v);
        for (X2Block* b : {c->readyBlock.Get(), c->nextBlock.Get()})
            if (b) ::Destroy(b->gameObject());
        c->SpawnReadyBlock("Ready", ready);
        c->SpawnReadyBlock("Next", next);
        c->nextBlock->transform().localScale = {0.5f, 0.5f, 1};
        c->SaveGame();
        Frames(1);
    }

    static Rows Board(const GameController_X2Block* c) {
        const X2BlockRules::Numbers n = c->Numbers();
        Rows rows;
        for (int y = n.Height() - 1; y >= 0; --y) {
            std::vector<int64_t> row;
            for (int x = 0; x < n.Width(); ++x) row.push_back(n(x, y));
            rows.push_back(row);
        }
        return rows;
    }

    static TapInputController* Strip(GameController_X2Block* c) {
        return c->gameObject()->GetComponentInChildren<TapInputController>();
    }
    // Window pixel over a column of the tap strip, inside the board.
    static Vec2 ColumnPixel(GameController_X2Block* c, int column) {
        GameObject* col = Strip(c)->gameObject()->GetChild(column);
        return PixelOf(col);
    }
    // A press and release over a column, through the event system.
    static void TapColumn(GameController_X2Block* c, int column) {
        Send(PlatformEvent::Type::PointerDown, ColumnPixel(c, column));
        Send(PlatformEvent::Type::PointerUp, ColumnPixel(c, column));
    }
    static bool Busy(const GameController_X2Block* c) {
        return c->IsAnimating() || c->isMovingUpCurrentBlock || !c->isReadyBlockAvailable;
    }
    // Lets the turn run to its end.
    static void WaitIdle(GameController_X2Block* c) {
        for (int i = 0; i < 900 && Busy(c); ++i) Frames(1);
        Frames(2);
    }
    static void Launch(GameController_X2Block* c, int column) {
        TapColumn(c, column);
        WaitIdle(c);
    }
};
