// Raises one screen object to a drawing layer (above the targeting dimmer) and keeps it
// clickable there; removing the raise puts it back as it was.
#pragma once
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GraphicRaycaster.h"

class SortingOrderApplier : public Component {
    COMPONENT(SortingOrderApplier)
  public:
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> raycaster;

    SortingOrderApplier() = default;
    // Layer components belong to the object they were added to, never to a copy.
    SortingOrderApplier(const SortingOrderApplier& o) : Component(o) {}

    void SetSortingOrder(int order);
    void RemoveSortingOrder();

  private:
    // A layer the object already had is borrowed and restored, not removed.
    bool ownsCanvas = false;
    bool ownsRaycaster = false;
    bool savedOverride = false;
    int savedOrder = 0;
};
