// The rating prompt: five stars, a rate button enabled once a star is chosen, later and close.
#pragma once
#include <vector>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "services/StarButton.h"

class RateGamePopup : public PopupUI {
    COMPONENT(RateGamePopup)
  public:
    std::vector<Ref<StarButton>> starButtons;  // in sibling order
    Ref<Button> laterButton;
    Ref<Button> rateButton;
    Ref<Button> closeButton;

    void Start() override;
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    // Stars 0 … id lit, the rest dark.
    void HighlightStars(int id);

  private:
    void Reset();
    ConnectionBag connections_;
};
