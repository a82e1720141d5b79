// Base of everything drawn: a colour, whether it catches pointer input, and its drawing.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PixelCanvas.h"
#include "engine/Tween.h"

struct DrawContext {
    PixelCanvas* canvas;
    Affine localToPixel;  // the object's local space (y up, origin at the pivot) to pixels
    float alpha;          // CanvasGroup alpha product
    float pixelsPerUnit;  // local units to pixels (average scale)
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    virtual void Draw(const DrawContext& ctx) = 0;
    // Everything its pixels depend on besides its place on screen, hashed: equal values draw
    // equal pixels. A graphic that does not say counts as changed in every frame.
    virtual uint64_t VisualHash() const;
    // Whether a world point hits this graphic (defaults to its rectangle).
    virtual bool HitTest(Vec2 localPoint) const;
};

// Hash mixing for VisualHash.
inline uint64_t HashMix(uint64_t h, uint64_t v) {
    return (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 0x100000001B3ull;
}
uint64_t HashFloat(uint64_t h, float f);
uint64_t HashColor(uint64_t h, Color c);

Tween DOFade(Graphic& g, float alpha, float duration);
