// A headless engine with its own data folder and the real ColorRings board built by content, plus
// helpers that lay out cells, hand the tray a chosen piece and drag it like a player.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/BoardContent.h"
#include "content/BoosterContent.h"
#include "content/ColorRingsContent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "games/colorrings/GameController_ColorRings.h"
#include "shell/Menu_ColorRings.h"
#include "support/EngineFixture.h"

class ColorRingsTest : public EngineTest {
  protected:
    using Places = ColorRingsRules::Places;
    static constexpr int E = ColorRingsRules::kEmpty;
    using Layout = std::map<std::pair<int, int>, Places>;

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Templates::Clear();
        BoardContent::RegisterTemplates();
        BoosterContent::RegisterTemplates();
        ColorRingsContent::Register();
        Random::Seed(13);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        Log::SetQuiet(false);
    }

    // The board as the session manager creates it; `before` may change designer fields first.
    template <typename Before>
    GameController_ColorRings* StartBoard(Before before) {
        GameObject* go = Templates::Instantiate(ColorRingsContent::kBoard, nullptr);
        go->name = "ColorRings";
        auto* c = go->GetComponent<GameController_ColorRings>();
        before(c);
        Frames(2);
        if (c && c->design.menuPopup) c->design.menuPopup->Hide(nullptr, false);
        Seconds(0.5f);
        return c;
    }
    GameController_ColorRings* StartBoard() {
        return StartBoard([](GameController_ColorRings*) {});
    }

    // The listed cells hold these places, every other cell is empty.
    static void Deal(GameController_ColorRings* c, const Layout& layout) {
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                RingsController* cell = c->CellAt({x, y});
                auto it = layout.find({x, y});
                cell->colorStates = it == layout.end() ? ColorRingsRules::kFree : it->second;
                cell->UpdateColors(c->GetThemeSO());
            }
    }

    // Every place filled with eight colours and no line anywhere.
    static Layout FullWithoutLines() {
        Layout layout;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) layout[{x, y}] = {(x + 2 * y) % 4, 4 + (2 * x + y) % 4};
        return layout;
    }

    // Replaces the piece in the tray.
    static void GivePiece(GameController_ColorRings* c, Places piece) {
        if (NextRingController* old = c->nextRingController.Get()) DestroyImmediate(old->gameObject());
        c->nextRingController.Reset();
        c->SpawnNextRing(piece);
        Seconds(0.3f);
    }

    static Places CellPlaces(GameController_ColorRings* c, Cell cell) { return c->CellAt(cell)->colorStates; }
    static Places PiecePlaces(GameController_ColorRings* c) {
        return c->nextRingController ? c->nextRingController->States() : ColorRingsRules::kFree;
    }

    static Vec2 Pixel(Vec2 world) { return Engine::Instance().WorldToPixel().Apply(world); }
    static Vec2 CellPixel(GameController_ColorRings* c, Cell cell) {
        return Pixel(c->CellAt(cell)->transform().WorldPosition());
    }

    // Presses the piece and moves the finger until the piece hangs over `target`; returns the finger.
    Vec2 HoldPieceOver(GameController_ColorRings* c, Vec2 targetPixel) {
        NextRingController* piece = c->nextRingController.Get();
        Vec2 finger = PixelOf(piece->gameObject());
        Send(PlatformEvent::Type::PointerDown, finger);
        Send(PlatformEvent::Type::PointerMove, finger + Vec2{0, -20});
        Seconds(0.2f);
        for (int pass = 0; pass < 3; ++pass) {
            finger = finger + (targetPixel - PixelOf(piece->gameObject()));
            Send(PlatformEvent::Type::PointerMove, finger);
            Seconds(0.15f);
        }
        return finger;
    }
    void DragPieceTo(GameController_ColorRings* c, Cell target) {
        Send(PlatformEvent::Type::PointerUp, HoldPieceOver(c, CellPixel(c, target)));
    }
    void DragPieceToPixel(GameController_ColorRings* c, Vec2 target) {
        Send(PlatformEvent::Type::PointerUp, HoldPieceOver(c, target));
    }

    static GameState_ColorRings Stored() {
        GameState_ColorRings stored;
        EXPECT_TRUE(stored.FromJsonText(Prefs::GetString("ColorRings", ""), nullptr));
        return stored;
    }
};
