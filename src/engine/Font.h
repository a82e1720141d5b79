// Text rasterising with the bundled font through stb_truetype, the same on every platform;
// glyphs and rendered lines are cached.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct TextMask {
    int w = 0, h = 0;            // pixels
    std::vector<uint8_t> alpha;  // w * h coverage
};

class Font {
  public:
    // The font compiled into the program.
    static Font& Default();
    ~Font();
    // One line of UTF-8 text at a pixel size; the reference stays valid until the cache is trimmed
    // at the end of a frame (EndFrame).
    const TextMask& RenderLine(const std::string& utf8, int pixelSize);
    // Width and height in pixels of one line.
    Vec2 MeasureLine(const std::string& utf8, int pixelSize);
    int LineHeight(int pixelSize);
    // Drops cached lines not used for a while.
    void EndFrame();
    // Lines currently held by the cache.
    size_t CachedLineCount() const;

  private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
