// The tree flattened in draw order: every visible graphic with its transform to pixels, group
// alpha, clip and sorting order (Canvas overrides lift subtrees). Drawing walks it forwards,
// pointer raycasts backwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Graphic.h"
#include "engine/PixelCanvas.h"

struct DrawItem {
    Graphic* graphic;
    Affine localToPixel;
    float alpha;
    IRect clip;
    bool clipped;
    int sortingOrder;
    int sequence;
    bool raycastable;  // target flag, group blocksRaycasts, inside the clip
};

class DrawList {
  public:
    // Builds the list for the current tree and screen mapping.
    void Build();
    const std::vector<DrawItem>& Items() const { return items_; }
    // Items [first, last) only, when given: a layer of the picture.
    void Render(PixelCanvas& canvas, size_t first = 0, size_t last = SIZE_MAX) const;
    // A hash of everything the list would draw: equal signatures draw equal pictures.
    uint64_t Signature() const;
    // One item's look and place, hashed: equal keys draw equal pixels inside equal bounds.
    static uint64_t Key(const DrawItem& item);
    // The window pixels an item may touch (its rectangle, outline or text overhang, soft edges).
    static IRect Bounds(const DrawItem& item);
    // Draws only what falls inside `area` (everything else on the canvas stays as it is).
    void RenderArea(PixelCanvas& canvas, IRect area, size_t first = 0, size_t last = SIZE_MAX) const;
    // The top-most raycastable graphic under a window pixel (origin top-left), or null.
    Graphic* Raycast(Vec2 windowPixel) const;

  private:
    std::vector<DrawItem> items_;
};
