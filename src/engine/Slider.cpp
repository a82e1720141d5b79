/*
 * Turns pointer positions and key steps into a value and moves the fill and handle anchors to
 * match. Both kinds of input end in SetValue, which clamps first and raises the event only after
 * the visuals are up to date.
 */
#include "engine/Slider.h"

#include <cmath>

#include "engine/GameObject.h"

float Slider::Clamp(float v) const {
    // The limits are sorted because minValue may be the larger one, for a slider that runs
    // backwards.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of a division by zero. Running from 10 to 0, the value 8
    // gives -2 / -10 = 0.2.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // Compared after clamping, so dragging on past the end raises no more events.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::Step(int steps) {
    if (!interactable || steps == 0) return;
    const float step = wholeNumbers ? 1.f : std::fabs(maxValue - minValue) / 20;
    // A positive step moves the handle right even on a reversed range: from 10 to 0, Step(1)
    // subtracts 0.5.
    SetValue(value_ + float(steps) * step * (maxValue >= minValue ? 1.f : -1.f));
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!interactable) return;
    Vec2 local;
    if (!transform().ScreenPointToLocalPoint(e.position, local)) return;
    Rect r = transform().LocalRect();
    float t = r.w > 0 ? Mathf::Clamp01((local.x - r.x) / r.w) : 0;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = Mathf::Clamp01(normalizedValue());
    if (fillRect) {
        auto& f = fillRect->transform();
        f.anchorMin = {0, f.anchorMin.y};
        f.anchorMax = {t, f.anchorMax.y};
    }
    if (handleRect) {
        auto& h = handleRect->transform();
        h.anchorMin = {t, h.anchorMin.y};
        h.anchorMax = {t, h.anchorMax.y};
    }
}
