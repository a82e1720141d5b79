// The confetti of a new best score: two cannons grow in, fire their particles and shrink away,
// each time the effect becomes active.
#pragma once
#include "engine/Component.h"
#include "vfx/ParticleBurst.h"

class ConfettiVFX : public Component {
    COMPONENT(ConfettiVFX)
  public:
    Ref<GameObject> leftCannon, rightCannon;
    Ref<ParticleBurst> leftParticle, rightParticle;
    Ref<GameObject> rect;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Blast();
    Sequence blast_;
};
