// Icons of the rewards and advertisements, drawn with shapes centred in their parent at about
// `size` across: a play triangle, a gift box, a check mark and the small "AD" tag.
#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace RewardIcons {
void Play(GameObject* parent, float size, Color color);
void Gift(GameObject* parent, float size);
void Check(GameObject* parent, float size, Color color);
GameObject* AdTag(GameObject* parent, Vec2 anchor, Vec2 pos, float height);
}  // namespace RewardIcons
