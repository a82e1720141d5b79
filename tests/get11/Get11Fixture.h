// A headless engine with its own data folder and the real Get11Blocks board built by content.
// Boards are written as they look: the first string is the top row, one digit per cell.
#pragma once
#include <string>
#include <vector>

#include "content/BoardContent.h"
#include "content/Get11Content.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/get11/GameController_Get11.h"
#include "progress/PlayerProgress.h"
#include "progress/TempDir.h"
#include "support/EngineFixture.h"

class Get11Test : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        Get11Content::Register();
        Random::Seed(7);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it, after its first frame and the play button.
    GameController_Get11* StartBoard() {
        GameObject* go = Templates::Instantiate(Get11Content::kBoard, nullptr);
        go->name = "Get11Blocks";
        Frames(1);
        auto* c = go->GetComponent<GameController_Get11>();
        if (GameObject* play = Engine::Instance().FindByPathSuffix("PlayButton")) Tap(PixelOf(play));
        Frames(30);
        return c;
    }

    // Replaces the board with `rows` and saves it, as if the game had reached it.
    static void Deal(GameController_Get11* c, std::vector<std::string> rows) {
        c->ClearField();
        const int height = int(rows.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < int(rows[height - 1 - y].size()); ++x)
                c->SpawnBlock({x, y}, rows[height - 1 - y][x] - '0');
        c->SaveGame();
    }

    static std::vector<std::string> Rows(const GameController_Get11* c) { return Rows(c->Numbers()); }
    static std::vector<std::string> Rows(const Get11Rules::Numbers& n) {
        std::vector<std::string> rows;
        for (int y = n.Height() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < n.Width(); ++x)
                row += n(x, y) == 0 ? '.' : n(x, y) > 9 ? '+' : char('0' + n(x, y));
            rows.push_back(row);
        }
        return rows;
    }

    // A press and release on the brick in `cell`, through the event system.
    static void TapCell(GameController_Get11* c, Cell cell) {
        ASSERT_TRUE(c->field.at(cell)) << "no brick at " << cell.x << "," << cell.y;
        Tap(PixelOf(c->field.at(cell)->gameObject()));
    }

    // Lets the turn run to its end.
    static void WaitIdle(GameController_Get11* c) {
        for (int i = 0; i < 600 && (c->isAnimating || c->isMerging); ++i) Frames(1);
        Frames(2);
    }

    // Bricks under the board rectangle, including those still converging.
    static int BrickObjects(const GameController_Get11* c) {
        int n = 0;
        for (const auto& child : c->fieldTransform->children())
            if (child->GetComponent<NumberedBrick>() && !child->IsDestroyPending()) ++n;
        return n;
    }
};
