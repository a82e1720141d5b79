// Builders for the screen elements content is made of, so every screen shares one look.
#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace Ui {
// An empty element anchored (and pivoted) at `anchor` of its parent.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// An element stretched over its parent, inset by `inset` on every side.
GameObject* Fill(const std::string& name, GameObject* parent, float inset = 0);
// A shape with a colour.
Image* Shape(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             ShapeKind kind = ShapeKind::RoundedRect, float radius = 24);
// A label; shrinks to fit its box.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size, Color color,
            Vec2 anchor, Vec2 pos, Vec2 boxSize, TextAnchor align = TextAnchor::MiddleCenter);
// A rounded button with a soft shadow and a centred caption; `caption` may be empty.
Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                   Vec2 anchor, Vec2 pos, Vec2 size, float fontSize = 52, Color textColor = Color::White());
// A root screen layer covering the canvas, drawn at `sortingOrder`.
GameObject* Layer(const std::string& name, int sortingOrder);
}  // namespace Ui
