/*
 * Runs the end-of-game panel as a chain of animations. Show resets the pieces to nothing,
 * AnimateScore counts the score up, and its completion picks the ending: a plain one with buttons
 * at once, or the crown sequence that brings the buttons in later. Both endings meet in
 * ShowButtons. A button press hides the panel and hands Hide the event that ends or restarts the
 * game.
 */
#include "shell/GameOverPanelUI.h"

#include "audio/AudioManager.h"
#include "board/Helper.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/EventManager.h"
#include "vfx/VfxManager.h"

namespace {
// Null for a missing button or one without a parent; both scaling loops then skip it.
GameObject* Holder(const Ref<Button>& b) {
    return b ? b->gameObject()->parent() : nullptr;
}
}  // namespace

void GameOverPanelUI::Awake() {
    PopupUI::Awake();
    DefaultFocus(replayButton);
    Hide(nullptr, false);
    Ref<GameOverPanelUI> self(this);
    if (backMainMenuButton)
        connections_.Add(backMainMenuButton->onClick.Subscribe([self] {
            if (self) self->Hide(EventManager::Call_EndGame, false);
        }));
    if (replayButton)
        connections_.Add(replayButton->onClick.Subscribe([self] {
            if (self) self->Hide(EventManager::Call_RestartGame, false);
        }));
    SetHolderScale(0);
}

void GameOverPanelUI::SetHolderScale(float scale) {
    for (const Ref<Button>* b : {&backMainMenuButton, &replayButton})
        if (GameObject* h = Holder(*b)) h->transform().localScale = {scale, scale, scale};
}

void GameOverPanelUI::Show(bool hasNewHighScore, Action onCompleted) {
    PopupUI::Show(std::move(onCompleted), true);
    // ShowButtons leaves the holders at full size, so each showing must shrink them again before
    // the count runs.
    SetHolderScale(0);
    if (crown) {
        crown->transform().localScale = {0, 0, 0};
        crown->transform().anchoredPosition = {0, 0};
    }
    if (lightRays) lightRays->transform().localScale = {0, 0, 0};
    if (newBanner) newBanner->SetActive(false);
    Helper::DelayedCall(this, 0.2f, [] {
        if (AudioManager* a = AudioManager::Instance()) a->Play(SoundId::PopupOpen);
    });
    Ref<GameOverPanelUI> self(this);
    AnimateScore([self, hasNewHighScore] {
        if (!self) return;
        // No new best: the buttons need not wait for a celebration, and the crown only grows to
        // 0.3, lowered by plainCrownDrop.
        if (!hasNewHighScore) {
            self->ShowButtons();
            if (self->crown) {
                self->crown->transform().anchoredPosition = {0, -self->plainCrownDrop};
                DOScale(self->crown->transform(), 0.3f, 0.2f);
            }
            return;
        }
        if (self->newBanner) self->newBanner->SetActive(true);
        self->ShowCrownAnimation();
        if (AudioManager* a = AudioManager::Instance()) a->Vibrate();
    });
}

void GameOverPanelUI::AnimateScore(Action onComplete) {
    PlayerProgress& progress = PlayerProgress::Current();
    // Without a stored state for the current game, both the best score and the score read 0.
    auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
    if (bestScoreText) bestScoreText->text = NumberUI::Format(state ? state->TopScore() : 0, "N0");
    if (!scoreUI) return;
    // Back to zero first, so that a panel shown again does not count on from the last game's
    // score.
    scoreUI->SetValue(0);
    scoreUI->SetValue(state ? int32_t(state->Score()) : 0, std::move(onComplete));
}

// The crown pops up with the rays, holds for two seconds, then both shrink and the buttons follow.
void GameOverPanelUI::ShowCrownAnimation() {
    Ref<GameOverPanelUI> self(this);
    if (crown) {
        RectTransform& c = crown->transform();
        c.anchoredPosition = {0, -crownPopDrop};
        if (lightRays) lightRays->transform().anchoredPosition = {0, -crownPopDrop};
        Sequence s;
        s.Append(DOScale(c, crownPopScale, 0.3f));
        // Zero duration: the rays stand at full size at once while the crown is still growing.
        if (lightRays) s.Join(DOScale(lightRays->transform(), 1, 0));
        // Rising back while it shrinks, its top only ever moves down.
        s.Insert(0.3f + 2, DOScale(c, 0.3f, 0.5f));
        s.Insert(0.3f + 2, DOAnchorPos(c, {0, 0}, 0.5f));
        if (lightRays) s.Insert(0.3f + 2, DOScale(lightRays->transform(), 0, 0.3f));
        // Popping takes 0.3 s and the hold 2 s, so shrinking starts at 2.3 s. The buttons come at
        // 2.6 s, when the rays are gone but the crown still shrinks until 2.8 s.
        s.InsertCallback(0.3f + 2 + 0.3f, [self] {
            if (self) self->ShowButtons();
        });
        s.SetLink(crown.Get());
    } else {
        ShowButtons();
    }
    if (VfxManager* vfx = VfxManager::Instance()) vfx->SpawnConfettiVfx(content.Get());
    if (AudioManager* a = AudioManager::Instance()) a->Play(SoundId::NewHighScore);
}

void GameOverPanelUI::ShowButtons() {
    for (const Ref<Button>* b : {&backMainMenuButton, &replayButton})
        if (GameObject* h = Holder(*b)) DOScale(h->transform(), 1, 0.2f);
}
