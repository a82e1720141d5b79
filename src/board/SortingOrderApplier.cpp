/*
 * Borrows or adds a Canvas and a GraphicRaycaster to raise an object, and undoes exactly that on
 * removal: added components are destroyed, a borrowed canvas gets its saved values back.
 */
#include "board/SortingOrderApplier.h"

#include "engine/GameObject.h"

void SortingOrderApplier::SetSortingOrder(int order) {
    // The old values are saved on the first raise only; a second call just changes the order, so
    // removal still restores the state from before the first.
    if (!canvas) {
        canvas = GetComponent<Canvas>();
        ownsCanvas = !canvas;
        if (ownsCanvas) canvas = gameObject()->AddComponent<Canvas>();
        savedOverride = canvas->overrideSorting;
        savedOrder = canvas->sortingOrder;
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    if (!raycaster) {
        raycaster = GetComponent<GraphicRaycaster>();
        ownsRaycaster = !raycaster;
        if (ownsRaycaster) raycaster = gameObject()->AddComponent<GraphicRaycaster>();
    }
}

void SortingOrderApplier::RemoveSortingOrder() {
    if (GraphicRaycaster* r = raycaster.Get(); r && ownsRaycaster) DestroyImmediate(r);
    raycaster.Reset();
    if (Canvas* c = canvas.Get()) {
        if (ownsCanvas) {
            DestroyImmediate(c);
        } else {
            c->overrideSorting = savedOverride;
            c->sortingOrder = savedOrder;
        }
    }
    canvas.Reset();
}
