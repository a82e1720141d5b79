/*
 * Draws images, tests points against them and hashes their look. Image::VisualHash folds in the
 * image's own inputs to Draw, but not the context's alpha or transform; a new field that affects
 * Draw must be added there, or comparing hashes misses its changes. Drawing and hit testing both
 * start from the local rect.
 */
#include "engine/Graphic.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"

uint64_t HashFloat(uint64_t h, float f) {
    uint32_t bits;
    // Hashes the exact bits, so 0.0 and -0.0 give different results.
    std::memcpy(&bits, &f, 4);
    return HashMix(h, bits);
}

uint64_t HashColor(uint64_t h, Color c) {
    return HashFloat(HashFloat(HashFloat(HashFloat(h, c.r), c.g), c.b), c.a);
}

// Differs on every call, so a graphic without its own override always looks changed.
uint64_t Graphic::VisualHash() const {
    static uint64_t counter = 0;
    return ++counter;
}

uint64_t Image::VisualHash() const {
    Rect r = transform().LocalRect();
    uint64_t h = HashColor(0xCBF29CE484222325ull, color);
    h = HashMix(h, uint64_t(shape.kind));
    h = HashFloat(HashFloat(h, shape.cornerRadius), shape.ringWidth);
    h = HashMix(h, shape.pointyTop);
    // Hashed by address: rewriting pixels in place leaves the hash as it was.
    h = HashMix(h, reinterpret_cast<uintptr_t>(texture.get()));
    h = HashFloat(HashMix(h, filled), fillAmount);
    h = HashColor(HashFloat(h, outlineWidth), outlineColor);
    return HashFloat(HashFloat(HashFloat(HashFloat(h, r.x), r.y), r.w), r.h);
}

bool Graphic::HitTest(Vec2 p) const {
    return transform().LocalRect().Contains(p);
}

Tween DOFade(Graphic& g, float alpha, float duration) {
    // The lambdas keep this raw pointer, so they must not run once the graphic is gone.
    Graphic* p = &g;
    return Tweens::To(
        &g, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

namespace {
// Local rect (y up, origin at pivot) to the canvas's y-down [0,w]x[0,h] shape space.
Affine ShapeSpace(const Affine& localToPixel, const Rect& r) {
    // Maps shape space back to local, then to pixels. For a rect at (-50,-20) sized 100x40, shape
    // (0,0) becomes local (-50,20), the top left.
    return Affine::Multiply(localToPixel, Affine{1, 0, 0, -1, r.x, r.y + r.h});
}
}  // namespace

void Image::Draw(const DrawContext& ctx) {
    Rect r = transform().LocalRect();
    float a = color.a * ctx.alpha;
    // A fully transparent fill also skips the outline.
    if (a <= 0.001f || r.w <= 0 || r.h <= 0) return;
    if (filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        // The left edge stays: 200 wide at 0.25 leaves 50. A texture is squeezed into that width,
        // not cropped.
        r.w *= f;
    }
    if (texture && !texture->rgba.empty()) {
        Affine m = ShapeSpace(ctx.localToPixel, r);
        m = Affine::Multiply(m, Affine::Scale(r.w / texture->w, r.h / texture->h));
        ctx.canvas->DrawImage(m, texture->rgba.data(), texture->w, texture->h, color.WithAlpha(a));
        return;
    }
    if (outlineWidth > 0) {
        // The outline is a larger shape beneath the fill, so a translucent fill lets it show
        // through.
        Rect o{r.x - outlineWidth, r.y - outlineWidth, r.w + 2 * outlineWidth, r.h + 2 * outlineWidth};
        Shape s = shape;
        if (s.kind == ShapeKind::RoundedRect) s.cornerRadius += outlineWidth;
        ctx.canvas->FillShape(ShapeSpace(ctx.localToPixel, o), {o.w, o.h}, s,
                              outlineColor.WithAlpha(outlineColor.a * ctx.alpha));
    }
    Shape s = shape;
    if (s.kind == ShapeKind::RoundedRect) s.cornerRadius = std::min(s.cornerRadius, std::min(r.w, r.h) / 2);
    ctx.canvas->FillShape(ShapeSpace(ctx.localToPixel, r), {r.w, r.h}, s, color.WithAlpha(a));
}

bool Image::HitTest(Vec2 p) const {
    Rect r = transform().LocalRect();
    if (!r.Contains(p)) return false;
    if (shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Ring) {
        Vec2 c = r.Center();
        // Scaled by the half sizes, so a non-square rect tests an ellipse. A ring's hole counts as
        // a hit.
        float dx = (p.x - c.x) / (r.w / 2), dy = (p.y - c.y) / (r.h / 2);
        return dx * dx + dy * dy <= 1.0f;
    }
    if (shape.kind == ShapeKind::Hexagon) {
        // Interlocking hexagons overlap in their rectangles' corners: only the shape itself counts.
        Vec2 c = r.Center();
        // Both run from 0 at the centre to 1 at the edge. With across 0.8 and along 0.5 the limit
        // is 0.75, a miss.
        float across = std::abs(p.x - c.x) / (r.w / 2), along = std::abs(p.y - c.y) / (r.h / 2);
        if (shape.pointyTop) std::swap(across, along);
        // Flat top: full width at mid height, half width at the top and bottom edges.
        return across <= 1.0f - along / 2;
    }
    return true;
}
