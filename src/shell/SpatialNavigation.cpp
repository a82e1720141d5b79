#include "shell/SpatialNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SpatialNavigation {
namespace {
// A rectangle seen along the arrow: `a` grows the way the arrow points, `c` across it.
struct Span {
    float a0, a1, c0, c1;
    float ac() const { return (a0 + a1) / 2; }
    float cc() const { return (c0 + c1) / 2; }
};

Span Along(const Rect& r, Direction d) {
    switch (d) {
        case Direction::Right:
            return {r.x, r.x + r.w, r.y, r.y + r.h};
        case Direction::Left:
            return {-(r.x + r.w), -r.x, r.y, r.y + r.h};
        case Direction::Up:
            return {r.y, r.y + r.h, r.x, r.x + r.w};
        case Direction::Down:
        default:
            return {-(r.y + r.h), -r.y, r.x, r.x + r.w};
    }
}

float CrossGap(const Span& a, const Span& b) {
    return std::max(0.f, std::max(b.c0 - a.c1, a.c0 - b.c1));
}

constexpr float kEpsilon = 0.5f;
}  // namespace

int Pick(const Rect& from, Direction d, const std::vector<Rect>& candidates, bool wrap) {
    const Span f = Along(from, d);
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i] == from) continue;
        const Span c = Along(candidates[i], d);
        // Further that way: its middle and its far edge both beyond ours.
        if (c.ac() <= f.ac() + kEpsilon || c.a1 <= f.a1 + kEpsilon) continue;
        const float gap = std::max(0.f, c.a0 - f.a1);
        const float score = gap + 2 * CrossGap(f, c) + 0.2f * std::fabs(c.cc() - f.cc());
        if (score < bestScore) bestScore = score, best = int(i);
    }
    if (best >= 0 || !wrap) return best;
    // Round to the far side: the one furthest back, in line with the focus if possible.
    float back = std::numeric_limits<float>::infinity();
    for (const Rect& r : candidates)
        if (!(r == from)) back = std::min(back, Along(r, d).a0);
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i] == from) continue;
        const Span c = Along(candidates[i], d);
        const float score = 3 * (c.a0 - back) + CrossGap(f, c) + 0.2f * std::fabs(c.cc() - f.cc());
        if (score < bestScore) bestScore = score, best = int(i);
    }
    return best;
}

std::vector<int> ReadingOrder(const std::vector<Rect>& candidates) {
    std::vector<int> order(candidates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    auto top = [&](int i) { return candidates[size_t(i)].y + candidates[size_t(i)].h; };
    auto mid = [&](int i) { return candidates[size_t(i)].Center(); };
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return top(i) > top(j); });
    // A row is what starts above the bottom of its first rectangle; each row reads from the left.
    for (size_t start = 0; start < order.size();) {
        const Rect& first = candidates[size_t(order[start])];
        size_t end = start + 1;
        while (end < order.size() && mid(order[end]).y >= first.y) ++end;
        std::stable_sort(order.begin() + long(start), order.begin() + long(end),
                         [&](int i, int j) { return mid(i).x < mid(j).x; });
        start = end;
    }
    return order;
}
}  // namespace SpatialNavigation
