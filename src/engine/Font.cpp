/*
 * Lays out single lines of text with stb_truetype and draws them into 8-bit coverage masks.
 * RenderLine first looks in the line cache; on a miss it takes metrics from At, pen positions from
 * Layout and bitmaps from GlyphAt, and adds them into one mask. MeasureLine runs the same Layout,
 * so its width agrees with the mask. Cached entries carry the frame of their last use, and
 * EndFrame advances that frame count and drops the stale ones.
 */
#include "engine/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/StbTrueType.h"

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

namespace {
constexpr uint64_t kKeepFrames = 120;  // about two seconds
constexpr int kMaxPixelSize = 512;     // keeps a runaway scale from allocating huge masks

int ClampSize(int px) {
    return std::clamp(px, 1, kMaxPixelSize);
}

// The size goes in front as a fixed number of raw bytes, so equal text at two sizes gets two keys
// and no separator is needed.
std::string Key(const std::string& text, int px) {
    std::string key(sizeof px, '\0');
    std::memcpy(key.data(), &px, sizeof px);
    return key + text;
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes read as U+FFFD.
int NextCodepoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i++);
    if (c < 0x80) return c;
    // The top bits of the lead byte give the number of continuation bytes; a stray continuation
    // byte or 0xF8 and above gives -1.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, so cp
    // starts at 3 and becomes 3 << 6 | 0x29 = 0xE9.
    int cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so E2 41 reads as U+FFFD and then
        // 'A'.
        if (i >= s.size() || (b(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(i++) & 0x3F);
    }
    return cp;
}

struct Glyph {
    int x0 = 0, y0 = 0, w = 0, h = 0;  // box relative to the pen on the baseline, y down
    std::vector<uint8_t> alpha;
    uint64_t used = 0;
};

struct Placed {
    int glyph;
    int x;  // whole pixels: glyphs sit on the pixel grid, as hinted text does
};
}  // namespace

struct Font::Impl {
    struct Sized {
        float scale = 0;
        int ascent = 0, height = 0;  // pixels
        uint64_t used = 0;
    };
    struct Line {
        TextMask mask;
        uint64_t used = 0;
    };
    stbtt_fontinfo info{};
    bool ready = false;
    uint64_t frame = 0;
    std::unordered_map<int, Sized> sizes;
    std::unordered_map<uint64_t, Glyph> glyphs;  // pixel size << 32 | glyph index
    std::unordered_map<std::string, Line> lines;
    TextMask empty;

    const Sized& At(int px) {
        Sized& s = sizes[px];
        s.used = frame;
        // A scale of 0 marks an entry just created; otherwise the metrics are already filled in.
        if (s.scale > 0) return s;
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        // The pixel size is the em size, so a line can be taller than px. Descent is negative
        // below the baseline: with 2048 units per em at 32 px, ascent 1900 and descent -500 give
        // an ascent of 30 and a height of 38 pixels.
        s.scale = stbtt_ScaleForMappingEmToPixels(&info, float(px));
        s.ascent = int(std::ceil(asc * s.scale));
        s.height = int(std::ceil((asc - desc) * s.scale));
        return s;
    }

    const Glyph& GlyphAt(int px, float scale, int index) {
        Glyph& g = glyphs[uint64_t(px) << 32 | uint32_t(index)];
        if (g.used == 0 && g.alpha.empty()) {
            int x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &g.x0, &g.y0, &x1, &y1);
            g.w = std::max(0, x1 - g.x0), g.h = std::max(0, y1 - g.y0);
            g.alpha.assign(size_t(g.w) * g.h, 0);
            if (!g.alpha.empty())
                stbtt_MakeGlyphBitmap(&info, g.alpha.data(), g.w, g.h, g.w, scale, scale, index);
        }
        g.used = frame + 1;  // never 0, so a blank glyph (a space) is not rendered again
        return g;
    }

    // Pen positions of every glyph and the pixel extent of the line; minX <= 0 is the ink left of
    // the first pen position.
    std::vector<Placed> Layout(const std::string& utf8, const Sized& s, int& minX, int& width) {
        std::vector<Placed> out;
        float pen = 0;
        int prev = 0, maxX = 0;
        minX = 0;
        for (size_t i = 0; i < utf8.size();) {
            int index = stbtt_FindGlyphIndex(&info, NextCodepoint(utf8, i));
            if (prev) pen += s.scale * float(stbtt_GetGlyphKernAdvance(&info, prev, index));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            // Rounds the running pen rather than each advance, so errors do not add up: advances
            // of 10.4 place glyphs at 0, 10, 21 and 31.
            int x = int(std::lround(pen));
            int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
            stbtt_GetGlyphBitmapBox(&info, index, s.scale, s.scale, &gx0, &gy0, &gx1, &gy1);
            if (gx1 > gx0) minX = std::min(minX, x + gx0), maxX = std::max(maxX, x + gx1);
            out.push_back({index, x});
            pen += s.scale * float(advance);
            prev = index;
        }
        // The final pen position counts too, so trailing spaces add width. Taking off 0.01 keeps
        // rounding noise such as 30.004 from costing an extra pixel.
        maxX = std::max(maxX, int(std::ceil(pen - 0.01f)));
        width = maxX - minX;
        return out;
    }
};

