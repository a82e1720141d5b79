// ColorRings' teaching step: the hand glides from the piece to where the finger lets it go for it
// to land in the cell it belongs in, over and over, until the player places it there; the board
// takes no other placement meanwhile.
#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_ColorRing_2_4 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_ColorRing_2_4)
  public:
    TutorialStep_ColorRing_2_4() = default;
    TutorialStep_ColorRing_2_4(const TutorialStep_ColorRing_2_4& o)
        : TutorialStepAbstract(o),
          maxTime(o.maxTime),
          rate(o.rate),
          OnRepeat(o.OnRepeat),
          cursor(o.cursor),
          startPosition(o.startPosition),
          endPosition(o.endPosition) {}

    float maxTime = 100000000.f;
    float rate = 2;
    std::vector<std::function<void()>> OnRepeat;
    Ref<HandCursor> cursor;
    // Board cells as (x, y); a position off the board stands for the piece in the tray.
    Vec2 startPosition{-1, -1};
    Vec2 endPosition;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    Vec2 World(Vec2 position) const;
    Vec2 EndWorld() const;
    Cell TargetCell() const;
    void Stop();
    static Routine Demonstrate(Ref<TutorialStep_ColorRing_2_4> self, float total, float period);
    ScopedConnection mergedConnection;
};

}  // namespace Vantrel
