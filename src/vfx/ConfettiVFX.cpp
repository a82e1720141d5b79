/*
 * Builds one timeline for both cannons on each enable and kills it on disable. A cannon grows
 * during the first 0.3 seconds, fires when that tween completes, and shrinks from 1.5 to 1.8
 * seconds.
 */
#include "vfx/ConfettiVFX.h"

#include "engine/GameObject.h"

void ConfettiVFX::Start() {
    for (const Ref<GameObject>* c : {&leftCannon, &rightCannon})
        if (*c) (*c)->transform().localScale = {0, 0, 0};
}

void ConfettiVFX::OnEnable() {
    Blast();
}

void ConfettiVFX::OnDisable() {
    blast_.Kill();
}

void ConfettiVFX::Blast() {
    blast_.Kill();
    blast_ = Sequence();
    const std::pair<Ref<GameObject>, Ref<ParticleBurst>> cannons[] = {{leftCannon, leftParticle},
                                                                      {rightCannon, rightParticle}};
    for (const auto& [cannon, particle] : cannons) {
        if (!cannon) continue;
        // Copied so that the callback, which outlives this loop, holds its own Ref.
        Ref<ParticleBurst> burst = particle;
        blast_.Insert(0, DOScale(cannon->transform(), 1, 0.3f).SetEase(Ease::OutBack).OnComplete([burst] {
            if (burst) burst->Play();
        }));
        blast_.Insert(1.5f, DOScale(cannon->transform(), 0, 0.3f));
    }
    blast_.SetLink(this);
}
