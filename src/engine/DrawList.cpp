/*
 * Flattens the object tree into a sorted list of items, then draws, hashes and hit-tests from that
 * list. Build walks the tree with its own stack and hands transform, alpha, clip and sorting order
 * from parent to child. Key and Bounds tell how an item looks and where it may reach, so a caller
 * can repaint only what changed, through RenderArea. Items hold plain Graphic pointers, so a list
 * must not be used after one of its graphics is destroyed.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/Text.h"

namespace {
// Sizes stop at zero, so rectangles that do not meet give an empty one, which callers detect by w
// <= 0 or h <= 0.
IRect Intersect(IRect a, IRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
// Rounds outwards to whole pixels: edges at 10.2 and 20.1 give x 10 and width 11. A rotated
// rectangle yields its upright bounding box.
IRect PixelBounds(const RectTransform& t, const Affine& worldToPixel) {
    auto c = t.WorldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : c) {
        Vec2 q = worldToPixel.Apply(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
    return {ix0, iy0, int(std::ceil(x1)) - ix0, int(std::ceil(y1)) - iy0};
}
struct WalkState {
    Affine toPixel;
    float alpha;
    IRect clip;
    bool clipped;
    int order;
    bool blocks;
};
}  // namespace

void DrawList::Build() {
    items_.clear();
    Engine& e = Engine::Instance();
    Affine w2p = e.WorldToPixel();
    int seq = 0;
    IRect screen{0, 0, e.ScreenWidth(), e.ScreenHeight()};
    std::vector<std::pair<GameObject*, WalkState>> stack;
    const auto& roots = e.roots();
    // Pushed in reverse so that the first root is popped first; children are pushed the same way,
    // which makes seq follow tree order, parent before child.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->activeSelf()) stack.push_back({it->get(), WalkState{w2p, 1, screen, false, 0, true}});
    while (!stack.empty()) {
        auto [go, st] = stack.back();
        stack.pop_back();
        WalkState s = st;
        s.toPixel = Affine::Multiply(st.toPixel, go->transform().LocalToParent());
        if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
            s.alpha *= cg->alpha;
            s.blocks = s.blocks && cg->blocksRaycasts;
        }
        // A canvas on a root always sets the order, a nested one only with overrideSorting;
        // descendants inherit it until another canvas changes it.
        if (auto* cv = go->GetComponent<Canvas>();
            cv && cv->enabled() && (cv->overrideSorting || !go->parent()))
            s.order = cv->sortingOrder;
        Vec3 sc = go->transform().localScale;
        // A zero scale flattens the whole subtree, and its transform would have no inverse for
        // Raycast to use.
        if (sc.x == 0 || sc.y == 0) continue;
        for (auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || !g->IsAlive()) continue;
            items_.push_back(
                {g, s.toPixel, s.alpha, s.clip, s.clipped, s.order, seq++, g->raycastTarget && s.blocks});
        }
        // The mask narrows the clip for children only; graphics on the masking object itself were
        // added above with the inherited clip.
        WalkState childState = s;
        if (auto* m = go->GetComponent<RectMask>(); m && m->enabled()) {
            // World corners go through w2p, not s.toPixel, which maps from local coordinates and
            // would apply the object's transform twice.
            childState.clip = Intersect(s.clip, PixelBounds(go->transform(), w2p));
            childState.clipped = true;
        }
        const auto& ch = go->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if ((*it)->activeSelf() && !(*it)->IsDestroyPending()) stack.push_back({it->get(), childState});
    }
    // Sorting order outranks tree order: a subtree lifted to 5 lands after everything at 0, and
    // sequence settles ties.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
}

void DrawList::Render(PixelCanvas& canvas, size_t first, size_t last) const {
    last = std::min(last, items_.size());
    for (size_t i = first; i < last; ++i) {
        const DrawItem& it = items_[i];
        if (it.clip.w <= 0 || it.clip.h <= 0) continue;
        canvas.PushClip(it.clip);
        const Affine& m = it.localToPixel;
        // Pixels per local unit, from the area scale: 2 by 2 gives 2, and 1 by 4 also gives 2. The
        // y flip makes the determinant negative, hence fabs.
        float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        it.graphic->Draw(DrawContext{&canvas, m, it.alpha, ppu});
        canvas.PopClip();
    }
}

// The graphic's address is part of the key, so the same object must stay in place for a match;
// VisualHash has to cover whatever else changes its look.
uint64_t DrawList::Key(const DrawItem& it) {
    uint64_t h = HashMix(0x9E3779B97F4A7C15ull, reinterpret_cast<uintptr_t>(it.graphic));
    const Affine& m = it.localToPixel;
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, it.alpha}) h = HashFloat(h, f);
    // The cast to uint32_t comes first, or a negative x would sign-extend over the half that holds
    // y.
    h = HashMix(h, uint64_t(uint32_t(it.clip.x)) | uint64_t(uint32_t(it.clip.y)) << 32);
    h = HashMix(h, uint64_t(uint32_t(it.clip.w)) | uint64_t(uint32_t(it.clip.h)) << 32);
    h = HashMix(h, uint64_t(uint32_t(it.sortingOrder)) | uint64_t(it.clipped) << 32);
    return HashMix(h, it.graphic->VisualHash());
}

uint64_t DrawList::Signature() const {
    uint64_t h = HashMix(0x9E3779B97F4A7C15ull, items_.size());
    for (const DrawItem& it : items_) h = HashMix(h, Key(it));
    return h;
}

IRect DrawList::Bounds(const DrawItem& it) {
    Rect r = it.graphic->transform().LocalRect();
    // Outlines and glyphs may reach past the rectangle: a generous margin in local units.
    float margin = 0;
    if (auto* img = dynamic_cast<const Image*>(it.graphic)) margin = img->outlineWidth;
    // Font size 20 with a shadow offset of 3 gives a margin of 40 local units on each side.
    if (auto* text = dynamic_cast<const Text*>(it.graphic))
        margin = std::max(text->fontSize,
                          std::max(std::fabs(text->shadowOffset.x), std::fabs(text->shadowOffset.y))) *
                 2;
    Vec2 corners[4] = {{r.x - margin, r.y - margin},
                       {r.x + r.w + margin, r.y - margin},
                       {r.x - margin, r.y + r.h + margin},
                       {r.x + r.w + margin, r.y + r.h + margin}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
        Vec2 q = it.localToPixel.Apply(c);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // If all corners are NaN, min and max keep the starting values, x0 stays above x1 and the
    // bounds come out empty.
    if (!(x0 <= x1 && y0 <= y1)) return {};
    // Limited before the conversion, because turning a float outside the int range into an int is
    // undefined.
    x0 = std::max(x0, -1e6f), y0 = std::max(y0, -1e6f), x1 = std::min(x1, 1e6f), y1 = std::min(y1, 1e6f);
    // Two spare pixels on each side: edges at 10.2 and 20.1 give x 8 and width 15.
    IRect b{int(std::floor(x0)) - 2, int(std::floor(y0)) - 2, 0, 0};
    b.w = int(std::ceil(x1)) + 2 - b.x;
    b.h = int(std::ceil(y1)) + 2 - b.y;
    return Intersect(b, it.clip);
}

void DrawList::RenderArea(PixelCanvas& canvas, IRect area, size_t first, size_t last) const {
    canvas.PushClip(area);
    last = std::min(last, items_.size());
    for (size_t i = first; i < last; ++i) {
        const DrawItem& it = items_[i];
        if (it.clip.w <= 0 || it.clip.h <= 0) continue;
        // Items that miss the area are skipped, so Bounds must never be smaller than what Draw
        // touches, or pieces would be lost in a partial repaint.
        IRect b = Intersect(Bounds(it), area);
        if (b.w <= 0 || b.h <= 0) continue;
        canvas.PushClip(it.clip);
        const Affine& m = it.localToPixel;
        float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        it.graphic->Draw(DrawContext{&canvas, m, it.alpha, ppu});
        canvas.PopClip();
    }
    canvas.PopClip();
}

Graphic* DrawList::Raycast(Vec2 px) const {
    // The item drawn last lies on top, so it is asked first. Items that are not raycastable let
    // the pointer through to those below.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->raycastable) continue;
        if (px.x < it->clip.x || px.y < it->clip.y || px.x >= it->clip.x + it->clip.w ||
            px.y >= it->clip.y + it->clip.h)
            continue;
        Vec2 local = it->localToPixel.Inverse().Apply(px);
        if (it->graphic->HitTest(local)) return it->graphic;
    }
    return nullptr;
}
