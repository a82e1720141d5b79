/*
 * Remembers the id of the voice it started last, so Stop and isPlaying concern that one alone.
 */
#include "engine/AudioSource.h"

void AudioSource::Play() {
    if (!clip || mute) return;
    voice_ = AudioMixer::Instance().Play(clip, volume, pitch);
}

void AudioSource::Stop() {
    if (voice_) AudioMixer::Instance().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioMixer::Instance().IsPlaying(voice_);
}
