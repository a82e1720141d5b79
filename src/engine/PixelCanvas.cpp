/*
 * Software rasteriser that draws shapes, coverage masks and RGBA images into an 8-bit
 * straight-alpha RGBA buffer and can write it out as a PNG. A draw call either draws at once under
 * the current clip or, while recording, is stored with that clip and replayed in order by
 * EndRecording, in several bands of rows when there is much to do. Shapes become distance fields
 * that Raster samples block by block; masks and images are mapped back through the inverse
 * transform and filtered bilinearly. Nearly all pixels end in Blend or FillSpan, which must round
 * alike so that a pixel does not depend on the path that wrote it. Pointers given to recorded
 * calls are read again at EndRecording, so their data has to outlive the recording.
 */
#include "engine/PixelCanvas.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/Crc32.h"
#include "engine/StbImageWrite.h"
#include "engine/TileWorkers.h"

Affine Affine::Inverse() const {
    // Points map as x' = a*x + c*y + tx and y' = b*x + d*y + ty, so (a, b) and (c, d) are the
    // images of the two unit axes.
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-20f || !std::isfinite(det)) {
        // A flat map has no inverse; send every point far away so nothing hits or draws.
        float far = std::numeric_limits<float>::infinity();
        // The zero linear part makes the infinite offset the result for every finite input point.
        return {0, 0, 0, 0, far, far};
    }
    float k = 1 / det;
    Affine r{d * k, -b * k, -c * k, a * k, 0, 0};
    // The inverse has to undo the shift too: its offset is the old one sent through the inverted
    // linear part and negated, so r.a to r.d must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Applies i first and then o, so the order of the arguments matters: Multiply(toPixel,
