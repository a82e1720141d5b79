// Plays one clip through the mixer with a volume and a pitch.
#pragma once
#include "engine/AudioMixer.h"
#include "engine/Component.h"

class AudioSource : public Component {
    COMPONENT(AudioSource)
  public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;

    // Starts the clip from the beginning (a new voice; earlier ones play on).
    void Play();
    void Stop();
    bool isPlaying() const;

  private:
    uint64_t voice_ = 0;
};
