/*
 * Adds a brick to the common start menu and drives its scale: zero in Start and Hide, grown to 1
 * by the tween that Show starts.
 */
#include "shell/Menu_X2Blocks.h"

#include "board/ThemeSO.h"

void Menu_X2Blocks::Start() {
    ClassicMenuUI::Start();
    if (highestBlock) highestBlock->transform().localScale = {0, 0, 0};
}

void Menu_X2Blocks::Show(Action onCompleted, bool useAnimation) {
    ClassicMenuUI::Show(std::move(onCompleted), useAnimation);
    if (!highestBlock) return;
    grow_.Kill();
    // Full size comes 0.8 seconds after Show: 0.5 of delay, then 0.3 of growth.
    grow_ = DOScale(highestBlock->transform(), 1, 0.3f).SetDelay(0.5f);
}

void Menu_X2Blocks::Hide(Action onCompleted, bool useAnimation) {
    ClassicMenuUI::Hide(std::move(onCompleted), useAnimation);
    // A tween still waiting or running would scale the hidden brick up again.
    grow_.Kill();
    if (highestBlock) highestBlock->transform().localScale = {0, 0, 0};
}

void Menu_X2Blocks::SetHighestNumber(int64_t number, int colorIndex, const ThemeSO* themeSO) {
    NumberedBrick* brick = highestBlock.Get();
    if (!brick) return;
    brick->SetNumber(number);
    if (!brick->IsDestroyed()) brick->SetColorIndex(colorIndex);
    brick->UpdateColors(themeSO);
}
