// Draws the app icon (the picture of assets/desktop/com.brixora.Brixora.svg) at one size as PNG,
// with the game's own renderer, so the installed icons need no image tools.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/PixelCanvas.h"

namespace {
// Shapes are given in the SVG's 256-unit space, y down, and mapped to the canvas.
void Fill(PixelCanvas& c, float scale, float x, float y, float w, float h, Shape shape, Color color) {
    Affine m = Affine::Multiply(Affine::Scale(scale, scale), Affine::Translate(x, y));
    c.FillShape(m, {w, h}, shape, color);
}
Shape Rounded(float r) {
    Shape s;
    s.kind = ShapeKind::RoundedRect;
    s.cornerRadius = r;
    return s;
}
Shape Of(ShapeKind kind) {
    Shape s;
    s.kind = kind;
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brixora_icon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "brixora_icon: size must be 16 to 1024\n");
        return 2;
    }
    PixelCanvas c(size, size);
    c.Clear(Color::Clear());
    const float k = size / 256.f;
    const Color white = Color::White();
    Fill(c, k, 8, 8, 240, 240, Rounded(52), Color::Hex(0x1B1E3C));
    Fill(c, k, 40, 40, 80, 80, Rounded(18), Color::Hex(0xFF6B6B));
    Fill(c, k, 136, 40, 80, 80, Rounded(18), Color::Hex(0xFFD43B));
    Fill(c, k, 40, 136, 80, 80, Rounded(18), Color::Hex(0x38D9A9));
    Fill(c, k, 136, 136, 80, 80, Rounded(18), Color::Hex(0x4DABF7));
    Shape ring = Of(ShapeKind::Ring);
    ring.ringWidth = 9;
    Fill(c, k, 55.5f, 55.5f, 49, 49, ring, white);
    Fill(c, k, 162, 66, 28, 28, Rounded(6), white);
    Fill(c, k, 58, 154, 44, 40, Of(ShapeKind::Triangle), white);
    Fill(c, k, 152, 150, 48, 52, Of(ShapeKind::Diamond), white);
    if (!c.SavePng(argv[2])) {
        std::fprintf(stderr, "brixora_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
