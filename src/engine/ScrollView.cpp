/*
 * Divides drags by the canvas scale and writes the clamped offset into the content's anchored y.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Engine.h"

void ScrollView::OnDrag(PointerEventData& e) {
    const float scale = Engine::Instance().CanvasScale();
    if (scale > 0) ScrollBy(e.delta.y / scale);
}

float ScrollView::MaxOffset() const {
    GameObject* c = content.Get();
    if (!c) return 0;
    // Content 900 tall in a view 600 tall gives 300; shorter content gives 0, because std::clamp
    // needs an upper bound no lower than 0.
    return std::max(0.f, c->transform().LocalRect().h - transform().LocalRect().h);
}

void ScrollView::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.f, MaxOffset());
    if (GameObject* c = content.Get()) {
        RectTransform& t = c->transform();
        t.anchoredPosition = {t.anchoredPosition.x, offset_};
    }
}
