/*
 * Checks the software canvas by reading back its pixels. Most tests draw white on opaque black, so
 * one channel gives the coverage, which is compared with a shape's exact area or with single
 * pixels whose value can be worked out by hand. One table of shapes feeds both the area test and
 * the PNG test. Where two ways of drawing must agree, such as another clip origin or recorded
 * drawing, the buffers are compared byte for byte.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/PixelCanvas.h"

namespace {
constexpr float kPi = Mathf::Pi;

// Canvas cleared to opaque black, so after a white fill the red channel is the coverage.
PixelCanvas Black(int w = 100, int h = 100) {
    PixelCanvas c(w, h);
    c.Clear(Color::Black());
    return c;
}

float Cov(const PixelCanvas& c, int x, int y) {
    return c.PixelAt(x, y).r;
}

// Partly covered edge pixels add their fraction, so the sum approximates the drawn area in square
// pixels.
float TotalCoverage(const PixelCanvas& c) {
    float sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) sum += Cov(c, x, y);
    return sum;
}

// Takes a five-pointed star of outer radius 1, whose inner radius is cos 72 / cos 36 = 0.382 and
// whose area is about 1.123. Its bounds are 2 sin 72 = 1.902 wide and 1 + cos 36 = 1.809 high, so
// it is stretched to fill w x h. For 40 x 30 that gives about 391.
float StarArea(float w, float h) {
    float inner = std::cos(0.4f * kPi) / std::cos(0.2f * kPi);
    float unit = 5 * inner * std::sin(0.2f * kPi);  // ten triangles centre-outer-inner
    return unit * w / (2 * std::sin(0.4f * kPi)) * h / (1 + std::cos(0.2f * kPi));
}

struct ShapeCase {
    const char* name;
    Shape shape;
    float area;  // of a 40 x 30 local rectangle
};

// The areas follow from what is cut off the 40 x 30 rectangle. A corner radius of 8 loses (4 - pi)
// * 64, about 55 in all. A ring 5 thick loses an inner ellipse of 30 x 20. A hexagon loses four
// corner triangles of 1/16 each, leaving three quarters.
std::vector<ShapeCase> Shapes() {
    const float w = 40, h = 30;
    return {
        {"rect", {ShapeKind::Rect}, w * h},
        {"rounded", {ShapeKind::RoundedRect, 8}, w * h - (4 - kPi) * 64},
        {"circle", {ShapeKind::Circle}, kPi * w * h / 4},
        {"ring", {ShapeKind::Ring, 0, 5}, kPi / 4 * (w * h - (w - 10) * (h - 10))},
        {"hex pointy", {ShapeKind::Hexagon, 0, 0, true}, 0.75f * w * h},
        {"hex flat", {ShapeKind::Hexagon, 0, 0, false}, 0.75f * w * h},
        {"triangle", {ShapeKind::Triangle}, w * h / 2},
        {"diamond", {ShapeKind::Diamond}, w * h / 2},
        {"star", {ShapeKind::Star}, StarArea(w, h)},
    };
}

// Every shape, placed plainly and under rotation with non-uniform scale, covers its area, fills
// its centre and leaves everything outside its mapped bounds untouched.
TEST(PixelCanvas, ShapesCoverTheirAreaUnderAnyMap) {
    const Vec2 size{40, 30};
    // The first map puts edges at fractions of a pixel; the second turns about the shape's centre
    // and stretches it unevenly.
    const Affine maps[] = {
        Affine::Translate(30.25f, 35.5f),
        Affine::Multiply(
            Affine::Translate(50, 50),
            Affine::Multiply(Affine::Rotate(0.6f),
                             Affine::Multiply(Affine::Scale(1.5f, 0.8f), Affine::Translate(-20, -15)))),
        Affine{1, 0, 0, -1, 30, 65},  // y flipped, as the UI draws
    };
    for (const ShapeCase& sc : Shapes()) {
        for (const Affine& m : maps) {
            SCOPED_TRACE(sc.name);
            PixelCanvas c = Black();
            c.FillShape(m, size, sc.shape, Color::White());
            // The determinant is the map's area factor: 1.5 * 0.8 = 1.2 turns the 1200 of the
            // rectangle into 1440. The flipped map has -1, hence the absolute value.
            float det = std::fabs(m.a * m.d - m.b * m.c);
            EXPECT_NEAR(TotalCoverage(c), sc.area * det, sc.area * det * 0.015f);
            // A ring is hollow at its centre, so it is left out. The triangle is probed lower
            // down, nearer its base, where it is wider.
            if (sc.shape.kind != ShapeKind::Ring) {
                Vec2 mid = m.Apply({20, sc.shape.kind == ShapeKind::Triangle ? 22.f : 15.f});
                EXPECT_FLOAT_EQ(Cov(c, int(mid.x), int(mid.y)), 1.f);
            }
            // Interior and empty blocks are skipped wholesale; shifting the block grid must not show.
            PixelCanvas shifted = Black();
            shifted.PushClip({3, 5, 97, 95});
            shifted.FillShape(m, size, sc.shape, Color::White());
            // Only the clipped part is compared: rows from 5 on, and in each the 97 pixels from
            // column 3 on, at 4 bytes each. Equality is exact, so even edge pixels may not depend
            // on where the clip starts.
            for (int y = 5; y < 100; ++y)
                ASSERT_EQ(
                    std::memcmp(c.Data() + (y * 100 + 3) * 4, shifted.Data() + (y * 100 + 3) * 4, 97 * 4), 0);
            Affine inv = m.Inverse();
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    // Each pixel centre is mapped back into the shape's own units. The margin of 2
                    // leaves room for antialiased edges just outside the rectangle.
                    Vec2 p = inv.Apply({x + 0.5f, y + 0.5f});
                    bool far = p.x < -2 || p.y < -2 || p.x > size.x + 2 || p.y > size.y + 2;
                    if (far) {
                        ASSERT_EQ(Cov(c, x, y), 0.f) << x << "," << y;
                    }
                }
        }
    }
}

// A pixel covers one unit, so an edge at 20.5 splits pixel 20 in two and should give about 0.5.
// The tolerance leaves room for curved edges and approximate coverage. For the ring of thickness 4
// the inner edge lies at 24.5, in pixel 24.
TEST(PixelCanvas, PixelsOnAnEdgeAreHalfCovered) {
    // A square turned a quarter about its centre, its left edge running through pixel centres.
    Affine turned = Affine::Multiply(Affine::Translate(40.5f, 40),
                                     Affine::Multiply(Affine::Rotate(kPi / 2), Affine::Translate(-20, -20)));
    struct Case {
        Shape shape;
        Affine map;
        int x, y;
    } cases[] = {
        {{ShapeKind::Rect}, Affine::Translate(20.5f, 20), 20, 30},
        {{ShapeKind::Rect}, turned, 20, 40},
        {{ShapeKind::RoundedRect, 6}, Affine::Translate(20.5f, 20), 20, 40},
        {{ShapeKind::Circle}, Affine::Translate(20.5f, 20.5f), 20, 40},
        {{ShapeKind::Ring, 0, 4}, Affine::Translate(20.5f, 20.5f), 20, 40},
        {{ShapeKind::Ring, 0, 4}, Affine::Translate(20.5f, 20.5f), 24, 40},  // inner edge
        {{ShapeKind::Hexagon, 0, 0, true}, Affine::Translate(20.5f, 20.5f), 20, 40},
        {{ShapeKind::Hexagon, 0, 0, false}, Affine::Translate(20.5f, 20.5f), 40, 20},
        {{ShapeKind::Triangle}, Affine::Translate(20.5f, 20.5f), 40, 60},
    };
    for (const Case& k : cases) {
        PixelCanvas c = Black();
        c.FillShape(k.map, {40, 40}, k.shape, Color::White());
        EXPECT_NEAR(Cov(c, k.x, k.y), 0.5f, 0.06f) << int(k.shape.kind) << " at " << k.x << "," << k.y;
    }
}

TEST(PixelCanvas, AffineComposesAndInverts) {
    Affine r = Affine::Rotate(kPi / 2);
    Vec2 p = r.Apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    // Multiply applies its right-hand map first, so the order reads from the inside out: scale,
    // rotate, translate.
    Affine m = Affine::Multiply(Affine::Translate(5, 7), Affine::Multiply(r, Affine::Scale(2, 3)));
    Vec2 q = m.Apply({1, 1});  // scale (2,3), rotate to (-3,2), translate
    EXPECT_NEAR(q.x, 2, 1e-5f);
    EXPECT_NEAR(q.y, 9, 1e-5f);
    Vec2 back = m.Inverse().Apply(q);
    EXPECT_NEAR(back.x, 1, 1e-5f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
    // A map that flattens x has no true inverse. The result must send points outside even this
    // huge rectangle, so a lookup through it finds nothing inside a shape.
    Vec2 flat = Affine::Scale(0, 1).Inverse().Apply({0, 0});
    EXPECT_FALSE(Rect({-1e9f, -1e9f, 2e9f, 2e9f}).Contains(flat));
}

TEST(PixelCanvas, RotationTurnsTheShape) {
    // A 40 x 4 bar turned a quarter about its centre stands upright.
    PixelCanvas c = Black();
    Affine m = Affine::Multiply(Affine::Translate(50, 50),
                                Affine::Multiply(Affine::Rotate(kPi / 2), Affine::Translate(-20, -2)));
    c.FillShape(m, {40, 4}, {ShapeKind::RoundedRect, 1}, Color::White());
    // The upright bar covers x from 48 to 52 and y from 30 to 70. The two empty pixels checked
    // next would lie inside the bar if it had not been turned.
    EXPECT_FLOAT_EQ(Cov(c, 50, 35), 1.f);
    EXPECT_FLOAT_EQ(Cov(c, 50, 64), 1.f);
    EXPECT_EQ(Cov(c, 35, 50), 0.f);
    EXPECT_EQ(Cov(c, 64, 50), 0.f);
}

TEST(PixelCanvas, ClipsNestAndBoundDrawing) {
    PixelCanvas c = Black();
    // A new clip is cut with the one below it: 10 to 50 within 0 to 30 leaves 10 to 30, a 20 x 20
    // square. That is why the fill adds exactly 400 pixels, and why its rounded corners, outside
    // the clip, do not matter.
    c.PushClip({0, 0, 30, 30});
    c.PushClip({10, 10, 40, 40});
    EXPECT_EQ(c.CurrentClip(), (IRect{10, 10, 20, 20}));
    c.FillShape(Affine{}, {100, 100}, {ShapeKind::RoundedRect, 2}, Color::White());
    c.PopClip();
    EXPECT_EQ(c.CurrentClip(), (IRect{0, 0, 30, 30}));
    c.PopClip();
    c.PopClip();  // one too many is harmless
    EXPECT_EQ(c.CurrentClip(), (IRect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(TotalCoverage(c), 400.f);
    EXPECT_FLOAT_EQ(Cov(c, 10, 10), 1.f);
    EXPECT_FLOAT_EQ(Cov(c, 29, 29), 1.f);
    EXPECT_EQ(Cov(c, 30, 29), 0.f);

    // The same four bytes serve as a 2 x 2 mask and then as one white RGBA pixel.
    uint8_t mask[4] = {255, 255, 255, 255};
    c.PushClip({60, 60, 5, 5});
    c.DrawMask(Affine::Scale(100, 100), mask, 2, 2, Color::White());
    // The mask reaches 200 pixels and fills the 5 x 5 clip, adding 25. This image ends at 50,
    // short of the clip, so it adds nothing and the total is 425.
    c.DrawImage(Affine::Scale(50, 50), mask, 1, 1, Color::White());
    c.PopClip();
    EXPECT_FLOAT_EQ(TotalCoverage(c), 425.f);
}

TEST(PixelCanvas, BlendsSourceOverWithStraightAlpha) {
    PixelCanvas opaque(4, 4);
    opaque.Clear({1, 0, 0, 1});
    opaque.FillShape(Affine{}, {4, 4}, {}, {0, 0, 1, 0.5f});
    Color p = opaque.PixelAt(1, 1);
    EXPECT_NEAR(p.r, 0.5f, 0.01f);
    EXPECT_NEAR(p.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(p.a, 1.f);

    PixelCanvas clear(4, 4);
    clear.Clear(Color::Clear());
    clear.FillShape(Affine{}, {4, 4}, {}, {1, 0, 0, 0.5f});
    // Alpha becomes 0.5 + 0.5 * 0.5 = 0.75. Red keeps a weight of 0.25 and blue has 0.5; dividing
    // by 0.75 gives 1/3 and 2/3, since colours are stored without alpha multiplied in.
    clear.FillShape(Affine{}, {4, 4}, {}, {0, 0, 1, 0.5f});
    Color q = clear.PixelAt(2, 2);
    EXPECT_NEAR(q.a, 0.75f, 0.01f);
    EXPECT_NEAR(q.r, 1 / 3.f, 0.01f);
    EXPECT_NEAR(q.b, 2 / 3.f, 0.01f);

    // A fully opaque colour replaces what was there exactly, with no trace of the earlier layers.
    clear.FillShape(Affine{}, {4, 4}, {}, {0, 1, 0, 1});
    EXPECT_EQ(clear.PixelAt(0, 0), (Color{0, 1, 0, 1}));
}

TEST(PixelCanvas, MasksAndImagesSampleBilinearly) {
    const uint8_t mask[2 * 2] = {255, 0, 0, 255};
    PixelCanvas c = Black(20, 20);
    // A mask's own units are its texels, so a whole-pixel shift copies each texel straight onto
    // one pixel.
    c.DrawMask(Affine::Translate(3, 4), mask, 2, 2, Color::White());
    EXPECT_FLOAT_EQ(Cov(c, 3, 4), 1.f);
    EXPECT_EQ(Cov(c, 4, 4), 0.f);
    EXPECT_FLOAT_EQ(Cov(c, 4, 5), 1.f);

    // Shifted half a pixel, each pixel centre lies between texels.
    PixelCanvas h = Black(20, 20);
    const uint8_t full[2] = {255, 255};
    // The mask spans 5.5 to 7.5. The centres of pixels 5 and 7 fall on its ends, halfway between a
    // full texel and the outside, which counts as zero. Pixel 6 lies between two full texels and
    // stays at 1.
    h.DrawMask(Affine::Translate(5.5f, 5), full, 2, 1, Color::White());
    EXPECT_NEAR(Cov(h, 5, 5), 0.5f, 0.02f);
    EXPECT_NEAR(Cov(h, 6, 5), 1.f, 0.02f);
    EXPECT_NEAR(Cov(h, 7, 5), 0.5f, 0.02f);

    // Turned a quarter, a 3x1 bar stands upright; turned a half, it matches the mirrored scale.
    const uint8_t bar[3] = {255, 128, 255};
    PixelCanvas up = Black(30, 30);
    // The first texel centre (0.5, 0.5) scales to (2, 2), turns to (-2, 2) and lands at (18.5,
    // 12.5), the centre of pixel (18, 12). The next texel, 128, lies 4 pixels further down.
    Affine quarter = Affine::Multiply(Affine::Translate(20.5f, 10.5f),
                                      Affine::Multiply(Affine::Rotate(kPi / 2), Affine::Scale(4, 4)));
    up.DrawMask(quarter, bar, 3, 1, Color::White());
    EXPECT_FLOAT_EQ(Cov(up, 18, 12), 1.f);  // texel centres land on pixel centres
    EXPECT_NEAR(Cov(up, 18, 16), 0.5f, 0.02f);
    EXPECT_EQ(Cov(up, 18, 8), 0.f);
    EXPECT_EQ(Cov(up, 23, 16), 0.f);
    PixelCanvas turned = Black(30, 30), mirrored = Black(30, 30);
    Affine half = Affine::Multiply(Affine::Translate(20.3f, 15),
                                   Affine::Multiply(Affine::Rotate(kPi), Affine::Scale(4, 3)));
    turned.DrawMask(half, bar, 3, 1, Color::White());
    // The same map written out without sine and cosine. Rounding in the turned one can shift a
    // sample slightly, so a difference of one colour level is allowed.
    mirrored.DrawMask(Affine{-4, 0, 0, -3, 20.3f, 15}, bar, 3, 1, Color::White());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_NEAR(Cov(turned, x, y), Cov(mirrored, x, y), 1.5f / 255) << x << "," << y;

    // A 2x2 image scaled 5x and turned: the middle of each quadrant keeps its texel, times the tint.
    const uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    PixelCanvas img = Black(20, 20);
    Affine m = Affine::Multiply(Affine::Translate(10, 10),
                                Affine::Multiply(Affine::Rotate(kPi), Affine::Scale(5, 5)));
    // The image is first centred on the origin, so the half turn swaps opposite quadrants: the red
    // first texel goes from top left to bottom right, around pixel (12, 12). The tint's alpha of
    // 0.5 halves each colour over black.
    img.DrawImage(Affine::Multiply(m, Affine::Translate(-1, -1)), rgba, 2, 2, {1, 1, 1, 0.5f});
    Color red = img.PixelAt(12, 12), green = img.PixelAt(7, 12), blue = img.PixelAt(12, 7);
    EXPECT_NEAR(red.r, 0.5f, 0.02f);
    EXPECT_NEAR(green.g, 0.5f, 0.02f);
    EXPECT_NEAR(blue.b, 0.5f, 0.02f);
    EXPECT_EQ(img.PixelAt(7, 7), Color::Black());  // transparent texel
}

// PNG numbers have their highest byte first. The first byte is widened to unsigned before the
// shift, so a set top bit cannot overflow a signed int.
uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

TEST(PixelCanvas, SavesAPngThatDecodesToItsPixels) {
    PixelCanvas c(120, 90);
    // A half transparent background makes the file carry alpha values other than 255.
    c.Clear(Color::Hex(0x20304a, 0.5f));
    float x = 4;
    for (const ShapeCase& sc : Shapes()) {
        Affine m = Affine::Multiply(Affine::Translate(x + 6, 20), Affine::Rotate(x * 0.01f));
        c.FillShape(Affine::Multiply(m, Affine::Scale(0.3f, 0.5f)), {40, 30}, sc.shape, Color::Hex(0xffc040));
        x += 12;
    }
    const std::string path = testing::TempDir() + "brixora-canvas.png";
    ASSERT_TRUE(c.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(f.size(), 8u);
    ASSERT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so it takes 12
    // + len bytes. The length is checked against the file's end before the data is touched.
    for (size_t at = 8; at + 12 <= f.size();) {
        uint32_t len = BigEndian(&f[at]);
        ASSERT_LE(at + 12 + len, f.size());
        std::string type(f.begin() + at + 4, f.begin() + at + 8);
        // The checksum covers the type and the data but not the length.
        EXPECT_EQ(BigEndian(&f[at + 8 + len]), crc32(0, &f[at + 4], len + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(&f[at + 8]), 120u);
            EXPECT_EQ(BigEndian(&f[at + 12]), 90u);
            EXPECT_EQ(f[at + 16], 8);  // bit depth
            EXPECT_EQ(f[at + 17], 6);  // RGBA
        }
        if (type == "IDAT") idat.insert(idat.end(), f.begin() + at + 8, f.begin() + at + 8 + len);
        types.push_back(type);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row has one filter byte before its 120 * 4 colour bytes, which makes 90 * 481 = 43290
    // bytes.
    std::vector<uint8_t> raw(90 * (120 * 4 + 1));
    // uncompress reads this as the room available and overwrites it with the size produced.
    uLongf rawLen = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawLen, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(rawLen, raw.size());
    for (int y = 0; y < 90; ++y) {
        // Filter 0 means the row is stored as it is, so it can be compared directly with the
        // canvas.
        ASSERT_EQ(raw[y * (120 * 4 + 1)], 0);
        ASSERT_EQ(std::memcmp(&raw[y * (120 * 4 + 1) + 1], c.Data() + y * 120 * 4, 120 * 4), 0)
            << "row " << y;
    }
    EXPECT_FALSE(c.SavePng("/nonexistent-dir/x.png"));
}
}  // namespace

// Drawing noted and then done in bands over the workers gives the same pixels as drawing at
// once: shapes of every kind, turned and clipped, masks and images.
TEST(PixelCanvasBands, BandedDrawingEqualsDrawingAtOnce) {
    PixelCanvas direct(720, 1280), banded(720, 1280);
    std::vector<uint8_t> mask(37 * 23), rgba(19 * 11 * 4);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = uint8_t(i * 37);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 53 + 7);
    auto draw = [&](PixelCanvas& c) {
        c.Clear(Color::Hex(0x203040));
        // The different remainders mix the cases: every third shape is turned, every eleventh is
        // clipped, and three quarters are opaque. At i = 0 the clip starts at (-40, -40), off the
        // canvas. Shapes overlap, so a changed drawing order would show.
        for (int i = 0; i < 300; ++i) {
            float x = float((i * 97) % 700), y = float((i * 211) % 1260), s = 20.f + float(i % 9) * 30;
            Affine m =
                Affine::Multiply(Affine::Translate(x, y), Affine::Rotate(i % 3 ? 0.f : 0.1f * float(i)));
            Shape shape{ShapeKind(i % 8), s / 5, s / 7, i % 2 == 0};
            if (i % 11 == 0) c.PushClip({int(x) - 40, int(y) - 40, 120, 90});
            c.FillShape(m, {s, s * 0.7f}, shape,
                        Color(float(i % 5) / 4, 0.5f, float(i % 7) / 6, i % 4 ? 1.f : 0.6f));
            if (i % 13 == 0)
                c.DrawMask(Affine::Multiply(m, Affine::Scale(1.7f, 1.3f)), mask.data(), 37, 23,
                           Color::White());
            if (i % 17 == 0) c.DrawImage(m, rgba.data(), 19, 11, Color(1, 1, 1, 0.8f));
            if (i % 11 == 0) c.PopClip();
        }
        c.ClearRect({100, 100, 50, 700}, Color::Black());
    };
    draw(direct);
    // The calls up to EndRecording are only noted, and the pixels are read after it. The mask and
    // image buffers stay alive and unchanged past that point.
    banded.BeginRecording();
    draw(banded);
    banded.EndRecording();
    EXPECT_EQ(std::memcmp(direct.Data(), banded.Data(), size_t(720) * 1280 * 4), 0);
}
