/*
 * Measures the active children, picks a gap that fits them in the holder and places them from left
 * to right around its centre.
 */
#include "boosters/BoosterHolderLayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

void BoosterHolderLayout::Apply() {
    std::vector<GameObject*> items;
    for (const auto& child : gameObject()->children())
        if (child->activeSelf() && !child->IsDestroyPending()) items.push_back(child.get());
    if (items.empty()) return;
    float width = 0;
    for (GameObject* item : items) width += item->transform().Size().x;
    const float available = transform().Size().x;
    float gap = spacing;
    if (items.size() > 1 && width + gap * float(items.size() - 1) > available)
        gap = (available - width) / float(items.size() - 1);
    float x = -(width + gap * float(items.size() - 1)) / 2;
    for (GameObject* item : items) {
        RectTransform& t = item->transform();
        const float w = t.Size().x;
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.anchoredPosition = {x + w * t.pivot.x, 0};
        x += w + gap;
    }
}
