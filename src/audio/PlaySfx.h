// One sound player: an audio source played at a random pitch within a range.
#pragma once
#include "engine/AudioSource.h"
#include "engine/Component.h"

class PlaySfx : public Component {
    COMPONENT(PlaySfx)
  public:
    Ref<AudioSource> source;
    float minPitch = 1;
    float maxPitch = 1;
    bool playOnAwake = true;

    void Awake() override;
    void OnEnable() override;
    void Play();
    void Play(float pitch);
};
