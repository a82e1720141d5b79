// A draggable tray figure: held above the finger and grown to full size while dragged, gliding
// back to its slot when let go; it can be rotated (blocks stay upright), reset and blocked.
// Which blocks it holds and what a release does are the game's business.
#pragma once
#include <vector>

#include "board/Block.h"
#include "board/FigureInput.h"
#include "engine/Component.h"
#include "engine/Event.h"

class FigureController : public Component {
    COMPONENT(FigureController)
  public:
    float verticalOffset = 0;  // how far above the finger the lowest block is held
    std::vector<Ref<Block>> blocks;
    Event<FigureController*> OnPointerUpEvent;
    Event<FigureController*> OnPointerDownEvent;
    Event<FigureController*> OnPointerDragEvent;
    Ref<FigureInput> figureInput;

    FigureController() = default;
    // Designer fields only; the blocks and the captured home belong to each slot.
    FigureController(const FigureController& o)
        : Component(o), verticalOffset(o.verticalOffset), figureInput(o.figureInput) {}

    bool IsBlocked() const { return isBlocked; }
    void SetIsBlocked(bool value) { isBlocked = value; }

    void Awake() override;
    void Update() override;

    void FigureInput_OnPointerDownEvent(PointerEventData& eventData);
    void FigureInput_OnPointerDragEvent(PointerEventData& eventData);
    void FigureInput_OnPointerUpEvent(PointerEventData& eventData);
    void FigureInput_OnPointerClickEvent(PointerEventData& eventData) {}

    // Where the figure's pivot goes for a finger at `screenPoint`: the finger's x, and the lowest
    // block (after rotation) at the finger's height.
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;
    void ResetPosition();
    void Rotate(float rotation);  // degrees

    // Held without a finger (key play): full size, gliding until its pivot sits at
    // `anchoredPosition`. Ignored while empty or blocked.
    void HoldAt(Vec2 anchoredPosition);
    // Ends the glide and the growth at once, so the figure is where it is held.
    void SnapToHold();
    // Glides back to its slot and shrinks, as after a release, without raising an event.
    void GlideHome();

    Vec2 CachedPosition() const { return cachedPosition; }
    Vec3 CachedScale() const { return cachedScale; }
    Vec2 TouchPosition() const { return touchPosition; }
    Vec2 CurrentOffset() const { return currentOffset; }

  private:
    bool Empty() const { return blocks.empty(); }
    void LerpOffset(Vec2 from, Vec2 to);
    void ScaleTo(Vec3 scale);
    void StopAnimations();

    RectTransform* rect = nullptr;
    Vec2 offset;
    Vec2 cachedPosition;
    Vec3 cachedScale{1, 1, 1};
    bool isBlocked = false;
    Vec2 touchPosition;
    Vec2 currentOffset;
    // One glide and one scale at a time, so a quick press after a release never fights itself.
    Coroutine lerpRoutine, scaleRoutine;
    ConnectionBag inputConnections;
};
