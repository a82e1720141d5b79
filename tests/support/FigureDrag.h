// Scene-test helpers of the figure games: board cells in world and window coordinates, and a
// tray figure dragged through the event system like a player (press, lift, aim, let go).
#pragma once
#include <algorithm>

#include "board/BaseGameController.h"
#include "board/FigureController.h"
#include "support/EngineFixture.h"

class FigureDragTest : public EngineTest {
  protected:
    // World centre of a board cell.
    static Vec2 CellWorld(const BaseGameController<void>& board, Cell cell) {
        const auto corners = board.fieldTransform->transform().WorldCorners();
        const Vec2 s = board.GetWorldBrickSize();
        return {corners[0].x + (cell.x + 0.5f) * s.x, corners[0].y + (cell.y + 0.5f) * s.y};
    }
    static Vec2 Pixel(Vec2 world) { return Engine::Instance().WorldToPixel().Apply(world); }

    // The smallest x and y over the figure's blocks: where its offset (0, 0) sits.
    static Vec2 MinCornerWorld(const FigureController& f) {
        Vec2 best{1e9f, 1e9f};
        for (const auto& b : f.blocks) {
            const Vec2 p = b->transform().WorldPosition();
            best = {std::min(best.x, p.x), std::min(best.y, p.y)};
        }
        return best;
    }

    // Presses the figure and moves it so that its offset (0, 0) is over `target`; returns the
    // finger's window position, still pressed.
    Vec2 HoldFigureOver(const BaseGameController<void>& board, FigureController& f, Cell target) {
        const Vec2 press = PixelOf(f.gameObject());
        Send(PlatformEvent::Type::PointerDown, press);
        Vec2 finger = press + Vec2{0, -30};
        Send(PlatformEvent::Type::PointerMove, finger);
        Seconds(0.3f);
        // A few corrections: the figure follows the finger at its own lift.
        for (int pass = 0; pass < 3; ++pass) {
            finger = finger + (Pixel(CellWorld(board, target)) - Pixel(MinCornerWorld(f)));
            Send(PlatformEvent::Type::PointerMove, finger);
            Frames(2);
        }
        return finger;
    }

    void DragFigureTo(const BaseGameController<void>& board, FigureController& f, Cell target) {
        const Vec2 finger = HoldFigureOver(board, f, target);
        Send(PlatformEvent::Type::PointerUp, finger);
    }
};
