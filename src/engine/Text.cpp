/*
 * Turns a string with simple markup into laid-out lines and draws them. ParseRuns splits the text
 * into runs of one colour and link, Layout wraps them into lines at a given size, and FitSize
 * repeats Layout at smaller sizes until the text fits. Laid caches the outcome, and Draw, LaidSize
 * and FindLinkAt read from it, so what is drawn and what is hit share one layout. Sizes are in
 * canvas units until Draw converts them to pixels.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/Font.h"
#include "engine/GameObject.h"

namespace {
// Measures at a fixed reference size and scales, so layout does not depend on the window.
constexpr int kMeasurePx = 64;
float Measure(const std::string& s, float size) {
    if (s.empty()) return 0;
    return Font::Default().MeasureLine(s, kMeasurePx).x * size / kMeasurePx;
}
float LineHeightUnits(float size, float spacing) {
    return Font::Default().LineHeight(kMeasurePx) * size / kMeasurePx * spacing;
}
size_t Utf8CharLen(unsigned char c) {
    if (c < 0x80) return 1;
    // The top bits of the first byte give the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A
    // stray or invalid byte counts as 1, so a scan still moves forward.
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}
bool ParseHexColor(const std::string& s, Color& out) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Checked digit by digit because stoul would accept a sign or a 0x prefix, and throws when it
    // finds no number.
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    unsigned v = std::stoul(h.substr(0, 6), nullptr, 16);
    // For #FF800080 the colour is FF8000 and the alpha 0x80 / 255, about 0.5; six digits mean
    // opaque.
    out = Color::Hex(v, h.size() == 8 ? std::stoul(h.substr(6, 2), nullptr, 16) / 255.f : 1.f);
    return true;
}
}  // namespace

std::vector<Text::Run> Text::ParseRuns() const {
    std::vector<Run> runs;
    if (!richText) {
        runs.push_back({text, color, false, "", 0});
        return runs;
    }
    std::vector<Color> colors;
    std::string link, cur;
    // Ends the current run with the colour and link in force, so each tag that changes either must
    // flush first. For example, a<color=#FF0000>b</color>c gives the runs a, b and c, with only b
    // having its own colour.
    auto flush = [&] {
        if (cur.empty()) return;
        Run r{cur, colors.empty() ? color : colors.back(), !colors.empty(), link, 0};
        runs.push_back(r);
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                Color c;
                bool known = true;
                if (tag.rfind("color=", 0) == 0 && ParseHexColor(tag.substr(6), c)) {
                    flush();
                    // Colours nest, so the closing tag returns to the enclosing one; a link does
                    // not nest and is simply cleared.
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind("link=", 0) == 0) {
                    flush();
                    link = tag.substr(5);
                    if (link.size() >= 2 && link.front() == '"' && link.back() == '"')
                        link = link.substr(1, link.size() - 2);
                } else if (tag == "/link") {
                    flush();
                    link.clear();
                } else if (tag == "b" || tag == "/b") {
                } else {
                    // An unknown tag or a colour that does not parse stays in the text as typed.
                    // Only its '<' is taken as a character here, so a real tag further on, as in
                    // x<y<b>, is still found.
                    known = false;
                }
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string Text::PlainText() const {
    std::string s;
    for (auto& r : ParseRuns()) s += r.text;
    return s;
}

std::vector<Text::Line> Text::Layout(float size) const {
    // There is at least one line even for empty text, and a final line break adds an empty one.
    std::vector<Line> lines(1);
    float maxW = transform().LocalRect().w;
    auto addPiece = [&](const Run& proto, const std::string& piece) {
        Line& ln = lines.back();
        // A piece with the same style as the last run is joined to it, so a line holds one run per
        // change of style, not one per word.
        if (!ln.runs.empty() && ln.runs.back().link == proto.link && ln.runs.back().color == proto.color &&
            ln.runs.back().hasColor == proto.hasColor)
            ln.runs.back().text += piece;
        else
            ln.runs.push_back({piece, proto.color, proto.hasColor, proto.link, 0});
        ln.width = 0;
        std::string whole;
        for (auto& r : ln.runs) whole += r.text;
        ln.width = Measure(whole, size);
    };
    for (const Run& run : ParseRuns()) {
        // Split into words (keeping the spaces) and explicit line breaks.
        size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word takes its trailing spaces with it: 'ab  cd' splits into 'ab  ' and 'cd'.
            // Stepping by whole UTF-8 characters keeps a multi-byte one in one piece.
            size_t j = i;
            while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n')
                j += Utf8CharLen(run.text[j]);
            while (j < run.text.size() && run.text[j] == ' ') ++j;
            std::string word = run.text.substr(i, j - i);
            i = j;
            Line& ln = lines.back();
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            // Trailing spaces of the new word do not count against the width. With 100 units of
            // room and a line at 60, a word of 41 wraps and one of 40 stays. An empty line takes
            // any word, so one wider than the box sticks out rather than wrapping forever.
            if (wrap && !ln.runs.empty() && ln.width + Measure(trimmed, size) > maxW + 0.5f) {
                // Drop trailing spaces of the finished line.
                auto& last = ln.runs.back().text;
                while (!last.empty() && last.back() == ' ') last.pop_back();
                std::string whole;
                for (auto& r : ln.runs) whole += r.text;
                ln.width = Measure(whole, size);
                lines.emplace_back();
            }
            addPiece(run, word);
        }
    }
    // Run widths are measured last, since joining pieces and dropping trailing spaces change the
    // texts until then.
    for (auto& ln : lines)
        for (auto& r : ln.runs) r.width = Measure(r.text, size);
    return lines;
}

float Text::FitSize() const {
    if (!bestFit) return fontSize;
    Rect r = transform().LocalRect();
    float size = fontSize;
    // Each step takes 8% off: 40, 36.8, 33.9 and so on, down to minFontSize, which is returned
    // even if the text still does not fit. Wrapping is redone every time because smaller text may
    // need fewer lines.
    for (int guard = 0; guard < 40 && size > minFontSize; ++guard) {
        auto lines = Layout(size);
        float h = LineHeightUnits(size, lineSpacing) * lines.size();
        float w = 0;
        for (auto& l : lines) w = std::max(w, l.width);
        if (h <= r.h + 0.5f && w <= r.w + 0.5f) break;
        size = std::max(minFontSize, size * 0.92f);
    }
    return size;
}

const Text::Cache& Text::Laid() const {
    Rect r = transform().LocalRect();
    Cache& c = cache_;
    // A field that affects the layout must be both compared here and copied below, or a change to
    // it would leave the old lines in place. The base colour is left out because Draw reads it
    // afresh for runs without a colour of their own.
    if (c.text != text || c.fontSize != fontSize || c.w != r.w || c.h != r.h || c.wrap != wrap ||
        c.bestFit != bestFit || c.richText != richText || c.lineSpacing != lineSpacing ||
        c.minFontSize != minFontSize) {
        c.text = text;
        c.fontSize = fontSize;
        c.w = r.w;
        c.h = r.h;
        c.wrap = wrap;
        c.bestFit = bestFit;
        c.richText = richText;
        c.lineSpacing = lineSpacing;
        c.minFontSize = minFontSize;
        c.size = FitSize();
        c.lines = Layout(c.size);
    }
    return c;
}

float Text::EffectiveFontSize() const {
    return Laid().size;
}

Vec2 Text::LaidSize() const {
    // Layout would give empty text one line, and so a height; here it takes no room at all.
    if (text.empty()) return {0, 0};
    const Cache& laid = Laid();
    float width = 0;
    for (const Line& line : laid.lines) width = std::max(width, line.width);
    return {width, LineHeightUnits(laid.size, lineSpacing) * float(laid.lines.size())};
}

// Left end and top of line `li` in local units, after alignment.
Vec2 Text::LineOrigin(const Cache& laid, size_t li) const {
    Rect r = transform().LocalRect();
    float lh = LineHeightUnits(laid.size, lineSpacing);
    float total = lh * laid.lines.size();
    // Alignments count row by row, three to a row: 5 is row 1, column 2, the middle right.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    // y grows upwards and r.y is the bottom edge. Two lines of 20 in a box from 0 to 100 start at
    // 100 for the top row, 70 for the middle and 40 for the bottom.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + r.h / 2 + total / 2 : r.y + total;
    float w = laid.lines[li].width;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    return {x, top - lh * li};
}

void Text::Draw(const DrawContext& ctx) {
    if (text.empty()) return;
    float a = color.a * ctx.alpha;
    if (a <= 0.001f) return;
    const Cache& laid = Laid();
    float size = laid.size;
    const auto& lines = laid.lines;
    float lh = LineHeightUnits(size, lineSpacing);
    // Glyphs are rendered at a whole pixel size and scaled back by k, so the text keeps its canvas
    // size: 26.6 pixels become 27 and the mask is shrunk to match.
    int px = std::max(1, int(std::lround(size * ctx.pixelsPerUnit)));
    float k = px / size;  // mask pixels per canvas unit
    Font& font = Font::Default();
    auto drawPass = [&](Vec2 off, bool isShadow) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& ln = lines[li];
            Vec2 o = LineOrigin(laid, li);
            float x = o.x;
            // Extra line spacing is split above and below the glyphs: with a line height of 20 and
            // spacing 1.5, the text sits 5 units below the top of its 30-unit line.
            float y = o.y - (lh - LineHeightUnits(size, 1)) / 2;
            for (const Run& run : ln.runs) {
                const TextMask& m = font.RenderLine(run.text, px);
                if (m.w > 0) {
                    // Mask rows run downwards while local y runs upwards, hence the negative y
                    // scale.
                    Affine local{1 / k, 0, 0, -1 / k, x + off.x, y + off.y};
                    Color c = isShadow            ? shadowColor
                              : run.hasColor      ? run.color
                              : !run.link.empty() ? linkColor
                                                  : color;
                    // A colour tag brings its own alpha, which replaces that of the base colour;
                    // plain and link text use the base alpha.
                    c.a = isShadow ? shadowColor.a * a : (run.hasColor ? c.a * ctx.alpha : a);
                    ctx.canvas->DrawMask(Affine::Multiply(ctx.localToPixel, local), m.alpha.data(), m.w, m.h,
                                         c);
                }
                // Advances by the layout's width even when the mask is empty, so FindLinkAt, which
                // adds up the same widths, finds runs where they are drawn.
                x += run.width;
            }
        }
    };
    // The shadow of the whole text goes first so that it lies under every glyph. Its offset is
    // stated for size 40 and is halved at size 20.
    if (shadow) drawPass(shadowOffset * (size / 40.f), true);
    drawPass({0, 0}, false);
}

bool Text::HitTest(Vec2 p) const {
    return transform().LocalRect().Contains(p);
}

std::string Text::FindLinkAt(Vec2 p) const {
    const Cache& laid = Laid();
    const auto& lines = laid.lines;
    float lh = LineHeightUnits(laid.size, lineSpacing);
    for (size_t li = 0; li < lines.size(); ++li) {
        Vec2 o = LineOrigin(laid, li);
        // The origin is the line's top, so the line reaches down from y1 to y0. The first run
        // under the point decides, and plain text there gives an empty link.
        float y1 = o.y, y0 = y1 - lh;
        if (p.y < y0 || p.y > y1) continue;
        const Line& ln = lines[li];
        float x = o.x;
        for (const Run& run : ln.runs) {
            float w = run.width;
            if (p.x >= x && p.x <= x + w) return run.link;
            x += w;
        }
    }
    return "";
}

uint64_t Text::VisualHash() const {
    Rect r = transform().LocalRect();
    uint64_t h = HashMix(0x84222325CBF29CE4ull, std::hash<std::string>{}(text));
    h = HashColor(h, color);
    h = HashFloat(HashFloat(HashFloat(h, fontSize), minFontSize), lineSpacing);
    // Alignment fills the low 8 bits and the flags follow from bit 8, so they do not overlap:
    // alignment 4 with wrap and shadow gives 4 + 256 + 2048 = 2308.
    h = HashMix(h, uint64_t(alignment) | uint64_t(wrap) << 8 | uint64_t(bestFit) << 9 |
                       uint64_t(richText) << 10 | uint64_t(shadow) << 11);
    h = HashColor(HashColor(h, linkColor), shadowColor);
    h = HashFloat(HashFloat(h, shadowOffset.x), shadowOffset.y);
    return HashFloat(HashFloat(HashFloat(HashFloat(h, r.x), r.y), r.w), r.h);
}
