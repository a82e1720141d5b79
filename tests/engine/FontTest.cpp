/*
 * Renders and measures single lines with the default font and checks the masks, the sizes and the
 * cache behind them. RenderLine returns a reference into that cache, and EndFrame ages the
 * entries, dropping lines that go unrequested for long enough. The default font is shared, so
 * entries from one test can still be cached in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Font.h"

namespace {
// An empty mask counts as 0, since max_element would return the end iterator, which must not be
// read.
int MaxAlpha(const TextMask& m) {
    return m.alpha.empty() ? 0 : *std::max_element(m.alpha.begin(), m.alpha.end());
}

TEST(Font, RendersLinesAsCoverageMasks) {
    Font& f = Font::Default();
    const TextMask& m = f.RenderLine("Brixora 2048", 32);
    ASSERT_GT(m.w, 0);
    ASSERT_GT(m.h, 0);
    EXPECT_EQ(m.alpha.size(), size_t(m.w) * m.h);
    // At least one pixel is fully covered, so the mask uses its whole range.
    EXPECT_EQ(MaxAlpha(m), 255);
    // Measuring and rendering must agree, or layout would reserve a different width than the mask
    // fills.
    EXPECT_EQ(m.w, int(f.MeasureLine("Brixora 2048", 32).x));
    EXPECT_EQ(m.h, f.LineHeight(32));
    // Ink sits inside the line, not everywhere.
    size_t inked = std::count_if(m.alpha.begin(), m.alpha.end(), [](uint8_t a) { return a > 0; });
    EXPECT_GT(inked, m.alpha.size() / 10);
    EXPECT_LT(inked, m.alpha.size() * 9 / 10);

    const TextMask& none = f.RenderLine("", 32);
    EXPECT_EQ(none.w, 0);
    EXPECT_EQ(none.h, 0);
    EXPECT_TRUE(none.alpha.empty());
}

TEST(Font, MeasuresGrowWithTextAndSize) {
    Font& f = Font::Default();
    EXPECT_LT(f.MeasureLine("A", 24).x, f.MeasureLine("AAAA", 24).x);
    EXPECT_LT(f.MeasureLine("Score", 20).x, f.MeasureLine("Score", 40).x);
    EXPECT_LT(f.LineHeight(20), f.LineHeight(40));
    EXPECT_EQ(f.MeasureLine("", 24).x, 0);
    // Sizes out of range are clamped rather than failing.
    EXPECT_GT(f.MeasureLine("x", 0).x, 0);
    EXPECT_GT(f.RenderLine("x", -3).w, 0);
}

TEST(Font, CacheKeepsLinesInUseAndDropsStaleOnes) {
    Font& f = Font::Default();
    // The addresses identify cache entries: an equal address later means that the entry was
    // reused.
    const TextMask* kept = &f.RenderLine("kept", 30);
    const TextMask* stale = &f.RenderLine("stale", 30);
    EXPECT_NE(kept, stale);
    f.EndFrame();
    EXPECT_EQ(&f.RenderLine("kept", 30), kept);  // same entry, not rendered again
    // One frame without a request is not enough to drop a line.
    EXPECT_EQ(&f.RenderLine("stale", 30), stale);
    size_t before = f.CachedLineCount();
    for (int i = 0; i < 200; ++i) {
        // Requested in each frame, so this entry never grows stale and keeps its address.
        f.RenderLine("kept", 30);
        f.EndFrame();
    }
    EXPECT_EQ(f.CachedLineCount(), 1u);  // "stale" and anything else left unused are gone
    EXPECT_LT(f.CachedLineCount(), before);
    EXPECT_EQ(&f.RenderLine("kept", 30), kept);
    // The old pointer may dangle by now, so only the new result is looked at.
    EXPECT_GT(f.RenderLine("stale", 30).w, 0);  // rendered afresh
    EXPECT_EQ(f.CachedLineCount(), 2u);
}
}  // namespace
