/*
 * Builds the brick and the background cell that the boards use as templates, each in a
 * rounded-square and a hexagonal form. Root sets the one fixed size; the visible parts below it
 * are placed by Part as fractions of their parent. A brick keeps its visuals under a "Body" node,
 * apart from the root the game moves, and gets the shared animation controller that works on that
 * node.
 */
#include "content/BrickTemplates.h"

#include "board/NumberedBrick.h"
#include "content/BrickAnimations.h"
#include "content/Palette.h"
#include "content/Ui.h"
#include "engine/CanvasGroup.h"
#include "engine/Templates.h"

namespace {
// Children sized as fractions of the brick, so a brick resized to its cell keeps its look.
GameObject* Part(const std::string& name, GameObject* parent, Vec2 min, Vec2 max) {
    // Anchors span the given fractions and sizeDelta is zero, so the part fills exactly that share
    // of its parent. From 0.1 to 0.9 of a 100-unit parent is 80 units, and it follows when the
    // parent is resized.
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& t = go->transform();
    t.anchorMin = min;
    t.anchorMax = max;
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    return go;
}

Image* Tile(GameObject* go, ShapeKind kind, Color color, float radius) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->SetShape(kind, radius);
    // Applied after SetShape, to the shape just chosen; it matters for hexagons, which get a flat
    // top.
    img->shape.pointyTop = false;
    return img;
}

GameObject* Root(const std::string& name, GameObject* parent, float size) {
    GameObject* root = GameObject::Create(name, parent);
    // Puts the centre half a size in from the parent's bottom-left corner, so the piece fills the
    // first grid square.
    root->transform().Anchor({0, 0}, {size / 2, size / 2}, {size, size});
    root->transform().pivot = {0.5f, 0.5f};
    return root;
}

// A 92-unit rounded square gets a radius of 14.72; other shapes get none.
float Radius(ShapeKind kind, float size) {
    return kind == ShapeKind::RoundedRect ? size * 0.16f : 0;
}
}  // namespace

namespace BrickTemplates {
// The names "Body", "Face" and "Label" are looked up elsewhere: the clips find the first two, and
// the Blocks1010 brick removes "Body/Label". Renaming a part breaks those lookups without an
// error.
GameObject* BuildNumberedBrick(GameObject* parent, ShapeKind kind, float size) {
    GameObject* root = Root("Block 0", parent, size);
    GameObject* body = Part("Body", root, {0, 0}, {1, 1});
    // Lets the clips fade the shadow, face and label together through one alpha.
    body->AddComponent<CanvasGroup>();
    const float inset = 0.035f;
    // The face's size moved down by 0.045 of the brick, about 4 units at 92. Its lower edge lands
    // at -0.01, slightly outside the brick.
    Image* shadow = Tile(Part("Shadow", body, {inset, inset - 0.045f}, {1 - inset, 1 - inset - 0.045f}), kind,
                         Palette::Shadow, Radius(kind, size));
    shadow->raycastTarget = false;
    Image* face = Tile(Part("Face", body, {inset, inset}, {1 - inset, 1 - inset}), kind, Palette::Tiles[0],
                       Radius(kind, size));
    // A child of the face, so its fractions count from the face and not from the whole brick.
    Image* shine = Tile(Part("Shine", face->gameObject(), {0.1f, 0.56f}, {0.9f, 0.93f}), kind,
                        Color(1, 1, 1, 0.14f), Radius(kind, size) * 0.7f);
    shine->raycastTarget = false;
    auto* label = Part("Label", body, {0.12f, 0.14f}, {0.88f, 0.86f})->AddComponent<Text>();
    // Worked out once from the build size, as the corner radii are; unlike the anchored parts, it
    // does not follow a later resize by itself.
    label->fontSize = size * 0.46f;
    label->minFontSize = 8;
    label->wrap = false;
    label->color = Color::White();

    auto* brick = root->AddComponent<NumberedBrick>();
    brick->image = face;
    brick->label = label;
    brick->moveDuration = 0.1f;
    auto* animator = root->AddComponent<Animator>();
    animator->controller = BrickAnimations::Controller();
    // Called once the image and label are assigned, so the brick starts with a defined number.
    brick->SetNumber(0);
    return root;
}

// A single faint tile carrying a plain Block: no body node, label or animator, as nothing here
// gives a cell a number or clips.
GameObject* BuildCell(GameObject* parent, ShapeKind kind, float size) {
    GameObject* root = Root("Cell", parent, size);
    const float inset = 0.035f;
    Image* tile = Tile(Part("Tile", root, {inset, inset}, {1 - inset, 1 - inset}), kind,
                       Color(1, 1, 1, 0.06f), Radius(kind, size));
    auto* block = root->AddComponent<Block>();
    block->image = tile;
    return root;
}

// One builder serves both outlines, so a change to the brick or cell reaches the square and
// hexagonal templates alike.
void Register() {
    Templates::Register(kBrick, [](GameObject* h) { return BuildNumberedBrick(h, ShapeKind::RoundedRect); });
    Templates::Register(kBrickHex, [](GameObject* h) { return BuildNumberedBrick(h, ShapeKind::Hexagon); });
    Templates::Register(kCell, [](GameObject* h) { return BuildCell(h, ShapeKind::RoundedRect); });
    Templates::Register(kCellHex, [](GameObject* h) { return BuildCell(h, ShapeKind::Hexagon); });
}
}  // namespace BrickTemplates
