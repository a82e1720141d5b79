// Layout of a screen object inside its parent: anchors, pivot, anchored position, size delta,
// scale and rotation. World space is the 1080 x 1920 reference canvas, y up, origin bottom-left.
#pragma once
#include <array>

#include "engine/Math.h"
#include "engine/PixelCanvas.h"

class GameObject;

class RectTransform {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees, counter-clockwise about the screen axis

    RectTransform() = default;
    RectTransform(const RectTransform&) = delete;
    // Copies the layout; the owner stays.
    RectTransform& operator=(const RectTransform& o) {
        anchorMin = o.anchorMin, anchorMax = o.anchorMax, pivot = o.pivot;
        anchoredPosition = o.anchoredPosition, sizeDelta = o.sizeDelta;
        localScale = o.localScale, localRotation = o.localRotation;
        return *this;
    }
    GameObject* gameObject() const { return owner_; }

    // Stretches over the whole parent.
    void Stretch();
    // Anchors at one point of the parent, e.g. (0.5, 1) top centre.
    void Anchor(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    // The rectangle in local space (origin at the pivot).
    Rect LocalRect() const;
    Vec2 Size() const;
    // Position of the pivot in the parent's local space.
    Vec2 LocalPosition() const;
    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    // Pivot position in world space; setting it moves the anchored position.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    Vec3 LossyScale() const;
    // bottom-left, top-left, top-right, bottom-right
    std::array<Vec2, 4> WorldCorners() const;
    bool ContainsWorldPoint(Vec2 world) const;

    // A screen point (pixels, origin bottom-left) to this rectangle's local space.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Rect ParentRect() const;
};
