// The promotions of the house advertisements and the choice of the one to show: any game but the
// one being played (unless it is the only one), `pick` in [0, 1) choosing among them. The chosen
// view is shown, the others hidden.
#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"

struct Promotion {
    Ref<GameObject> view;
    std::string gameId;
};

const Promotion* ShowOnePromotion(const std::vector<Promotion>& items, const std::string& excluded,
                                  double pick);
