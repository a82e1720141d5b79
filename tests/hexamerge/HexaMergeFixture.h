// A headless engine with its own data folder and the real HexaMerge board built by content.
#pragma once
#include <string>
#include <vector>

#include "HexaMergeBoards.h"
#include "content/BoardContent.h"
#include "content/HexaMergeContent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/hexamerge/GameControllerHexagonal.h"
#include "progress/PlayerProgress.h"
#include "support/EngineFixture.h"

class HexaMergeTest : public EngineTest {
  protected:
    using Rows = HexaMergeBoards::Rows;

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        HexaMergeContent::Register();
        Random::Seed(5);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frame and the play button.
    GameControllerHexagonal* StartBoard() {
        GameObject* go = Templates::Instantiate(HexaMergeContent::kBoard, nullptr);
        go->name = "HexaMerge";
        Frames(1);
        auto* c = go->GetComponent<GameControllerHexagonal>();
        if (GameObject* play = Engine::Instance().FindByPathSuffix("PlayButton")) Tap(PixelOf(play));
        Frames(30);
        return c;
    }

    // Replaces the board with `rows` and the previews with `next`, and saves it, as if the game
    // had reached it.
    static void Deal(GameControllerHexagonal* c, const Rows& rows, std::vector<int64_t> next = {2, 8}) {
        c->ClearField();
        const HexaMergeBoards::Numbers n = HexaMergeBoards::Parse(rows);
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y) > 0) c->SpawnBlock({x, y}, n(x, y));
        c->SpawnNextBlocks(&next);
        c->SaveGame();
    }

    static Rows Board(const GameControllerHexagonal* c) { return HexaMergeBoards::Print(c->Numbers()); }

    // A press and release on what is drawn at the centre of `cell`, through the event system.
    static void TapCell(GameControllerHexagonal* c, Cell cell) {
        Block* background = c->EmptyBlockAt(cell);
        ASSERT_NE(background, nullptr) << cell.x << "," << cell.y;
        Tap(PixelOf(background->gameObject()));
    }

    // Selects the block in `from`, then chooses `to`.
    static void Move(GameControllerHexagonal* c, Cell from, Cell to) {
        TapCell(c, from);
        TapCell(c, to);
    }

    // Lets the turn run to its end.
    static void WaitIdle(GameControllerHexagonal* c) {
        for (int i = 0; i < 1200 && (c->isAnimating || c->IsTurnRunning() || c->isProcessingBooster); ++i)
            Frames(1);
        Frames(2);
    }

    static int Count(const GameControllerHexagonal* c) {
        int n = 0;
        for (int x = 0; x < c->field.Width(); ++x)
            for (int y = 0; y < c->field.Height(); ++y)
                if (c->field(x, y)) ++n;
        return n;
    }

    // Bricks under the board rectangle, including those still converging.
    static int BrickObjects(const GameControllerHexagonal* c) {
        int n = 0;
        for (const auto& child : c->fieldTransform->children())
            if (child->GetComponent<NumberedBrick>() && !child->IsDestroyPending()) ++n;
        return n;
    }

    static GameState Stored() {
        GameState state;
        EXPECT_TRUE(state.FromJsonText(Prefs::GetString("HexaMerge"), nullptr));
        return state;
    }
};
