// The piece in the tray: a ring stack the player drags onto the board. Held `verticalOffset`
// above the finger while dragged and gliding back home when let go; what a release does is the
// board's business (it destroys an accepted piece in its handler).
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "games/colorrings/RingsController.h"

class NextRingController : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IDragHandler {
    COMPONENT(NextRingController)
  public:
    static constexpr float kGlideTime = 0.1f;

    Event<NextRingController*> OnPointerUpEvent;
    Event<NextRingController*> OnPointerDownEvent;
    float verticalOffset = 0;
    Ref<RingsController> ringsController;
    Vec2 cachedPosition;

    NextRingController() = default;
    // Designer fields only: a copy has no stack and no home yet.
    NextRingController(const NextRingController& o) : Component(o), verticalOffset(o.verticalOffset) {}

    // Builds the stack from `stackTemplate`, centred in the piece.
    void Init(const RingsController& stackTemplate);
    void SetState(int index, int value);
    void SetState(const RingsController::Places& states);
    RingsController::Places States() const;
    void Clear();
    // A screen point in the parent's anchored space, lifted by verticalOffset.
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;

    // Picks the piece up at a screen point, follows it, and lets it go (as the pointer does; the
    // keyboard drives the same steps).
    void Press(Vec2 screenPoint);
    // Picked up without a pointer (the keys then glide it from cell to cell).
    void Hold();
    void Follow(Vec2 screenPoint);
    void Release();
    bool IsHeld() const { return held_; }
    // Glides to an anchored position (the keyboard's cell-to-cell moves).
    void GlideTo(Vec2 anchoredPosition);
    // The anchored position that puts the piece's centre on a world point.
    Vec2 WorldToAnchoredPosition(Vec2 world) const;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  private:
    Vec2 from_, target_;
    float elapsed_ = 0;
    bool gliding_ = false;
    bool held_ = false;
    bool started_ = false;
};
