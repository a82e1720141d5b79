// The shared brick and cell looks: a rounded (or hexagonal) tile with a soft shadow, a shine and
// a bold number. Games clone them from the template registry or build variants of their own.
#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/PixelCanvas.h"

namespace BrickTemplates {
constexpr const char* kBrick = "Bricks/NumberedBrick";
constexpr const char* kBrickHex = "Bricks/NumberedBrick_Hex";
constexpr const char* kCell = "Bricks/Cell";
constexpr const char* kCellHex = "Bricks/Cell_Hex";

// A brick of `size` canvas units: NumberedBrick, Animator and the Body/Shadow/Face/Shine/Label tree.
GameObject* BuildNumberedBrick(GameObject* parent, ShapeKind kind, float size = 150);
// An empty board cell: a Block with a faint tile.
GameObject* BuildCell(GameObject* parent, ShapeKind kind, float size = 150);
void Register();
}  // namespace BrickTemplates
