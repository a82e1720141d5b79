// A UTF-8 label: size in canvas units, colour, alignment, word wrap, shrink-to-fit, and simple
// rich text (<color=#RRGGBB>..</color>, <link="id">..</link>) whose links can be hit-tested.
#pragma once
#include <string>
#include <vector>

#include "engine/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    COMPONENT(Text)
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = true;  // shrink (down to minFontSize) until the text fits its rectangle
    float minFontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    Color linkColor = Color::Hex(0x3D8BFF);
    // Soft drop shadow under the glyphs.
    bool shadow = false;
    Color shadowColor = Color(0, 0, 0, 0.35f);
    Vec2 shadowOffset{0, -4};

    void Draw(const DrawContext& ctx) override;
    uint64_t VisualHash() const override;
    bool HitTest(Vec2 localPoint) const override;
    // The link id at a local point, or "" when none.
    std::string FindLinkAt(Vec2 localPoint) const;
    // The text with rich-text tags removed.
    std::string PlainText() const;
    // Font size actually used after shrink-to-fit (canvas units).
    float EffectiveFontSize() const;
    // The block its laid-out lines fill: the widest line by the lines' height (canvas units).
    Vec2 LaidSize() const;

    struct Run {
        std::string text;
        Color color;
        bool hasColor = false;
        std::string link;
        float width = 0;  // canvas units, filled by layout
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;  // canvas units
    };

  private:
    struct Cache {
        std::string text;
        float fontSize = -1, w = -1, h = -1;
        float lineSpacing = -1, minFontSize = -1;
        bool wrap = false, bestFit = false, richText = false;
        float size = 0;
        std::vector<Line> lines;
    };
    mutable Cache cache_;
    // Shrink-to-fit size and its lines, recomputed only when the text or its box changes.
    const Cache& Laid() const;
    Vec2 LineOrigin(const Cache& laid, size_t line) const;
    std::vector<Line> Layout(float size) const;
    std::vector<Run> ParseRuns() const;
    float FitSize() const;
};
