/*
 * Creates objects, places them through their transform and adds the component that makes them
 * visible or clickable. Shape and Label both start from Node, and MakeButton stacks Shapes and a
 * Label under one Node, so a change to Node's placement moves them all. Layer makes a root without
 * a parent, with its own canvas and raycaster.
 */
#include "content/Ui.h"

#include "content/Palette.h"
#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"

namespace Ui {
GameObject* Node(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().Anchor(anchor, pos, size);
    return go;
}

GameObject* Fill(const std::string& name, GameObject* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().Stretch();
    // The size is relative to the stretched anchors, so the inset counts twice per axis, once for
    // each side: an inset of 10 gives {-20, -20}.
    go->transform().sizeDelta = {-2 * inset, -2 * inset};
    return go;
}

Image* Shape(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             ShapeKind kind, float radius) {
    GameObject* go = Node(name, parent, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->SetShape(kind, radius);
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size, Color color,
            Vec2 anchor, Vec2 pos, Vec2 boxSize, TextAnchor align) {
    GameObject* go = Node(name, parent, anchor, pos, boxSize);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                   Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color textColor) {
    GameObject* go = Node(name, parent, anchor, pos, size);
    // The shadow is a child drawn first, so the whole button squeezes together when pressed.
    auto* shadow = Shape("Shadow", go, {0.5f, 0.5f}, {0, -10}, size, Palette::Shadow, ShapeKind::RoundedRect,
                         std::min(size.x, size.y) * 0.3f);
    shadow->raycastTarget = false;
    // Corners are rounded by 30% of the shorter side, as on the shadow: 42 units for a 520 x 140
    // button.
    auto* face = Shape("Face", go, {0.5f, 0.5f}, {0, 0}, size, color, ShapeKind::RoundedRect,
                       std::min(size.x, size.y) * 0.3f);
    // Hangs 8 units below the top edge of the face and stays 12 units clear of each side; a 300 x
    // 100 button gets a 276 x 38 shine.
    auto* shine = Shape("Shine", face->gameObject(), {0.5f, 1}, {0, -8}, {size.x - 24, size.y * 0.38f},
                        Color(1, 1, 1, 0.16f), ShapeKind::RoundedRect, size.y * 0.18f);
    shine->raycastTarget = false;
    // An empty caption creates no "Label" child, so code that looks the child up by name has to
    // allow for null.
    if (!caption.empty())
        Label("Label", go, caption, fontSize, textColor, {0.5f, 0.5f}, {0, 2}, {size.x - 30, size.y - 16});
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = face;
    return b;
}

GameObject* Layer(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->transform().Stretch();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<GraphicRaycaster>();
    return go;
}
}  // namespace Ui
