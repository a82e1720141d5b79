/*
 * Works out where a rectangle lies from its anchors, pivot, offset and size, and converts points
 * between its own space, its parent's and the world. Size and position start from the parent's
 * rectangle, which is found the same way up to the root, where the canvas takes over. Nothing is
 * cached, so a changed field shows in the next call, and each call walks up the ancestors again.
 */
#include "engine/RectTransform.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Anchor(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

// A root's parent rectangle starts at (0, 0), so its parent space is world space. For others
// LocalRect calls Size, which comes back here one level up.
Rect RectTransform::ParentRect() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    if (!p) return {0, 0, Engine::kCanvasWidth, Engine::kCanvasHeight};
    return p->transform().LocalRect();
}

// With both anchors equal the size is sizeDelta alone. With anchors 0 and 1 in a parent 1000 wide,
// a sizeDelta of -40 gives 960.
Vec2 RectTransform::Size() const {
    Rect pr = ParentRect();
    return {(anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// A parent 400 wide with pivot 0.5 starts at x = -200. Anchors 0 and 1 then span -200 to 200, and
// a pivot of 1 puts this one at 200 plus the anchored position.
Vec2 RectTransform::LocalPosition() const {
    Rect pr = ParentRect();
    Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    return amin + Vec2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y} + anchoredPosition;
}

Affine RectTransform::LocalToParent() const {
    Vec2 p = LocalPosition();
    Affine m = Affine::Multiply(Affine::Rotate(localRotation * Mathf::Pi / 180.f),
                                Affine::Scale(localScale.x, localScale.y));
    // The translation is set after the product, so the object's own rotation and scale turn about
    // its pivot and do not move it.
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

Affine RectTransform::LocalToWorld() const {
    Affine m = LocalToParent();
    // Each ancestor's matrix goes on the left, nearest first, so a point passes through its own
    // transform before those above it.
    for (GameObject* p = owner_ ? owner_->parent() : nullptr; p; p = p->parent())
        m = Affine::Multiply(p->transform().LocalToParent(), m);
    return m;
}

Vec2 RectTransform::WorldPosition() const {
    return LocalToWorld().Apply({0, 0});
}

void RectTransform::SetWorldPosition(Vec2 world) {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    Vec2 inParent = p ? p->transform().WorldToLocal().Apply(world) : world;
    // The position moves one for one with anchoredPosition, so adding the difference is enough: at
    // 30 and wanted at 50, it adds 20. Anchors and size stay as they are.
    anchoredPosition += inParent - LocalPosition();
}

// Multiplies the scales component by component up the ancestors; rotations play no part.
Vec3 RectTransform::LossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = owner_ ? owner_->parent() : nullptr; p; p = p->parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
        s.z *= p->transform().localScale.z;
    }
    return s;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    Affine m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x + r.w, r.y})};
}

// Testing in local space keeps the check a plain rectangle test even when the object is rotated.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    return LocalRect().Contains(WorldToLocal().Apply(world));
}

// `local` is written even when the result is false, so callers must check the return value before
// using it.
bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Affine inv = WorldToLocal();
    local = inv.Apply(Engine::Instance().ScreenToWorld(screen));
    return std::isfinite(local.x) && std::isfinite(local.y);
}
