// The column strip over the X2Blocks board: a press picks a column (highlighted), holding it for
// 0.3 s shows where the ready block would land, dragging moves the aim, and releasing over a
// column launches. Its children are one Block per column, in column order.
#pragma once
#include <vector>

#include "board/Block.h"
#include "board/InputController.h"
#include "engine/EventSystem.h"

class TapInputController : public InputController,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IDragHandler {
    COMPONENT(TapInputController)
  public:
    static constexpr float kIndicatorDelay = 0.3f;

    Vec2 blocksCount{5, 7};
    std::vector<Ref<Block>> tapBlocks;
    Color hightLightColor{0, 0, 0, 1};
    bool isTouchDown = false;
    bool canShowIndicatorBlock = false;
    float timer = 0;
    int siblingIndex = -1;

    TapInputController() = default;
    TapInputController(const TapInputController& o)
        : InputController(o), blocksCount(o.blocksCount), hightLightColor(o.hightLightColor) {}

    void Awake() override;
    void Update() override;
    // A held finger shows the indicator block after a delay.
    bool WantsFrames() const override { return isTouchDown && !canShowIndicatorBlock; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  private:
    // The strip's child index of the column Block under a hit object, or -1.
    int ColumnOf(GameObject* hit) const;
    GameObject* HitAt(Vec2 screen) const;
    bool CanAim() const;
    void ClearHighlights();
};
