// The object tree a scripted run dumps, read back for layout checks in window pixels.
#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(const Box& o) const {
        return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

// The disc a round or star shape is drawn in, also while it turns.
struct Disc {
    double cx = 0, cy = 0, r = 0;
    // Apart from a box, allowing a pixel for the dump's rounding.
    bool Clear(const Box& b) const {
        const double nx = std::clamp(cx, double(b.x), double(b.x + b.w));
        const double ny = std::clamp(cy, double(b.y), double(b.y + b.h));
        return std::hypot(cx - nx, cy - ny) >= r - 1;
    }
};

// The active objects of a dump.
struct Dump {
    Json nodes = Json::array();
    explicit Dump(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        if (auto j = ParseJson(s.str()); j && j->is_array()) nodes = *j;
    }
    static bool EndsWith(const std::string& path, const std::string& suffix) {
        return path.size() >= suffix.size() &&
               path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    const Json* Find(const std::string& suffix) const {
        for (const Json& n : nodes)
            if (n.value("active", false) && EndsWith(n.value("path", ""), suffix)) return &n;
        return nullptr;
    }
    std::vector<const Json*> All(const std::string& suffix) const {
        std::vector<const Json*> out;
        for (const Json& n : nodes)
            if (n.value("active", false) && EndsWith(n.value("path", ""), suffix)) out.push_back(&n);
        return out;
    }
    static Box BoxOf(const Json& n) {
        const Json& r = n["rect"];
        return {r["x"].get<int>(), r["y"].get<int>(), r["w"].get<int>(), r["h"].get<int>()};
    }
    // A square shape's disc: its side undone from the box around its turned corners.
    static Disc DiscOf(const Json& n) {
        const Box b = BoxOf(n);
        const double a = n.value("rotation", 0.0) * 3.14159265358979 / 180;
        const double side = b.w / (std::abs(std::cos(a)) + std::abs(std::sin(a)));
        return {b.x + b.w / 2.0, b.y + b.h / 2.0, side / 2};
    }
    std::optional<Box> Rect(const std::string& suffix) const {
        const Json* n = Find(suffix);
        return n ? std::optional<Box>(BoxOf(*n)) : std::nullopt;
    }
};
