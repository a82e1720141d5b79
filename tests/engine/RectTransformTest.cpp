// Layout: anchors, pivots, world corners, scale and rotation, screen points, the letterbox.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
using Layout = EngineTest;

TEST_F(Layout, AnchorsPivotAndWorldCorners) {
    GameObject* root = GameObject::Create("root");
    root->transform().Stretch();
    GameObject* box = GameObject::Create("box", root);
    auto& t = box->transform();
    t.Anchor({1, 1}, {-10, -20}, {100, 50});  // top-right corner, pivot top-right
    auto c = t.WorldCorners();
    EXPECT_FLOAT_EQ(c[2].x, 1070);
    EXPECT_FLOAT_EQ(c[2].y, 1900);
    EXPECT_FLOAT_EQ(c[0].x, 970);
    EXPECT_FLOAT_EQ(c[0].y, 1850);

    GameObject* strip = GameObject::Create("strip", root);
    strip->transform().anchorMin = {0, 0};
    strip->transform().anchorMax = {1, 0};
    strip->transform().pivot = {0.5f, 0};
    strip->transform().sizeDelta = {-100, 200};
    EXPECT_EQ(strip->transform().Size(), (Vec2{980, 200}));
    EXPECT_EQ(strip->transform().WorldPosition(), (Vec2{540, 0}));
}

TEST_F(Layout, ScaleRotationAndScreenPointConversion) {
    GameObject* go = GameObject::Create("go");
    go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {200, 100});
    go->transform().localScale = {2, 2, 1};
    go->transform().localRotation = 90;
    auto c = go->transform().WorldCorners();
    // Rotated a quarter turn: the 400-wide side now runs vertically.
    EXPECT_NEAR(c[0].x, 640, 1e-3);
    EXPECT_NEAR(c[0].y, 760, 1e-3);
    // The window is 540 x 960: half scale. The centre pixel maps to the local origin.
    Vec2 local;
    ASSERT_TRUE(go->transform().ScreenPointToLocalPoint({270, 480}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    ASSERT_TRUE(go->transform().ScreenPointToLocalPoint({270, 480 + 50}, local));  // 100 world units up
    EXPECT_NEAR(local.x, 50, 1e-3) << "up on screen is +x locally after a quarter turn";
}

TEST_F(Layout, LetterboxKeepsCanvasAspect) {
    Engine& e = Engine::Instance();
    e.SetScreenSize(1000, 960);  // wider than tall: bars left and right
    Vec2 p = e.WorldToPixel().Apply({0, 1920});
    EXPECT_NEAR(p.x, (1000 - 540) / 2.f, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    Vec2 w = e.PixelToWorld({500, 480});
    EXPECT_NEAR(w.x, 540, 1e-3);
    EXPECT_NEAR(w.y, 960, 1e-3);
}
}  // namespace
