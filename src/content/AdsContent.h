// The advertising parts of the main scene: the house-ad network with its full-screen promotion
// screen and banner strip, and the ad manager.
#pragma once
#include "engine/GameObject.h"

namespace AdsContent {
// The network goes under `managers`; returns the two screen layers (inactive, woken with the scene).
struct Layers {
    GameObject* screen;
    GameObject* banner;
};
Layers BuildAdNetwork(GameObject* managers);
void BuildAdsManager(GameObject* managers);
// The game a promotion is about, by its game id (the main scene wires this to the session manager).
void OnPromotionChosen(const std::string& gameId);
}  // namespace AdsContent
