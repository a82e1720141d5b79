// Chooses the promotion a house advertisement shows: any but the game being played (unless it is
// the only one), `pick` in [0, 1) choosing among them. The chosen one is shown, the others hidden.
#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"

GameObject* ShowOnePromotion(const std::vector<Ref<GameObject>>& items, const std::string& excluded,
                             double pick);
