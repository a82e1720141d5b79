// ColorRings' closing step: once the lesson's last line has cleared, the score starts from nothing,
// the third fixed piece opens the real game and the tutorial ends; its line stays up a moment.
#pragma once
#include "games/colorrings/TutorialStep_ColorRing_3.h"

class TutorialStep_ColorRing_5 : public Vantrel::TutorialStep_ColorRing_3 {
    COMPONENT(TutorialStep_ColorRing_5)
  public:
    TutorialStep_ColorRing_5() = default;
    TutorialStep_ColorRing_5(const TutorialStep_ColorRing_5& o) : TutorialStep_ColorRing_3(o) {}

    // How long its line stays over the game.
    static constexpr float kLineTime = 1;

    void End() override;

  protected:
    size_t PieceIndex() const override { return 2; }
    void GivePiece() override;
};
