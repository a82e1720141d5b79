/*
 * Looks the label up in Awake and again in Initialize, which therefore does not depend on Awake; 5
 * shows as "+5".
 */
#include "vfx/DiamonVFX.h"

#include "engine/GameObject.h"

void DiamonVFX::Awake() {
    if (!countText) countText = GetComponentInChildren<Text>(true);
}

void DiamonVFX::Initialize(int diamonCount) {
    if (!countText) countText = GetComponentInChildren<Text>(true);
    if (countText) countText->text = std::string(1, '+').append(std::to_string(diamonCount));
}
