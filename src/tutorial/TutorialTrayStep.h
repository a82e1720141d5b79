// The teaching step of a tray game: the hand glides from the lesson's figure to where a finger
// must let it go for it to land on endPosition, over and over; the board takes that drop only.
// The hand steps aside while the figure is held and shows the way again when a refused figure
// comes back. A game's step lays out the board and the figure, then calls StartTeaching.
#pragma once
#include "board/BaseGameController.h"
#include "board/FigureController.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialTrayStep : public TutorialStepAbstract {
  public:
    TutorialTrayStep() = default;
    TutorialTrayStep(const TutorialTrayStep& o)
        : TutorialStepAbstract(o),
          cursor(o.cursor),
          startPosition(o.startPosition),
          endPosition(o.endPosition),
          repeatRate(o.repeatRate) {}

    Ref<HandCursor> cursor;
    // Cells on the board; the hand starts on the lesson's figure when startPosition is off the
    // board, and stops where a finger drops it with its lower left block on endPosition.
    Cell startPosition{-1, -1};
    Cell endPosition;
    float repeatRate = 2;

    void Interrupt() override;
    void End() override;

    // Where the hand starts and stops, in world space.
    Vec2 StartWorld() const;
    Vec2 EndWorld() const;

  protected:
    virtual BaseGameController<void>* Board() const = 0;
    virtual FigureController* LessonFigure() const = 0;
    // The board has taken the taught drop (it takes no other move now).
    virtual void OnTaughtDrop() = 0;

    // Call with the board's figure-dropped event once the board and the figure are laid out.
    void StartTeaching(Event<>& figureDropped);
    void StopHand();

  private:
    static Routine Demonstrate(Ref<TutorialTrayStep> self);
    ScopedConnection dropConnection;
    ConnectionBag holdConnections;
    bool dropped = false;
};

}  // namespace Vantrel
