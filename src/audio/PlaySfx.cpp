/*
 * Both ways of playing end in Play(float), which sets the pitch before starting the source and
 * ignores a missing source.
 */
#include "audio/PlaySfx.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

void PlaySfx::Awake() {
    if (!source) source = GetComponent<AudioSource>();
}

void PlaySfx::OnEnable() {
    if (playOnAwake) Play();
}

void PlaySfx::Play() {
    Play(Random::Range(minPitch, maxPitch));
}

void PlaySfx::Play(float pitch) {
    if (!source) return;
    source->pitch = pitch;
    source->Play();
}
