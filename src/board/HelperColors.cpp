/*
 * Shifts a colour by converting it to hue, saturation and value, adding the three deltas with a
 * clamp, and converting back. Both conversions must agree on hue as a fraction of a turn, split
 * into six sectors.
 */
#include <algorithm>
#include <cmath>

#include "board/Helper.h"

namespace {

// Unlike std::clamp, a NaN lands on 0 rather than passing through.
float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out{0, max > 0 ? delta / max : 0, max};
    if (delta <= 0) return out;
    float sector;
    if (max == c.r)
        sector = (c.g - c.b) / delta;
    else if (max == c.g)
        sector = 2 + (c.b - c.r) / delta;
    else
        sector = 4 + (c.r - c.g) / delta;
    out.h = sector / 6;
    if (out.h < 0) out.h += 1;
    return out;
}

Color FromHsv(Hsv hsv) {
    const float scaled = hsv.h * 6;
    const int sector = int(std::floor(scaled)) % 6;
    // Position inside the sector. Hue 0.583 gives sector 3 and f 0.5, hence {p, q, v} = {0, 0.5,
    // 1}.
    const float f = scaled - std::floor(scaled);
    const float v = hsv.v;
    const float p = v * (1 - hsv.s);
    const float q = v * (1 - hsv.s * f);
    const float t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

Color Helper::ChangeHSVColor(Color color, float deltaHue, float deltaSatuaration, float deltaBrightness) {
    Hsv hsv = ToHsv(color);
    hsv.h = Unit(hsv.h + deltaHue);
    hsv.s = Unit(hsv.s + deltaSatuaration);
    hsv.v = Unit(hsv.v + deltaBrightness);
    return FromHsv(hsv);
}
