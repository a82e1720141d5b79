// Swipes and taps on its screen area as commands: a drag steps left or right every
// moveThreshold pixels; a release without steps is a swipe (beyond swipeThreshold) or a drop.
#pragma once
#include "board/InputController.h"
#include "engine/EventSystem.h"

class PointerInputController : public InputController,
                               public IPointerDownHandler,
                               public IPointerClickHandler,
                               public IDragHandler {
    COMPONENT(PointerInputController)
  public:
    float swipeThreshold = 20;  // screen pixels
    float moveThreshold = 80;   // screen pixels per step
    Vec2 lastMoveCallback;
    bool isMoved = false;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};
