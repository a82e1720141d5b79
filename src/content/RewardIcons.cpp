/*
 * Draws the reward and advertisement icons out of flat shapes. The icon functions place their
 * shapes through Piece, with offsets and sizes given as fractions of `size`, and a later shape
 * covers an earlier one. The shapes turn raycastTarget off, so a button beneath an icon still gets
 * the clicks.
 */
#include "content/RewardIcons.h"

#include "content/Palette.h"
#include "content/Ui.h"

namespace RewardIcons {
namespace {
Image* Piece(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color color, ShapeKind kind,
             float radius = 0, float rotation = 0) {
    Image* img = Ui::Shape(name, parent, {0.5f, 0.5f}, pos, size, color, kind, radius);
    img->raycastTarget = false;
    img->transform().localRotation = rotation;
    return img;
}
}  // namespace

void Play(GameObject* parent, float size, Color color) {
    // The triangle's point faces right; nudged right so it looks centred.
    Piece("Play", parent, {size * 0.06f, 0}, {size * 0.8f, size * 0.7f}, color, ShapeKind::Triangle, 0, -90);
}

// Back to front: the box, the lid over its top edge, the ribbon over both, then the bow. At size
// 100 the ribbon runs from -42, the foot of the box, to 32, just above the lid's top at 30, where
// the halves of the bow meet it.
void Gift(GameObject* parent, float size) {
    const Color box = Palette::Negative, lid = Color::Hex(0xFF7F95), ribbon = Palette::Accent;
    Piece("Box", parent, {0, -size * 0.14f}, {size * 0.78f, size * 0.56f}, box, ShapeKind::RoundedRect,
          size * 0.06f);
    Piece("Lid", parent, {0, size * 0.2f}, {size * 0.9f, size * 0.2f}, lid, ShapeKind::RoundedRect,
          size * 0.05f);
    Piece("RibbonDown", parent, {0, -size * 0.05f}, {size * 0.16f, size * 0.74f}, ribbon, ShapeKind::Rect);
    Piece("BowLeft", parent, {-size * 0.14f, size * 0.38f}, {size * 0.3f, size * 0.2f}, ribbon,
          ShapeKind::RoundedRect, size * 0.1f, 25);
    Piece("BowRight", parent, {size * 0.14f, size * 0.38f}, {size * 0.3f, size * 0.2f}, ribbon,
          ShapeKind::RoundedRect, size * 0.1f, -25);
}

void Check(GameObject* parent, float size, Color color) {
    // Both strokes share this thickness, and half of it as the radius rounds their ends, so no
    // corner sticks out at the joint.
    const float w = size * 0.17f;
    Piece("Short", parent, {-size * 0.2f, -size * 0.05f}, {size * 0.42f, w}, color, ShapeKind::RoundedRect,
          w / 2, -45);
    Piece("Long", parent, {size * 0.1f, 0}, {size * 0.7f, w}, color, ShapeKind::RoundedRect, w / 2, 50);
}

GameObject* AdTag(GameObject* parent, Vec2 anchor, Vec2 pos, float height) {
    Image* tag = Ui::Shape("AdTag", parent, anchor, pos, {height * 1.6f, height}, Palette::Accent,
                           ShapeKind::RoundedRect, height * 0.3f);
    tag->raycastTarget = false;
    Ui::Label("Text", tag->gameObject(), "AD", height * 0.62f, Palette::BackgroundDeep, {0.5f, 0.5f}, {0, 1},
              {height * 1.5f, height});
    return tag->gameObject();
}
}  // namespace RewardIcons
