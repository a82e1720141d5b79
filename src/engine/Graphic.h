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
    // Whether a world point hits this graphic (defaults to its rectangle).
    virtual bool HitTest(Vec2 localPoint) const;
};

Tween DOFade(Graphic& g, float alpha, float duration);
Tween DOColor(Graphic& g, Color c, float duration);
