// A clipped window onto a taller content object that hangs from the view's top edge: the wheel, a
// drag and ScrollBy move the content up and down, never past its ends. Put a RectMask and a
// raycast target (a clear image) on the same object so the view clips and takes the pointer.
#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"

class ScrollView : public Component, public IScrollHandler, public IDragHandler {
    COMPONENT(ScrollView)
  public:
    Ref<GameObject> content;
    float wheelStep = 120;  // canvas units per notch

    void OnScroll(float notches) override { ScrollBy(-notches * wheelStep); }
    // The content follows the finger.
    void OnDrag(PointerEventData& e) override;
    // Positive moves further down the content.
    void ScrollBy(float units) { ScrollTo(offset_ + units); }
    void ScrollTo(float offset);
    float Offset() const { return offset_; }
    // How far the content reaches below the view; 0 when it fits.
    float MaxOffset() const;

  private:
    float offset_ = 0;
};
