// Software drawing surface (RGBA8, straight alpha): anti-aliased procedural shapes, alpha masks
// (text) and images, clipped. The window shows it; headless runs save it as PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const;
    // (outer * inner)(p) = outer(inner(p))
    static Affine Multiply(const Affine& outer, const Affine& inner);
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float radians);
};

enum class ShapeKind { Rect, RoundedRect, Circle, Ring, Hexagon, Triangle, Diamond, Star };

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    float cornerRadius = 0;  // RoundedRect, in local units
    float ringWidth = 0;     // Ring: thickness in local units; Rect, RoundedRect: drawn as an outline
    bool pointyTop = true;   // Hexagon orientation
};

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
    bool operator==(const IRect&) const = default;
};

class PixelCanvas {
  public:
    PixelCanvas(int width = 1, int height = 1);
    void Resize(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }
    const uint8_t* Data() const { return px_.data(); }  // RGBA8, row-major, top row first
    uint8_t* Data() { return px_.data(); }
    Color PixelAt(int x, int y) const;

    void Clear(Color c);
    void ClearRect(IRect r, Color c);
    // Clips nest: each push intersects with the current clip.
    void PushClip(IRect r);
    void PopClip();
    IRect CurrentClip() const;

    // Fills `shape` over the local rectangle [0, size.x] x [0, size.y], mapped to pixels by
    // `localToPixel`, blended over what is there. Edges are anti-aliased.
    void FillShape(const Affine& localToPixel, Vec2 size, const Shape& shape, Color color);
    // An 8-bit coverage mask of mw x mh, mapped to pixels by `maskToPixel` (bilinear), tinted.
    void DrawMask(const Affine& maskToPixel, const uint8_t* mask, int mw, int mh, Color color);
    // An RGBA8 image mapped like a mask, multiplied by `tint`.
    void DrawImage(const Affine& imageToPixel, const uint8_t* rgba, int iw, int ih, Color tint);

    // Copies `r` of a canvas of the same size over this one (a cached layer put back).
    void CopyFrom(const PixelCanvas& source, IRect r);

    bool SavePng(const std::string& path) const;

    // Between these, drawing is only noted; EndRecording draws it all, in bands of rows over the
    // tile workers when there is enough of it. Every pixel comes out as if drawn at once, since a
    // pixel's value never depends on the clip it is drawn under.
    void BeginRecording();
    void EndRecording();
    // Bands the last recording was drawn in (1: on the calling thread alone).
    int LastBands() const { return lastBands_; }

  private:
    struct Command {
        enum class Kind { Shape, Mask, Image, Clear, Copy } kind;
        Affine m;
        Vec2 size;
        Shape shape;
        Color color;
        const uint8_t* data;
        int w, h;
        IRect clip;
    };
    void Record(const Command& c);
    void Run(const Command& c, IRect band);
    void ClearRectIn(IRect r, Color c);
    void CopyIn(IRect r, const uint8_t* source);
    void FillShapeIn(IRect clip, const Affine& localToPixel, Vec2 size, const Shape& shape, Color color);
    void DrawMaskIn(IRect clip, const Affine& maskToPixel, const uint8_t* mask, int mw, int mh, Color color);
    void DrawImageIn(IRect clip, const Affine& imageToPixel, const uint8_t* rgba, int iw, int ih, Color tint);

    int w_ = 1, h_ = 1;
    std::vector<uint8_t> px_;
    std::vector<IRect> clips_;
    bool recording_ = false;
    int lastBands_ = 1;
    std::vector<Command> commands_;
};