Font& Font::Default() {
    static Font font;
    return font;
}

Font::Font() : impl_(std::make_unique<Impl>()) {
    // stb_truetype keeps a pointer to the font data instead of copying it, so the data must
    // outlive info.
    impl_->ready = stbtt_InitFont(&impl_->info, kEmbeddedFont, 0) != 0;
    if (!impl_->ready) Log::Error("cannot open the bundled font");
}

Font::~Font() = default;

const TextMask& Font::RenderLine(const std::string& utf8, int pixelSize) {
    if (utf8.empty() || !impl_->ready) return impl_->empty;
    int px = ClampSize(pixelSize);
    auto [it, added] = impl_->lines.try_emplace(Key(utf8, px));
    // Refreshed on a hit as well as on a miss, or a line drawn every frame would still expire.
    it->second.used = impl_->frame;
    if (!added) return it->second.mask;
    const Impl::Sized& s = impl_->At(px);
    int minX = 0, width = 0;
    const std::vector<Placed> placed = impl_->Layout(utf8, s, minX, width);
    TextMask& m = it->second.mask;
    m.w = width, m.h = s.height;
    m.alpha.assign(size_t(m.w) * m.h, 0);
    for (const Placed& p : placed) {
        const Glyph& g = impl_->GlyphAt(px, s.scale, p.glyph);
        // Subtracting minX puts the leftmost ink in column 0: with minX -2, a glyph at pen 0 with
        // x0 -2 starts at 0. y0 is negative above the baseline, so ascent 30 and y0 -20 start at
        // row 10.
        const int ox = p.x + g.x0 - minX, oy = s.ascent + g.y0;
        for (int y = 0; y < g.h; ++y) {
            const int ty = oy + y;
            if (ty < 0 || ty >= m.h) continue;
            for (int x = 0; x < g.w; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= m.w) continue;
                uint8_t& dst = m.alpha[size_t(ty) * m.w + tx];
                // Overlapping glyphs (tight pairs) add up their coverage.
                dst = uint8_t(std::min(255, dst + g.alpha[size_t(y) * g.w + x]));
            }
        }
    }
    return m;
}

Vec2 Font::MeasureLine(const std::string& utf8, int pixelSize) {
    if (!impl_->ready) return {0, 0};
    const Impl::Sized& s = impl_->At(ClampSize(pixelSize));
    // Empty text is zero wide but a full line tall, whereas RenderLine returns an empty mask for
    // it.
    if (utf8.empty()) return {0, float(s.height)};
    int minX = 0, width = 0;
    impl_->Layout(utf8, s, minX, width);
    return {float(width), float(s.height)};
}

int Font::LineHeight(int pixelSize) {
    return impl_->ready ? impl_->At(ClampSize(pixelSize)).height : 0;
}

size_t Font::CachedLineCount() const {
    return impl_->lines.size();
}

void Font::EndFrame() {
    Impl& im = *impl_;
    ++im.frame;
    // An entry last used in frame 10 survives through frame 130 and goes at 131. Glyphs store
    // frame + 1 and last one frame longer. A cached line does not refresh its glyphs, but it holds
    // its own pixels and outlives them.
    const auto stale = [&](uint64_t used) { return im.frame > used + kKeepFrames; };
    std::erase_if(im.lines, [&](const auto& kv) { return stale(kv.second.used); });
    std::erase_if(im.glyphs, [&](const auto& kv) { return stale(kv.second.used); });
    std::erase_if(im.sizes, [&](const auto& kv) { return stale(kv.second.used); });
}
