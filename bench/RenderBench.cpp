/*
 * Times software drawing into a PixelCanvas: a mixed frame of shapes and text, a hexagon board,
 * and writing a finished canvas to a PNG. The mixed frame is laid out once, before the timing, and
 * its drawing does not alter it, so each pass paints the same content. The hexagon board instead
 * works out its positions inside the timed loop. Sizes are given for a 540-wide design and
 * multiplied by a scale factor, so a 1080-wide canvas gets the same picture at twice the size.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Font.h"
#include "engine/PixelCanvas.h"
#include "support/TempDir.h"

namespace {
struct Item {
    Affine map;
    Vec2 size;
    Shape shape;
    Color color;
};

struct Line {
    Affine map;
    // Not owned: the scene stores the address of the mask the font returns, which must stay valid
    // for as long as the scene is drawn.
    const TextMask* mask;
};

// A busy frame: 500 rounded rects and circles of mixed sizes, a quarter of them turned, and 100
// cached text lines, laid out on a 540-wide design scaled to the canvas.
struct Scene {
    std::vector<Item> items;
    std::vector<Line> lines;

    Scene(int width, int height) {
        uint32_t seed = 12345;
        // The unsigned product wraps at 32 bits by design. The top 24 bits divided by 2^24 give a
        // fraction from 0 up to but not including 1, and the fixed seed repeats the sequence on
        // each run.
        auto rnd = [&](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
        };
        float k = width / 540.f;
        for (int i = 0; i < 500; ++i) {
            float s = rnd(0, 1) < 0.8f ? rnd(12, 70) : rnd(70, 240);
            Vec2 size{s * k, (i % 2 ? s : s * rnd(0.4f, 1.2f)) * k};
            Vec2 at{rnd(0, float(width)), rnd(0, float(height))};
            // The centre may fall anywhere on the canvas, so shapes near an edge reach past it and
            // the drawing has to clip them.
            Affine m = Affine::Translate(at.x, at.y);
            // The turn goes between the two translations so that the shape rotates about its
            // centre, not its corner. Turned items have an even i, so they are all rounded rects.
            if (i % 4 == 0) m = Affine::Multiply(m, Affine::Rotate(rnd(0, 6.28f)));
            m = Affine::Multiply(m, Affine::Translate(-size.x / 2, -size.y / 2));
            Shape shape = i % 2 ? Shape{ShapeKind::Circle} : Shape{ShapeKind::RoundedRect, rnd(2, 16) * k};
            items.push_back({m, size, shape, Color(rnd(0, 1), rnd(0, 1), rnd(0, 1), i % 3 ? 1.f : 0.7f)});
        }
        for (int i = 0; i < 100; ++i) {
            // Four text sizes in turn: 18, 24, 30 and 36 at 540 wide, doubled at 1080.
            const TextMask& mask = Font::Default().RenderLine("Line " + std::to_string(i) + " Score 1024",
                                                              int((18 + i % 4 * 6) * k));
            // Like the UI: a tiny scale off 1 from rounding the pixel size, and sub-pixel positions.
            float scale = i % 2 ? 1.0125f : 1.f;
            Affine m{scale, 0, 0, scale, rnd(0, width - 200 * k), rnd(0, float(height))};
            lines.push_back({m, &mask});
        }
    }

    // The canvas is cleared whatever the flags say, so the shapes-only and text-only times each
    // include one clear and do not simply add up to the whole frame.
    void Draw(PixelCanvas& c, bool shapes = true, bool text = true) const {
        c.Clear(Color::Hex(0x1b2436));
        for (const Item& it : items)
            if (shapes) c.FillShape(it.map, it.size, it.shape, it.color);
        for (const Line& l : lines)
            if (text) c.DrawMask(l.map, l.mask->alpha.data(), l.mask->w, l.mask->h, Color::White());
    }
};

// range(2): 0 the whole frame, 1 shapes only, 2 text only.
void BM_RenderFrame(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1)), part = int(state.range(2));
    Scene scene(w, h);
    PixelCanvas canvas(w, h);
    for (auto _ : state) {
        scene.Draw(canvas, part != 2, part != 1);
        benchmark::DoNotOptimize(std::as_const(canvas).Data());
        // With the pixel pointer passed to DoNotOptimize, this makes the compiler treat the pixels
        // as read, so it cannot drop the drawing.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "part"})
    ->ArgsProduct({{540}, {960}, {0, 1, 2}})
    ->ArgsProduct({{1080}, {1920}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// A hexagon board as HexaMerge draws it: each cell's frame and face, and blocks on a third of
// them, a few turned as in a merge.
void BM_HexBoard(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 16 / 9;
    const float k = w / 540.f, cw = 82 * k, ch = 94 * k;
    PixelCanvas canvas(w, h);
    for (auto _ : state) {
        canvas.Clear(Color::Hex(0x1b2436));
        int n = 0;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row, ++n) {
                // Columns and rows step by 0.87 of a cell, and odd columns sit 0.43 of a cell
                // lower. At 540 wide, column 1, row 0 lands at x = 70 + 71.34 and y = 210 + 40.42.
                const float x = 70 * k + col * cw * 0.87f,
                            y = 210 * k + row * ch * 0.87f + (col % 2) * ch * 0.43f;
                // The order matters: the full-size frame goes first, then the smaller face over
                // it, leaving a rim 3 design units wide.
                for (float inset : {0.f, 3 * k}) {
                    Affine m = Affine::Translate(x + inset, y + inset);
                    canvas.FillShape(m, {cw - 2 * inset, ch - 2 * inset}, Shape{ShapeKind::Hexagon},
                                     inset > 0 ? Color::Hex(0x242f48) : Color::Hex(0x34406a));
                }
                if (n % 3) continue;
                Affine m = Affine::Translate(x + cw / 2, y + ch / 2);
                // Only multiples of 3 get this far, so the turned blocks are n = 0, 12 and 24 of
                // the 35 cells.
                if (n % 4 == 0) m = Affine::Multiply(m, Affine::Rotate(0.3f));
                m = Affine::Multiply(m, Affine::Translate(-cw / 2 + 2 * k, -ch / 2 + 2 * k));
                canvas.FillShape(m, {cw - 4 * k, ch - 4 * k}, Shape{ShapeKind::Hexagon},
                                 Color::Hex(0xf2b63d));
            }
        benchmark::DoNotOptimize(std::as_const(canvas).Data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HexBoard)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_SavePng(benchmark::State& state) {
    Scene scene(540, 960);
    PixelCanvas canvas(540, 960);
    scene.Draw(canvas);
    const TempDir folder;
    const std::string path = folder.File("bench.png");
    for (auto _ : state) benchmark::DoNotOptimize(canvas.SavePng(path));
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);
}  // namespace