// unitToLocal) goes from unit space to pixels.
Affine Affine::Multiply(const Affine& o, const Affine& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

// A quarter turn sends (1, 0) to (0, 1) and (0, 1) to (-1, 0).
Affine Affine::Rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

namespace {
// Channels are ints so that products with weights up to 255 * 255 need no casts.
struct Rgb8 {
    int r, g, b;
};

// Clamps first, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and anything above 1
// becomes 255.
uint8_t ToByte(float v) {
    return uint8_t(Mathf::Clamp01(v) * 255.f + 0.5f);
}
Rgb8 ToRgb8(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
}
// Exact rounding of x / 255 for 0 <= x <= 255 * 255 * 2.
inline int Div255(int x) {
    // Adding x / 256 back in corrects for shifting by 256 instead of dividing by 255: for x =
    // 32640 (128 * 255), 32768 + 128 = 32896, and 32896 >> 8 is 128.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Source over an opaque pixel, two channels per 32-bit lane: each 16-bit field holds
// s * a + d * (255 - a) <= 255 * 255, so nothing carries across fields.
struct OverOpaque {
    // The source products are worked out once per span; ia is the weight left to the destination.
    uint32_t srcRB, srcAG, ia;
    OverOpaque(Rgb8 s, int a) : ia(uint32_t(255 - a)) {
        // The fourth byte is 255 so that the alpha field comes to 255 * a + 255 * (255 - a), which
        // divides back to exactly 255.
        uint8_t bytes[4] = {uint8_t(s.r), uint8_t(s.g), uint8_t(s.b), 255};
        uint32_t sp;
        std::memcpy(&sp, bytes, 4);
        srcRB = (sp & 0x00FF00FFu) * uint32_t(a);
        srcAG = ((sp >> 8) & 0x00FF00FFu) * uint32_t(a);
    }
    // Div255 on both fields at once. The largest field, 65025 + 128 + 254 = 65407, still fits in
    // 16 bits; the mask on the shifted copy keeps the upper field's low bits out of the lower one.
    static uint32_t Div255x2(uint32_t x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    }
    // Valid only where the destination alpha is 255, because the weights a and 255 - a ignore any
    // other alpha; callers test p[3] first.
    void Apply(uint8_t* p) const {
        uint32_t d;
        std::memcpy(&d, p, 4);
        uint32_t rb = Div255x2((d & 0x00FF00FFu) * ia + srcRB),
                 ag = Div255x2(((d >> 8) & 0x00FF00FFu) * ia + srcAG);
        d = rb | (ag << 8);
        std::memcpy(p, &d, 4);
    }
};

// Straight-alpha "source over": a is the source's alpha after coverage, 0..255.
inline void Blend(uint8_t* p, Rgb8 s, int a) {
    // Full coverage simply replaces the pixel, whatever alpha it had.
    if (a <= 0) return;
    if (a >= 255) {
        p[0] = uint8_t(s.r), p[1] = uint8_t(s.g), p[2] = uint8_t(s.b), p[3] = 255;
        return;
    }
    int da = p[3], ia = 255 - a;
    // An opaque destination stays opaque, so p[3] needs no write and the weights add up to 255
    // without a division by the result's alpha.
    if (da == 255) {
        p[0] = uint8_t(Div255(s.r * a + p[0] * ia));
        p[1] = uint8_t(Div255(s.g * a + p[1] * ia));
        p[2] = uint8_t(Div255(s.b * a + p[2] * ia));
        return;
    }
    // Colours are averaged by how much each layer contributes to the final alpha. With a = 128
    // over alpha 128, ws = 32640 and wd = 128 * 127 = 16256, so wo = 48896 and the new alpha is
    // 192. Over a fully transparent pixel wd is 0 and the source colour comes through unchanged.
    int wd = da * ia, ws = a * 255, wo = ws + wd;  // weights scaled by 255
    if (wo <= 0) return;
    p[0] = uint8_t((s.r * ws + p[0] * wd + wo / 2) / wo);
    p[1] = uint8_t((s.g * ws + p[1] * wd + wo / 2) / wo);
    p[2] = uint8_t((s.b * ws + p[2] * wd + wo / 2) / wo);
    p[3] = uint8_t(Div255(wo));
}

// Fills columns [x0, x1) of one canvas row; row points at column 0, and the caller has already
// clipped the range. Gives the same bytes as calling Blend on each pixel.
void FillSpan(uint8_t* row, int x0, int x1, Rgb8 s, int a) {
    if (a <= 0 || x1 <= x0) return;
    uint8_t* p = row + 4 * x0;
    int n = x1 - x0;
    if (a >= 255) {
        uint32_t v;
        uint8_t bytes[4] = {uint8_t(s.r), uint8_t(s.g), uint8_t(s.b), 255};
        std::memcpy(&v, bytes, 4);
        int i = 0;
#if defined(__wasm_simd128__)
        const v128_t four = wasm_i32x4_splat(int(v));
        for (; i + 4 <= n; i += 4) wasm_v128_store(p + 4 * i, four);
#endif
        // Takes what the four-wide loop left over, or the whole span where that loop is not built.
        for (; i < n; ++i) std::memcpy(p + 4 * i, &v, 4);
        return;
    }
    OverOpaque over(s, a);
    int i = 0;
#if defined(__SSE2__)
    // Four opaque pixels at a time in 16-bit lanes: the same sums as OverOpaque (d * (255 - a) +
    // s * a, rounded / 255), and an opaque alpha stays 255.
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
    // The same for all lanes, alpha included, since the source's alpha lane holds 255 * a.
    const __m128i ia = _mm_set1_epi16(short(255 - a));
    // The rounding 128 is folded in here. Sums such as 255 * 255 + 128 = 65153 exceed a signed
    // short but keep their 16-bit pattern, and the lanes below are shifted as unsigned.
    const __m128i src = _mm_setr_epi16(short(s.r * a + 128), short(s.g * a + 128), short(s.b * a + 128),
                                       short(255 * a + 128), short(s.r * a + 128), short(s.g * a + 128),
                                       short(s.b * a + 128), short(255 * a + 128));
    // Keeps the low 16 bits of each product, which is the whole product because v * ia is at most
    // 65025.
    auto lanes = [&](__m128i v) {
        v = _mm_add_epi16(_mm_mullo_epi16(v, ia), src);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 4 <= n; i += 4, p += 16) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The fast sums hold only when all four pixels are opaque; one translucent pixel sends the
        // group through Blend, which weighs by destination alpha.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) != 0xFFFF) {
            for (int k = 0; k < 4; ++k) Blend(p + 4 * k, s, a);
            continue;
        }
        // Bytes are widened to 16-bit lanes, blended and packed again; results are at most 255, so
        // the packing never saturates.
        d = _mm_packus_epi16(lanes(_mm_unpacklo_epi8(d, zero)), lanes(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), d);
    }
#endif
    // Handles the last one to three pixels after the four-wide loop, or the full span without it.
    for (; i < n; ++i, p += 4) {
        if (p[3] == 255)
            over.Apply(p);
        else
            Blend(p, s, a);
    }
}

// Rectangles that do not meet give a width or height of 0, never a negative one: x ranges [0, 10)
// and [20, 25) give x = 20, w = 0. Callers can therefore test for w <= 0 or h <= 0.
IRect Intersect(IRect a, IRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Checked before any bounds are taken, because turning an infinite or NaN float into an int is
// undefined.
bool Finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Pixels touched by the local rectangle [0,w]x[0,h] under m, one pixel wider for the soft edge.
IRect PixelBounds(const Affine& m, float w, float h, IRect clip) {
    // All four corners are needed, since under a turn or shear any of them may be the extreme one.
    Vec2 p[4] = {m.Apply({0, 0}), m.Apply({w, 0}), m.Apply({0, h}), m.Apply({w, h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // A span from 2.3 to 5.6 gives lo = 1 and hi = 7, so columns 1 to 6 are kept.
    auto lo = [](float v) { return int(std::max(-1e8f, std::floor(v) - 1)); };
    auto hi = [](float v) { return int(std::min(1e8f, std::ceil(v) + 1)); };
    return Intersect({lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)}, clip);
}

// Largest stretch of the linear part of m.
float MaxScale(const Affine& m) {
    // The larger singular value: t is the sum of both squared stretches and det their product. For
    // scales 3 and 2, t = 13 and det = 6, the inner root is sqrt(169 - 144) = 5, and sqrt((13 + 5)
    // / 2) = 3. The max with 0 absorbs rounding when both stretches are equal.
    float t = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
    return std::sqrt((t + std::sqrt(std::max(0.f, t * t - 4 * det * det))) / 2);
}

// Verdict on a whole block of pixels: Out means no pixel centre gets coverage, In means each gets
// full coverage. Edge promises nothing and only asks for a closer look, so a field in doubt must
// answer Edge.
enum class Cls { Out, Edge, In };

// Pixels per local unit when m's inverse (pixel -> local) stretches every direction alike, else 0.
float UniformPixelsPerUnit(const Affine& inv) {
    // The rows of the inverse are the gradients of local x and local y over the screen; equal
    // lengths and a zero dot product mean a turn, flip or even scale.
    float r0 = inv.a * inv.a + inv.c * inv.c, r1 = inv.b * inv.b + inv.d * inv.d,
          dot = inv.a * inv.b + inv.c * inv.d;
    // Relative to the map's own size, so the test works the same for tiny and huge scales.
    float tol = 1e-4f * (r0 + r1);
    // An inverse of 0.5 local units per pixel has r0 = 0.25 and gives 2 pixels per unit.
    return std::fabs(r0 - r1) <= tol && std::fabs(dot) <= tol ? 1 / std::sqrt(r0) : 0;
}

// Rounded box in local space; distances become pixels through the inverse map's gradient.
struct BoxField {
    Affine inv;
    // (cx, cy) is the centre, (bx, by) the half sizes and r the corner radius, all in local units.
    // sigma is the furthest a one-pixel step can move in local space; perX and perY turn distances
    // from the sides across x and across y into pixels.
    float cx, cy, bx, by, r, sigma, perX, perY, uniform;
    BoxField(const Affine& toPixel, Vec2 size, float radius)
        : inv(toPixel.Inverse()), cx(size.x / 2), cy(size.y / 2), bx(size.x / 2), by(size.y / 2), r(radius) {
        sigma = MaxScale(inv);
        perX = 1 / std::hypot(inv.a, inv.c);
        perY = 1 / std::hypot(inv.b, inv.d);
        uniform = UniformPixelsPerUnit(inv);
    }
    // Returns the signed local distance, negative inside, and stores the same distance in pixels
    // through pixelDist.
    float Local(float px, float py, float* pixelDist) const {
        float dx = inv.a * px + inv.c * py + inv.tx - cx, dy = inv.b * px + inv.d * py + inv.ty - cy;
        // Distances past the inner box whose corners are the centres of the corner arcs; mirroring
        // by fabs lets one quadrant stand for all four.
        float qx = std::fabs(dx) - (bx - r), qy = std::fabs(dy) - (by - r);
        // Beyond the inner box both ways the nearest outline is the corner arc, so the distance is
        // radial.
        if (qx > 0 && qy > 0) {
            float len = std::sqrt(qx * qx + qy * qy);
            if (uniform > 0) {
                *pixelDist = (len - r) * uniform;
                return len - r;
            }
            // Under an uneven scale or shear, the local distance is divided by the length of its
            // gradient in pixels, which is the local normal carried through the inverse map.
            float nx = std::copysign(qx / len, dx), ny = std::copysign(qy / len, dy);
            float gx = nx * inv.a + ny * inv.b, gy = nx * inv.c + ny * inv.d;
            *pixelDist = (len - r) / std::sqrt(gx * gx + gy * gy);
            return len - r;
        }
        // Nearest to a straight side. For a 20 x 10 box with r = 2, a point 9 right of the centre
        // has qx = 1 and qy = -3, so d = 1 - 2 = -1: one unit inside the right side.
        float d = std::max(qx, qy) - r;
        *pixelDist = d * (qx > qy ? perX : perY);
        return d;
    }
    Cls Classify(float px, float py, float halfDiag) const {
        float pd, d = Local(px, py, &pd);
        // (px, py) is the block's centre and halfDiag the pixels from it to the furthest pixel
        // centre. The distance changes by at most sigma per pixel, so this holds only if every
        // centre lies at least half a pixel inside.
        if (d + sigma * halfDiag <= -0.5f * sigma) return Cls::In;
        if (d - sigma * halfDiag >= 0.5f * sigma) return Cls::Out;
        return Cls::Edge;
    }
    float Coverage(float px, float py) const {
        float pd;
        Local(px, py, &pd);
        // A one-pixel ramp centred on the outline: half a pixel inside gives 1, on the outline
        // 0.5, half a pixel outside 0.
        return Mathf::Clamp01(0.5f - pd);
    }
};

// Ellipse through its unit-circle space: k = |q| - 1 is exact there, and first-order in pixels.
struct EllipseField {
    // Takes a pixel position into the space where the ellipse is the circle of radius 1 round the
    // origin.
    Affine toUnit;
    float sigma, uniform;  // uniform: pixels per unit when the ellipse is a circle on screen
    EllipseField(const Affine& toPixel, Vec2 center, Vec2 radii) {
        Affine unitToLocal{radii.x, 0, 0, radii.y, center.x, center.y};
        toUnit = Affine::Multiply(toPixel, unitToLocal).Inverse();
        sigma = MaxScale(toUnit);
        // Here one unit is the radius, so this is the circle's radius in pixels.
        uniform = UniformPixelsPerUnit(toUnit);
    }
    // Distance from the centre in unit space, 1 on the outline; the position itself goes to qx and
    // qy for the gradient in Coverage.
    float Length(float px, float py, float* qx, float* qy) const {
        *qx = toUnit.a * px + toUnit.c * py + toUnit.tx;
        *qy = toUnit.b * px + toUnit.d * py + toUnit.ty;
        return std::sqrt(*qx * *qx + *qy * *qy);
    }
    Cls Classify(float px, float py, float halfDiag) const {
        float qx, qy, k = Length(px, py, &qx, &qy);
        // The same bound as for the box, with k - 1 as the signed distance.
        if (k + sigma * halfDiag <= 1 - 0.5f * sigma) return Cls::In;
        if (k - sigma * halfDiag >= 1 + 0.5f * sigma) return Cls::Out;
        return Cls::Edge;
    }
    float Coverage(float px, float py) const {
        float qx, qy, k = Length(px, py, &qx, &qy);
        // With a radius of 10 pixels, k = 1.02 is 0.2 pixels outside and gives a coverage of 0.3.
        if (uniform > 0) return Mathf::Clamp01(0.5f - (k - 1) * uniform);
        // The centre has no direction of its own; any unit normal will do there, and a tiny k
        // keeps the division defined.
        if (k < 1e-6f) qx = 1, qy = 0, k = 1e-6f;
        float nx = qx / k, ny = qy / k;
        // The gradient of k in pixels; dividing k - 1 by its length gives the approximate pixel
        // distance for a stretched ellipse.
        float gx = nx * toUnit.a + ny * toUnit.b, gy = nx * toUnit.c + ny * toUnit.d;
        return Mathf::Clamp01(0.5f - (k - 1) / std::sqrt(gx * gx + gy * gy));
    }
};

// A rounded box less a smaller one inside it: an outline of even width.
struct FrameField {
    BoxField outer, inner;
    FrameField(const Affine& toPixel, Vec2 size, float radius, float width)
        : outer(toPixel, size, radius), inner(toPixel, size, radius) {
        // Half sizes and radius shrink by the same width, so the arcs keep their centres and the
        // band stays even round the corners. Once width reaches the radius, the inner corners are
        // square. The map-derived values stay valid, as both boxes share the transform.
        inner.bx -= width;
        inner.by -= width;
        inner.r = std::max(0.f, radius - width);
    }
    Cls Classify(float px, float py, float hd) const {
        Cls o = outer.Classify(px, py, hd), i = inner.Classify(px, py, hd);
        // Wholly inside the inner box is the hole, so it counts as outside the frame.
        if (o == Cls::Out || i == Cls::In) return Cls::Out;
        return o == Cls::In && i == Cls::Out ? Cls::In : Cls::Edge;
    }
    float Coverage(float px, float py) const {
        // A pixel keeps what the outer box covers, limited to what the inner box leaves free.
        return std::min(outer.Coverage(px, py), 1 - inner.Coverage(px, py));
    }
};

// One ellipse less another, combined as FrameField combines its boxes; inner has to lie within
// outer.
struct RingField {
    EllipseField outer, inner;
    Cls Classify(float px, float py, float hd) const {
        Cls o = outer.Classify(px, py, hd), i = inner.Classify(px, py, hd);
        if (o == Cls::Out || i == Cls::In) return Cls::Out;
        return o == Cls::In && i == Cls::Out ? Cls::In : Cls::Edge;
    }
    float Coverage(float px, float py) const {
        return std::min(outer.Coverage(px, py), 1 - inner.Coverage(px, py));
    }
};

// Any polygon, with its exact signed distance taken in pixel space. A convex one also keeps its
// edges' lines: the largest signed distance to them is exact inside and never more than the true
// distance outside, so it settles every pixel but those within half a pixel of the outline, and
// only those pay for the exact distance.
struct PolygonField {
    // Vertices in pixel coordinates, n of them in use; ten is what the star needs.
    std::array<Vec2, 10> v;
    int n = 0;
    bool convex = false;
    // Entry i belongs to the edge from the previous vertex to v[i] and is filled only when convex
    // is true.
    std::array<std::array<float, 3>, 10> lines;  // unit normal pointing out, and offset

    // Call after the last vertex is added, and only for a convex outline: the convexity is taken
    // on trust, not checked. Leaving early keeps convex false, and the exact distance is then used
    // everywhere.
    void FindLines() {
        float area = 0;
        // Twice the signed area; its sign tells which way the vertices run, and so which side of
        // an edge is outside.
        for (int i = 0, j = n - 1; i < n; j = i++) area += v[j].x * v[i].y - v[i].x * v[j].y;
        // Written as a negated comparison so that a NaN area also stops here.
        if (!(std::fabs(area) > 1e-6f)) return;
        const float turn = area > 0 ? 1.f : -1.f;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[i].x - v[j].x, ey = v[i].y - v[j].y, len = std::sqrt(ex * ex + ey * ey);
            if (!(len > 1e-6f)) return;
            float nx = turn * ey / len, ny = -turn * ex / len;
            // The offset makes the expression in LineDistance zero along the edge and positive
            // outside it.
            lines[size_t(i)] = {nx, ny, -(nx * v[i].x + ny * v[i].y)};
        }
        convex = true;
    }
    float LineDistance(float px, float py) const {
        float d = -1e30f;
        for (int i = 0; i < n; ++i)
            d = std::max(d, lines[size_t(i)][0] * px + lines[size_t(i)][1] * py + lines[size_t(i)][2]);
        return d;
    }
    // Exact signed distance for any outline, convex or not, at the cost of visiting each edge as a
    // segment.
    float Distance(float px, float py) const {
        float best = 1e30f, sign = 1;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = px - v[i].x, wy = py - v[i].y;
            // Clamping t keeps the nearest point on the edge itself rather than on its extension;
            // the floor on the divisor covers two equal vertices.
            float t = Mathf::Clamp01((wx * ex + wy * ey) / std::max(1e-12f, ex * ex + ey * ey));
            float bx = wx - ex * t, by = wy - ey * t;
            best = std::min(best, bx * bx + by * by);
            // Each edge that crosses the point's row on one side of it flips the sign, so an odd
            // count ends negative, meaning inside. Pairing >= with < makes a vertex exactly on the
            // row count for one of its two edges.
            bool c1 = (py >= v[i].y), c2 = (py < v[j].y), c3 = (ex * wy > ey * wx);  // crossing test
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    }
    Cls Classify(float px, float py, float hd) const {
        float d = convex ? LineDistance(px, py) : Distance(px, py);
        // The vertices are already in pixels, so no sigma is needed: hd reaches the furthest pixel
        // centre and 0.5 is half the soft edge.
        return d <= -(hd + 0.5f) ? Cls::In : d >= hd + 0.5f ? Cls::Out : Cls::Edge;
    }
    float Coverage(float px, float py) const {
        if (convex) {
            // Settles pixels clear of the outline. Outside a corner the line distance falls short
            // of the true one, so values between the limits go on to the exact distance.
            const float d = LineDistance(px, py);
            if (d <= -0.5f) return 1;
            if (d >= 0.5f) return 0;
        }
        return Mathf::Clamp01(0.5f - Distance(px, py));
    }
};

// Lays the outline out in the local rectangle [0,w] x [0,h] and stores it in pixels. Kinds without
// a case of their own become the star.
PolygonField MakePolygon(const Affine& m, Vec2 s, const Shape& shape) {
    PolygonField f;
    auto add = [&](float x, float y) { f.v[f.n++] = m.Apply({x, y}); };
    float w = s.x, h = s.y;
    switch (shape.kind) {
        case ShapeKind::Hexagon:
            // In an 8 x 8 box the points are (4,0), (8,2), (8,6), (4,8), (0,6) and (0,2); the
            // other branch swaps the roles of x and y.
            if (shape.pointyTop) {
                add(w / 2, 0), add(w, h / 4), add(w, h * 3 / 4), add(w / 2, h), add(0, h * 3 / 4),
                    add(0, h / 4);
            } else {
                add(0, h / 2), add(w / 4, 0), add(w * 3 / 4, 0), add(w, h / 2), add(w * 3 / 4, h),
                    add(w / 4, h);
            }
            break;
        case ShapeKind::Triangle:
            add(w / 2, 0), add(w, h), add(0, h);
            break;
        case ShapeKind::Diamond:
            add(w / 2, 0), add(w, h / 2), add(w / 2, h), add(0, h / 2);
            break;
        default: {
            // Regular pentagram, its bounding box stretched over the rectangle.
            const float inner = std::cos(0.4f * Mathf::Pi) / std::cos(0.2f * Mathf::Pi);
            // A star of radius 1 spans x from -0.951 to 0.951 and y from -1 to 0.809; these
            // extents map it onto the rectangle.
            const float halfW = std::sin(0.4f * Mathf::Pi), bottom = std::cos(0.2f * Mathf::Pi);
            for (int i = 0; i < 10; ++i) {
                // Starts at the tip and steps 36 degrees, even steps on outer points and odd ones
                // on inner. The first, (0, -1), lands on (w / 2, 0).
                float ang = -Mathf::Pi / 2 + i * Mathf::Pi / 5, r = i % 2 ? inner : 1;
                add((r * std::cos(ang) + halfW) / (2 * halfW) * w,
                    (r * std::sin(ang) + 1) / (1 + bottom) * h);
            }
        }
    }
    // The star is left out because it is not convex: the largest line distance would be wrong in
    // its notches.
    if (shape.kind == ShapeKind::Hexagon || shape.kind == ShapeKind::Triangle ||
        shape.kind == ShapeKind::Diamond)
        f.FindLines();
    return f;
}

// Classifies a block of pixels [x0,x1) x [y0,y1) as a whole; edge blocks split once into quarters
// before pixels are evaluated one by one. Blocks sit on a fixed grid of the canvas and only their
// part inside `area` is written, so a pixel comes out the same whatever clip it is drawn under.
template <class Field>
void RasterBlock(uint8_t* px, int stride, int x0, int y0, int x1, int y1, IRect area, const Field& f, Rgb8 s,
                 int alpha, bool split) {
    // From the block's centre to its outermost pixel centres: 3.5 each way for an 8 x 8 block, so
    // about 4.95 along the diagonal.
    float hw = (x1 - x0 - 1) * 0.5f, hh = (y1 - y0 - 1) * 0.5f;
    Cls c = f.Classify(x0 + 0.5f + hw, y0 + 0.5f + hh, std::sqrt(hw * hw + hh * hh));
    if (c == Cls::Out) return;
    const int cx0 = std::max(x0, area.x), cx1 = std::min(x1, area.x + area.w);
    const int cy0 = std::max(y0, area.y), cy1 = std::min(y1, area.y + area.h);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    if (c == Cls::In) {
        for (int y = cy0; y < cy1; ++y) FillSpan(px + size_t(y) * stride, cx0, cx1, s, alpha);
        return;
    }
    // The quarters are called with split false, so the recursion ends after one level: an 8 x 8
    // block becomes four of 4 x 4.
    if (split && x1 - x0 > 2 && y1 - y0 > 2) {
        int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        RasterBlock(px, stride, x0, y0, mx, my, area, f, s, alpha, false);
        RasterBlock(px, stride, mx, y0, x1, my, area, f, s, alpha, false);
        RasterBlock(px, stride, x0, my, mx, y1, area, f, s, alpha, false);
        RasterBlock(px, stride, mx, my, x1, y1, area, f, s, alpha, false);
        return;
    }
    for (int y = cy0; y < cy1; ++y) {
        uint8_t* row = px + size_t(y) * stride;
        for (int x = cx0; x < cx1; ++x) {
            float cov = f.Coverage(x + 0.5f, y + 0.5f);
            // Coverage scales the alpha, rounded to nearest: 0.5 of 255 gives 128.
            if (cov > 0) Blend(row + 4 * x, s, int(cov * alpha + 0.5f));
        }
    }
}

// Walks 8x8 blocks of the canvas grid: runs of blocks inside are filled row by row, blocks outside
// skipped, and only edge blocks evaluated further.
template <class Field>
void Raster(uint8_t* px, int stride, IRect area, int ox, int oy, const Field& f, Rgb8 s, int alpha) {
    // An 8 x 8 block costs one Classify call when it is clear of the outline, against 64 Coverage
    // calls.
    constexpr int kBlock = 8;
    const int right = area.x + area.w, bottom = area.y + area.h;
    // The grid starts at (ox, oy), a corner of the shape's own bounds, never of the clip.
    auto down = [](int v, int o) {
        int d = v - o;
        // Rounds down to a grid line on both sides of the origin; plain division would round
        // negative offsets up. An offset of -3 gives -8.
        return o + (d >= 0 ? d / kBlock * kBlock : -((-d + kBlock - 1) / kBlock) * kBlock);
    };
    for (int by = down(area.y, oy); by < bottom; by += kBlock) {
        // Neighbouring inside blocks are gathered so that each row is filled with one long span
        // instead of many short ones.
        int ey = by + kBlock, run = -1;  // first column of the pending inside run
        const int fy0 = std::max(by, area.y), fy1 = std::min(ey, bottom);
        // Writes the pending run up to column end, cut to the area, and forgets it; does nothing
        // when no run is open.
        auto flush = [&](int end) {
            for (int y = fy0; y < fy1 && run >= 0; ++y)
                FillSpan(px + size_t(y) * stride, std::max(run, area.x), std::min(end, right), s, alpha);
            run = -1;
        };
        for (int bx = down(area.x, ox); bx < right; bx += kBlock) {
            int ex = bx + kBlock;
            float h = (kBlock - 1) * 0.5f;
            Cls c = f.Classify(bx + 0.5f + h, by + 0.5f + h, std::sqrt(2 * h * h));
            if (c == Cls::In) {
                if (run < 0) run = bx;
                continue;
            }
            // Any block that is not inside ends the run at its left side.
            flush(bx);
            if (c == Cls::Edge) RasterBlock(px, stride, bx, by, ex, ey, area, f, s, alpha, true);
        }
        // A run reaching the last block is still pending here and would otherwise be lost.
        flush(right);
    }
}

// Axis-aligned rectangles: exact area coverage, interior rows filled directly.
void FillAxisRect(uint8_t* px, int stride, IRect clip, const Affine& m, Vec2 size, Rgb8 s, int alpha) {
    // Two opposite corners are enough for an axis-aligned box; a flip or quarter turn may swap
    // them, hence the min and max below.
    Vec2 p0 = m.Apply({0, 0}), p1 = m.Apply(size);
    float X0 = std::min(p0.x, p1.x), X1 = std::max(p0.x, p1.x), Y0 = std::min(p0.y, p1.y),
          Y1 = std::max(p0.y, p1.y);
    int ix0 = std::max(clip.x, int(std::floor(X0))), ix1 = std::min(clip.x + clip.w, int(std::ceil(X1)));
    int iy0 = std::max(clip.y, int(std::floor(Y0))), iy1 = std::min(clip.y + clip.h, int(std::ceil(Y1)));
    // Length of pixel i's interval that lies within [lo, hi]. For a span from 2.25 to 5.5, pixel 2
    // gets 0.75, pixels 3 and 4 get 1, and pixel 5 gets 0.5.
    auto cover = [](int i, float lo, float hi) {
        return Mathf::Clamp01(std::min(i + 1.f, hi) - std::max(float(i), lo));
    };
    // The columns covered across their whole width, 3 and 4 in that example.
    int full0 = std::max(ix0, int(std::ceil(X0))), full1 = std::min(ix1, int(std::floor(X1)));
    for (int y = iy0; y < iy1; ++y) {
        uint8_t* row = px + size_t(y) * stride;
        float cy = cover(y, Y0, Y1);
        int rowAlpha = int(cy * alpha + 0.5f);
        // No column is wholly covered. From 2.25 to 2.75, full0 is 3 and full1 is 2, so the two
        // side loops below would both blend pixel 2; one pass over the columns avoids that.
        if (full1 <= full0) {
            for (int x = ix0; x < ix1; ++x) Blend(row + 4 * x, s, int(cover(x, X0, X1) * cy * alpha + 0.5f));
            continue;
        }
        for (int x = ix0; x < full0; ++x) Blend(row + 4 * x, s, int(cover(x, X0, X1) * cy * alpha + 0.5f));
        FillSpan(row, full0, full1, s, rowAlpha);
        for (int x = full1; x < ix1; ++x) Blend(row + 4 * x, s, int(cover(x, X0, X1) * cy * alpha + 0.5f));
    }
}

// No turn or shear (flips and scales allowed), within float noise.
bool Unturned(const Affine& m) {
    // Relative to the map's entries, so a large scale does not turn rounding noise into a
    // rotation.
    float eps = 1e-6f * (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d));
    return std::fabs(m.b) <= eps && std::fabs(m.c) <= eps;
}

// Unturned or turned by a quarter: rectangles stay rectangles on the pixel grid.
bool AxisAligned(const Affine& m) {
    // A map turned by a quarter has no turn left, or half a turn, after one more quarter, and both
    // pass as unturned.
    return Unturned(m) || Unturned(Affine::Multiply(Affine::Rotate(Mathf::Pi / 2), m));
}

// Rects and rounded rects. Unturned, rows clear of the corners are a plain strip, so only the
// corner bands need the distance field.
void FillBox(uint8_t* px, int stride, IRect area, IRect full, const Affine& m, Vec2 size, float radius,
             Rgb8 s, int alpha) {
    if (!AxisAligned(m)) return Raster(px, stride, area, full.x, full.y, BoxField(m, size, radius), s, alpha);
    if (radius <= 0) return FillAxisRect(px, stride, area, m, size, s, alpha);
    // Under a quarter turn b carries the vertical scale and d is near 0, so their sum is right
    // either way.
    float y0 = m.Apply({0, 0}).y, y1 = m.Apply(size).y, ry = radius * (std::fabs(m.b) + std::fabs(m.d));
    // A box over rows 10 to 50 with ry = 8 gives 18 and 42, so rows 18 to 41 are the plain strip.
    const int innerTop = int(std::ceil(std::min(y0, y1) + ry)),
              innerBottom = int(std::floor(std::max(y0, y1) - ry));
    int top = std::max(area.y, innerTop);
    int bottom = std::min(area.y + area.h, innerBottom);
    BoxField f(m, size, radius);
    // With the corners meeting or nearly so, no whole row lies between them and the field draws
    // everything.
    if (innerBottom <= innerTop) return Raster(px, stride, area, full.x, full.y, f, s, alpha);
    if (bottom > top) FillAxisRect(px, stride, {area.x, top, area.w, bottom - top}, m, size, s, alpha);
    // The corner bands keep their grids where the shape puts them, whatever the clip.
    const int topEnd = std::min(area.y + area.h, innerTop);
    if (topEnd > area.y)
        Raster(px, stride, {area.x, area.y, area.w, topEnd - area.y}, full.x, full.y, f, s, alpha);
    // This band's grid starts at innerBottom rather than at the shape's top, which depends on the
    // shape alone as well.
    const int lowStart = std::max(area.y, innerBottom);
    if (area.y + area.h > lowStart)
        Raster(px, stride, {area.x, lowStart, area.w, area.y + area.h - lowStart}, full.x, innerBottom, f, s,
               alpha);
}
}  // namespace

namespace {
// Columns [lo, hi) of row y whose centres sample inside a sw x sh source (bilinear footprint).
void RowSpan(const Affine& inv, int y, IRect area, int sw, int sh, int* lo, int* hi) {
    float xl = float(area.x), xh = float(area.x + area.w), yc = y + 0.5f;
    // Narrows [xl, xh] to the columns where one source coordinate is in range; called once for
    // each source axis.
    auto limit = [&](float k, float o, float n) {  // keeps -1 < k * x + o < n
        // The coordinate does not change along the row, so the row is wholly in or out; xl > xh
        // marks it empty.
        if (std::fabs(k) < 1e-12f) {
            if (o <= -1 || o >= n) xl = 1, xh = 0;
            return;
        }
        // A negative k, as in a flipped image, swaps the two limits, so they are sorted before
        // use.
        float p = (-1 - o) / k, q = (n - o) / k;
        xl = std::max(xl, std::min(p, q)), xh = std::min(xh, std::max(p, q));
    };
    // Texel centres sit at half positions, hence the -0.5. With sw = 4 and 0.5 texels per pixel
    // from column 0, the limits are -1.5 and 8.5, which gives columns 0 to 9; the last is slack,
    // and its taps fall outside the source.
    limit(inv.a, inv.a * 0.5f + inv.c * yc + inv.tx - 0.5f, float(sw));
    limit(inv.b, inv.b * 0.5f + inv.d * yc + inv.ty - 0.5f, float(sh));
    if (!(xl <= xh)) {
        *lo = *hi = 0;
        return;
    }
    *lo = std::max(area.x, int(std::floor(xl)));
    *hi = std::min(area.x + area.w, int(std::ceil(xh)) + 1);
}

// Calls fn(pixel, su, sv) with the source sample position of each pixel centre.
template <class Fn>
void ForEachMapped(uint8_t* px, int stride, IRect area, const Affine& inv, int sw, int sh, Fn&& fn) {
    // The span may hold a pixel or so too many at either end, so fn has to cope with taps outside
    // the source.
    for (int y = area.y; y < area.y + area.h; ++y) {
        int lo, hi;
        RowSpan(inv, y, area, sw, sh, &lo, &hi);
        // Each pixel's sample point is computed from scratch, not accumulated along the row, so it
        // is the same whichever pixel a clipped draw starts at.
        const float ru = inv.c * (y + 0.5f) + inv.tx - 0.5f, rv = inv.d * (y + 0.5f) + inv.ty - 0.5f;
        uint8_t* row = px + size_t(y) * stride;
        for (int x = lo; x < hi; ++x) fn(row + 4 * x, inv.a * (x + 0.5f) + ru, inv.b * (x + 0.5f) + rv);
    }
}

struct Taps {
    int i0, j0, fx, fy;  // top-left tap and 8-bit weights of the right and lower taps
};
inline Taps TapsAt(float su, float sv) {
    // The shift by 1 is needed because the cast truncates toward zero: -0.25 must give -1, not 0.
    int i0 = int(su + 1.f) - 1, j0 = int(sv + 1.f) - 1;  // floor for su, sv >= -1
    // A position of 2.25 gives tap 2 with weight 64 of 256 for its right neighbour. Slightly below
    // -1 the clamp puts the whole weight on the tap outside, so nothing is drawn.
    int fx = std::clamp(int((su - i0) * 256.f + 0.5f), 0, 256),
        fy = std::clamp(int((sv - j0) * 256.f + 0.5f), 0, 256);
    return {i0, j0, fx, fy};
}

// Masks that are only scaled and shifted (text, nearly always) are filtered in two passes: the two
// source rows are blended into one, then each column reads two neighbours of it.
void DrawMaskAxis(uint8_t* px, int stride, IRect area, const Affine& inv, const uint8_t* mask, int mw, int mh,
                  Rgb8 s, int alpha) {
    // What one output column x reads: two source columns and their weights out of 256.
    struct Col {
        int x, i0, i1, w0, w1;
    };
    std::vector<Col> cols;
    cols.reserve(size_t(area.w));
    // With no turn, the source column depends on x alone, so the columns are worked out once for
    // all rows.
    for (int x = area.x; x < area.x + area.w; ++x) {
        float su = inv.a * (x + 0.5f) + inv.tx - 0.5f;
        if (!(su > -1 && su < mw)) continue;
        Taps t = TapsAt(su, 0);
        Col c{x, t.i0, t.i0 + 1, 256 - t.fx, t.fx};
        // A neighbour outside the mask gets weight 0 and an index inside it. For su = -0.25 only
        // column 0 remains, with weight 192, so the border fades to 75 percent.
        if (c.i0 < 0) c.i0 = 0, c.w0 = 0;
        if (c.i1 >= mw) c.i1 = c.i0, c.w1 = 0;
        cols.push_back(c);
    }
    if (cols.empty()) return;
    // One source row blended from two, scaled by 256; reused for each output row.
    std::vector<uint32_t> line(static_cast<size_t>(mw));
    for (int y = area.y; y < area.y + area.h; ++y) {
        float sv = inv.d * (y + 0.5f) + inv.ty - 0.5f;
        if (!(sv > -1 && sv < mh)) continue;
        Taps t = TapsAt(0, sv);
        int j0 = t.j0, j1 = t.j0 + 1;
        uint32_t wy0 = uint32_t(256 - t.fy), wy1 = uint32_t(t.fy);
        // The same border handling for rows, which keeps r0 and r1 within the mask.
        if (j0 < 0) j0 = j1, wy0 = 0;
        if (j1 >= mh) j1 = j0, wy1 = 0;
        const uint8_t* r0 = mask + size_t(j0) * mw;
        const uint8_t* r1 = mask + size_t(j1) * mw;
        uint32_t any = 0;
        // The OR of all entries stays 0 only if the whole blended row is empty, and such rows are
        // skipped.
        for (int i = 0; i < mw; ++i) any |= line[i] = r0[i] * wy0 + r1[i] * wy1;
        if (!any) continue;
        uint8_t* row = px + size_t(y) * stride;
        for (const Col& c : cols) {
            // Both passes scale by 256, so v is at most 255 * 65536; the next step adds half of
            // 65536 and shifts to round it back to 0..255.
            uint32_t v = line[c.i0] * c.w0 + line[c.i1] * c.w1;
            if (v == 0) continue;
            int cov = int((v + (1u << 15)) >> 16);
            Blend(row + 4 * c.x, s, Div255(cov * alpha));
        }
    }
}

// True for a move by whole pixels, within a thousandth; dx and dy are set only then. Each texel
// then lands on one pixel and needs no filtering.
bool IntegerShift(const Affine& m, int* dx, int* dy) {
    if (m.a != 1 || m.d != 1 || m.b != 0 || m.c != 0) return false;
    float rx = std::round(m.tx), ry = std::round(m.ty);
    if (std::fabs(m.tx - rx) > 1e-3f || std::fabs(m.ty - ry) > 1e-3f) return false;
    *dx = int(rx), *dy = int(ry);
    return true;
}
}  // namespace

PixelCanvas::PixelCanvas(int width, int height) {
    Resize(width, height);
}

// Leaves a fully transparent canvas of at least 1 x 1 and drops the clips, which were measured
// against the old size. Earlier pixel pointers no longer hold.
void PixelCanvas::Resize(int width, int height) {
    w_ = std::max(1, width);
    h_ = std::max(1, height);
    px_.assign(size_t(w_) * h_ * 4, 0);
    px_.shrink_to_fit();
    clips_.clear();
}

// A position off the canvas reads as clear. Recorded drawing does not show here until EndRecording
// has run.
Color PixelCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Covers the whole canvas at once, whatever the clip and even while recording.
void PixelCanvas::Clear(Color c) {
    ClearRectIn({0, 0, w_, h_}, c);
}

void PixelCanvas::ClearRect(IRect r, Color c) {
    if (recording_)
        return Record({Command::Kind::Clear, {}, {}, {}, c, nullptr, 0, 0, Intersect(r, CurrentClip())});
    ClearRectIn(r, c);
}

// Overwrites all four channels, alpha included, instead of blending.
void PixelCanvas::ClearRectIn(IRect r, Color c) {
    r = Intersect(r, {0, 0, w_, h_});
    if (r.w <= 0 || r.h <= 0) return;
    uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // The first row filled by doubling, the others copied from it.
    uint8_t* first = &px_[(size_t(r.y) * w_ + r.x) * 4];
    const size_t row = size_t(r.w) * 4;
    std::memcpy(first, bytes, 4);
    // A row of 20 bytes grows as 4, 8, 16, 20; n never exceeds done, so source and target do not
    // overlap.
    for (size_t done = 4; done < row;) {
        const size_t n = std::min(done, row - done);
        std::memcpy(first + done, first, n);
        done += n;
    }
    for (int y = r.y + 1; y < r.y + r.h; ++y) std::memcpy(&px_[(size_t(y) * w_ + r.x) * 4], first, row);
}

void PixelCanvas::CopyFrom(const PixelCanvas& source, IRect r) {
    // CopyIn uses one offset for both buffers, which needs equal sizes; copying a canvas onto
    // itself would change nothing.
    if (source.w_ != w_ || source.h_ != h_ || &source == this) return;
    if (recording_)
        return Record(
            {Command::Kind::Copy, {}, {}, {}, {}, source.Data(), 0, 0, Intersect(r, CurrentClip())});
    CopyIn(Intersect(r, CurrentClip()), source.Data());
}

// source is the start of a buffer laid out like this canvas, not the corner of r.
void PixelCanvas::CopyIn(IRect r, const uint8_t* source) {
    r = Intersect(r, {0, 0, w_, h_});
    if (r.w <= 0 || r.h <= 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const size_t at = (size_t(y) * w_ + r.x) * 4;
        std::memcpy(&px_[at], source + at, size_t(r.w) * 4);
    }
}

// Intersecting with the clip in force means a nested clip can only shrink the area; each push
// needs its own PopClip.
void PixelCanvas::PushClip(IRect r) {
    clips_.push_back(Intersect(CurrentClip(), r));
}

void PixelCanvas::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

IRect PixelCanvas::CurrentClip() const {
    return clips_.empty() ? IRect{0, 0, w_, h_} : clips_.back();
}

// The clip is stored with a recorded command, because it may have been popped by the time the
// command runs.
void PixelCanvas::FillShape(const Affine& m, Vec2 size, const Shape& shape, Color color) {
    if (recording_)
        return Record({Command::Kind::Shape, m, size, shape, color, nullptr, 0, 0, CurrentClip()});
    FillShapeIn(CurrentClip(), m, size, shape, color);
}

void PixelCanvas::FillShapeIn(IRect clip, const Affine& m, Vec2 size, const Shape& shape, Color color) {
    // The negated test also rejects NaN sizes; a map that flattens the shape has no usable inverse
    // for the fields.
    if (!(size.x > 0 && size.y > 0) || !Finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    int alpha = ToByte(color.a);
    IRect area = PixelBounds(m, size.x, size.y, clip);
    // The bounds under a practically unlimited clip, so the block grid starts from the shape and
    // not from the clip or band being drawn.
    const IRect full = PixelBounds(m, size.x, size.y, {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30});
    if (alpha == 0 || area.w <= 0 || area.h <= 0) return;
    Rgb8 s = ToRgb8(color);
    uint8_t* px = px_.data();
    int stride = w_ * 4;
    Vec2 half = size / 2;
    // Held to half the shorter side, beyond which the corner arcs would overlap.
    float radius = shape.kind == ShapeKind::RoundedRect
                       ? std::clamp(shape.cornerRadius, 0.f, std::min(half.x, half.y))
                       : 0;
    switch (shape.kind) {
        case ShapeKind::Rect:
        case ShapeKind::RoundedRect:
            // A ring width makes it an outline, unless the outline would fill it.
            if (shape.ringWidth > 0 && shape.ringWidth < std::min(half.x, half.y))
                Raster(px, stride, area, full.x, full.y, FrameField(m, size, radius, shape.ringWidth), s,
                       alpha);
            else
                FillBox(px, stride, area, full, m, size, radius, s, alpha);
            return;
        // The ellipse touches all four sides of the rectangle, so an uneven size gives an oval.
        case ShapeKind::Circle:
            Raster(px, stride, area, full.x, full.y, EllipseField(m, half, half), s, alpha);
            return;
        case ShapeKind::Ring: {
            // ringWidth is measured inwards from the outer edge in local units. Zero or less draws
            // nothing here, whereas a box then comes out solid.
            Vec2 in{half.x - shape.ringWidth, half.y - shape.ringWidth};
            if (!(shape.ringWidth > 0)) return;
            // The ring is as wide as the radius, so no hole is left and a full disc is drawn.
            if (in.x <= 0 || in.y <= 0)
                Raster(px, stride, area, full.x, full.y, EllipseField(m, half, half), s, alpha);
            else
                Raster(px, stride, area, full.x, full.y,
                       RingField{EllipseField(m, half, half), EllipseField(m, half, in)}, s, alpha);
            return;
        }
        default:
            Raster(px, stride, area, full.x, full.y, MakePolygon(m, size, shape), s, alpha);
            return;
    }
}

// mask holds mw * mh coverage bytes, row after row. Recording keeps only the pointer, so the bytes
// must stay unchanged until EndRecording.
void PixelCanvas::DrawMask(const Affine& m, const uint8_t* mask, int mw, int mh, Color color) {
    if (recording_) return Record({Command::Kind::Mask, m, {}, {}, color, mask, mw, mh, CurrentClip()});
    DrawMaskIn(CurrentClip(), m, mask, mw, mh, color);
}

void PixelCanvas::DrawMaskIn(IRect clip, const Affine& m, const uint8_t* mask, int mw, int mh, Color color) {
    if (!mask || mw <= 0 || mh <= 0 || !Finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    int alpha = ToByte(color.a);
    IRect area = PixelBounds(m, float(mw), float(mh), clip);
    if (alpha == 0 || area.w <= 0 || area.h <= 0) return;
    Rgb8 s = ToRgb8(color);
    int stride = w_ * 4, dx, dy;
    if (IntegerShift(m, &dx, &dy)) {
        // area is a pixel wider than the mask, so it is cut to the mask's exact rectangle before
        // texels are indexed directly.
        IRect r = Intersect(area, {dx, dy, mw, mh});
        for (int y = r.y; y < r.y + r.h; ++y) {
            const uint8_t* src = mask + size_t(y - dy) * mw + (r.x - dx);
            uint8_t* row = px_.data() + size_t(y) * stride + 4 * r.x;
            for (int i = 0; i < r.w; ++i)
                if (src[i]) Blend(row + 4 * i, s, Div255(src[i] * alpha));
        }
        return;
    }
    // Scaled but not turned: the two-pass filter gives the same kind of result with less work per
    // pixel.
    if (Unturned(m)) {
        DrawMaskAxis(px_.data(), stride, area, m.Inverse(), mask, mw, mh, s, alpha);
        return;
    }
    // Texels outside the mask count as empty, which softens the border of a turned mask.
    auto tap = [&](int i, int j) -> int {
        return i < 0 || j < 0 || i >= mw || j >= mh ? 0 : mask[size_t(j) * mw + i];
    };
    ForEachMapped(px_.data(), stride, area, m.Inverse(), mw, mh, [&](uint8_t* p, float su, float sv) {
        Taps t = TapsAt(su, sv);
        // Blends along x in both rows first and then along y; the weights multiply to 65536, which
        // the shift by 16 removes after rounding.
        int top = tap(t.i0, t.j0) * (256 - t.fx) + tap(t.i0 + 1, t.j0) * t.fx;
        int bottom = tap(t.i0, t.j0 + 1) * (256 - t.fx) + tap(t.i0 + 1, t.j0 + 1) * t.fx;
        int cov = (top * (256 - t.fy) + bottom * t.fy + (1 << 15)) >> 16;
        if (cov) Blend(p, s, Div255(cov * alpha));
    });
}

// rgba holds iw * ih texels of four straight-alpha bytes; as with masks, a recorded call reads
// them only at EndRecording.
void PixelCanvas::DrawImage(const Affine& m, const uint8_t* rgba, int iw, int ih, Color tint) {
    if (recording_) return Record({Command::Kind::Image, m, {}, {}, tint, rgba, iw, ih, CurrentClip()});
    DrawImageIn(CurrentClip(), m, rgba, iw, ih, tint);
}

void PixelCanvas::DrawImageIn(IRect clip, const Affine& m, const uint8_t* rgba, int iw, int ih, Color tint) {
    if (!rgba || iw <= 0 || ih <= 0 || !Finite(m) || std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    IRect area = PixelBounds(m, float(iw), float(ih), clip);
    if (tint.a <= 0 || area.w <= 0 || area.h <= 0) return;
    // The tint multiplies the image's colours and alpha, so white leaves it unchanged.
    float tr = Mathf::Clamp01(tint.r), tg = Mathf::Clamp01(tint.g), tb = Mathf::Clamp01(tint.b);
    float ta = Mathf::Clamp01(tint.a);
    ForEachMapped(px_.data(), w_ * 4, area, m.Inverse(), iw, ih, [&](uint8_t* p, float su, float sv) {
        Taps t = TapsAt(su, sv);
        float wx[2] = {(256 - t.fx) / 256.f, t.fx / 256.f}, wy[2] = {(256 - t.fy) / 256.f, t.fy / 256.f};
        // Interpolate premultiplied so transparent texels do not darken the edges.
        float acc[4] = {0, 0, 0, 0};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                int x = t.i0 + i, y = t.j0 + j;
                // A tap outside adds neither colour nor alpha, so the border fades out without
                // taking on another colour.
                if (x < 0 || y < 0 || x >= iw || y >= ih) continue;
                const uint8_t* q = rgba + (size_t(y) * iw + x) * 4;
                // Each texel counts by its area and its alpha. Halfway between opaque red and a
                // clear texel, the alpha comes to 127.5 while the colour stays pure red.
                float w = wx[i] * wy[j] * q[3];
                acc[0] += w * q[0], acc[1] += w * q[1], acc[2] += w * q[2], acc[3] += w;
            }
        // Nothing visible under this pixel, and the divisions below would be by zero.
        if (acc[3] <= 0) return;
        // Dividing by the summed alpha returns to straight colour, which is what Blend expects.
        Rgb8 c{int(acc[0] / acc[3] * tr + 0.5f), int(acc[1] / acc[3] * tg + 0.5f),
               int(acc[2] / acc[3] * tb + 0.5f)};
        Blend(p, c, int(acc[3] * ta + 0.5f));
    });
}

void PixelCanvas::Record(const Command& c) {
    Command k = c;
    // Narrowed to what the drawing covers (as the drawing itself does), so the work is known.
    if (k.kind == Command::Kind::Shape && Finite(k.m))
        k.clip = PixelBounds(k.m, k.size.x, k.size.y, k.clip);
    else if (k.kind != Command::Kind::Clear && k.kind != Command::Kind::Copy && Finite(k.m))
        k.clip = PixelBounds(k.m, float(k.w), float(k.h), k.clip);
    // Commands that cover nothing are dropped; the others keep call order, on which overlapping
    // drawings depend.
    if (k.clip.w > 0 && k.clip.h > 0) commands_.push_back(k);
}

// From here until EndRecording, draw calls are stored instead of drawn; commands left from an
// earlier recording are discarded.
void PixelCanvas::BeginRecording() {
    recording_ = true;
    commands_.clear();
}

// Replays one command within a band of rows. It calls the In versions directly, which draw without
// looking at the recording state.
void PixelCanvas::Run(const Command& c, IRect band) {
    IRect clip = Intersect(c.clip, band);
    if (clip.w <= 0 || clip.h <= 0) return;
    switch (c.kind) {
        case Command::Kind::Shape:
            return FillShapeIn(clip, c.m, c.size, c.shape, c.color);
        case Command::Kind::Mask:
            return DrawMaskIn(clip, c.m, c.data, c.w, c.h, c.color);
        case Command::Kind::Image:
            return DrawImageIn(clip, c.m, c.data, c.w, c.h, c.color);
        case Command::Kind::Clear:
            return ClearRectIn(clip, c.color);
        case Command::Kind::Copy:
            return CopyIn(clip, c.data);
    }
}

void PixelCanvas::EndRecording() {
    recording_ = false;
    // Pixels covered, summed over all commands, so overlapping drawings count each time; it
    // decides whether bands are worth it.
    long long work = 0;
    for (const Command& c : commands_) work += (long long)c.clip.w * c.clip.h;
    // Bands of rows drawn side by side pay only when there is much to draw.
    const int bands = work < 1500000 ? 1 : std::min(TileWorkers::Count(), (h_ + 63) / 64);
    lastBands_ = bands;
    if (bands <= 1) {
        for (const Command& c : commands_) Run(c, {0, 0, w_, h_});
    } else {
        // Rounded up to a multiple of 8 rows: 1080 rows in 4 bands give 272 each, with 264 left
        // for the last.
        const int rows = ((h_ + bands - 1) / bands + 7) / 8 * 8;
        // Each band replays the whole list in order and writes only its own rows, so no two bands
        // touch the same pixel. The list is cleared afterwards, so Run must not return before all
        // bands are done.
        TileWorkers::Run(bands, [&](int i) {
            IRect band{0, i * rows, w_, std::min(rows, h_ - i * rows)};
            // Rounding up can use up the rows early: 1080 rows in 16 bands give 72 each, and the
            // last band would start at row 1080.
            if (band.h <= 0) return;
            for (const Command& c : commands_) Run(c, band);
        });
    }
    commands_.clear();
}

namespace {
// Most significant byte first, the order PNG uses for its numbers.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Writes length, four-letter type, data and checksum. The length counts the data alone, while the
// checksum covers type and data, so start is taken after the length.
void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t len) {
    PutU32(out, uint32_t(len));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + len);
    PutU32(out, Crc32(out.data() + start, len + 4));
}
}  // namespace

// Builds the whole file in memory first; returns false if compressing, opening or writing fails.
bool PixelCanvas::SavePng(const std::string& path) const {
    size_t rowBytes = size_t(w_) * 4;
    // Each row is preceded by one byte naming its filter, hence the extra byte per row.
    std::vector<uint8_t> raw((rowBytes + 1) * h_);
    for (int y = 0; y < h_; ++y) {
        raw[y * (rowBytes + 1)] = 0;  // no filter
        std::memcpy(&raw[y * (rowBytes + 1) + 1], &px_[y * rowBytes], rowBytes);
    }
    int zlen = 0;
    // The compressor allocates its result with malloc, so the owner releases it with free rather
    // than delete.
    std::unique_ptr<uint8_t, void (*)(void*)> z(stbi_zlib_compress(raw.data(), int(raw.size()), &zlen, 6),
                                                std::free);
    if (!z) return false;

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, uint32_t(w_));
    PutU32(ihdr, uint32_t(h_));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", ihdr.data(), ihdr.size());
    PutChunk(png, "IDAT", z.get(), size_t(zlen));
    PutChunk(png, "IEND", nullptr, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closed before the check, because buffered bytes may fail to reach the disk only at this
    // point.
    out.close();
    return !out.fail();
}
