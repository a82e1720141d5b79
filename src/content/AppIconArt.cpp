/*
 * Paints the app icon on a pixel canvas: a dark rounded plate, four coloured tiles on it and a
 * white symbol on each tile. Shapes are laid down back to front, so the order of the Fill calls in
 * Draw decides what covers what.
 */
#include "content/AppIconArt.h"

namespace {
// Shapes are given in the SVG's 256-unit space, y down, and mapped to the canvas.
void Fill(PixelCanvas& c, float scale, float x, float y, float w, float h, Shape shape, Color color) {
    // The scale covers the offset as well as the size: on a 512-pixel canvas it is 2, so a tile at
    // 136 starts at pixel 272.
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

namespace AppIconArt {
void Draw(PixelCanvas& c) {
    c.Clear(Color::Clear());
    const float k = c.Width() / 256.f;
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
}
}  // namespace AppIconArt
