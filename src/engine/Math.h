// Small value types shared by the whole engine: vectors, colours, rectangles, cells.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: 0 gives a, 1 gives b, and values outside 0..1 run on past the ends.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vec3 One() { return {1, 1, 1}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA when alpha is given separately.
    static constexpr Color Hex(uint32_t rgb, float a = 1) {
        // Reads the low 24 bits and takes alpha from the argument: 0xFF8000 gives red 1, green 128
        // / 255 and blue 0.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    constexpr Color WithAlpha(float na) const { return {r, g, b, na}; }
    constexpr bool operator==(const Color&) const = default;
    // Channels mix separately without weighting by alpha, so halfway from Clear to White is a half
    // transparent grey {0.5, 0.5, 0.5, 0.5}. To fade without darkening, start from the target
    // colour with alpha 0.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Axis-aligned rectangle: position of the lower-left corner (in y-up spaces) and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border between two touching rectangles
    // lies in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Board coordinates: x to the right, y upwards, (0, 0) lower left.
struct Cell {
    int32_t x = 0, y = 0;
    constexpr Cell() = default;
    constexpr Cell(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
    constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Cell&) const = default;
};

template <>
struct std::hash<Cell> {
    size_t operator()(const Cell& c) const noexcept {
        // x fills the upper 32 bits and y the lower, so different cells give different keys: (1,
        // 2) packs to 0x100000002. The cast to uint32_t matters for negative y, whose sign bits
        // would otherwise spread over the half that holds x.
        return std::hash<int64_t>()((int64_t(c.x) << 32) ^ uint32_t(c.y));
    }
};

namespace Mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Clamp(float v, float lo, float hi) {
    // lo must not be greater than hi, since std::clamp is undefined for a reversed range.
    return std::clamp(v, lo, hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target instead of stepping past it: from 0 towards 10 by 3 the values
    // are 3, 6, 9 and then 10.
    return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// The power of two closest to v (ties go to the larger one); 1 for v <= 1.
int64_t ClosestPowerOfTwo(int64_t v);
constexpr float Pi = 3.14159265358979f;
}  // namespace Mathf
