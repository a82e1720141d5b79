// A procedural sprite (rectangle, rounded rectangle, circle, ring, hexagon, ...) drawn
// anti-aliased in its rectangle, optionally filled only in part (progress bars).
#pragma once
#include <memory>
#include <vector>

#include "engine/Graphic.h"

struct Texture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

class Image : public Graphic {
    COMPONENT(Image)
  public:
    Shape shape;
    std::shared_ptr<const Texture> texture;  // optional; drawn instead of the shape
    float fillAmount = 1;                    // horizontal fill from the left, 0..1
    bool filled = false;
    // Optional soft outline drawn around the shape.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    void SetShape(ShapeKind kind, float cornerRadius = 0) {
        shape.kind = kind;
        shape.cornerRadius = cornerRadius;
    }
    void Draw(const DrawContext& ctx) override;
    uint64_t VisualHash() const override;
    bool HitTest(Vec2 localPoint) const override;
};
