#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "support/EngineFixture.h"

namespace {
using ImageHit = EngineTest;

// Points in the image's own units, the origin at its centre (pivot).
TEST_F(ImageHit, HexagonsCountOnlyTheShapeNotTheCornersOfTheirRectangle) {
    GameObject* go = GameObject::Create("Hex", nullptr);
    go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* image = go->AddComponent<Image>();
    image->SetShape(ShapeKind::Hexagon);
    struct Case {
        bool pointyTop;
        Vec2 p;
        bool hit;
    };
    const Case cases[] = {
        // Flat top: corners at (+-100, 0), edges from x = -50 to 50 at y = +-50.
        {false, {0, 0}, true},
        {false, {99, 0}, true},
        {false, {45, 49}, true},
        {false, {60, 45}, false},
        {false, {-90, -30}, false},
        {false, {-70, -25}, true},
        // Pointy top: corners at (0, +-50), sides at x = +-100 from y = -25 to 25.
        {true, {0, 49}, true},
        {true, {99, 20}, true},
        {true, {90, 40}, false},
        {true, {-30, -40}, true},
        {true, {-80, -40}, false},
    };
    for (const Case& k : cases) {
        image->shape.pointyTop = k.pointyTop;
        EXPECT_EQ(image->HitTest(k.p), k.hit) << (k.pointyTop ? "pointy " : "flat ") << k.p.x << "," << k.p.y;
    }
    // Outside the rectangle is never a hit; other shapes keep their rectangle.
    image->shape.pointyTop = false;
    EXPECT_FALSE(image->HitTest({0, 60}));
    image->SetShape(ShapeKind::Rect);
    EXPECT_TRUE(image->HitTest({95, 45}));
}
}  // namespace
