// The sound output; while it lives, the platform's device pulls samples from AudioMixer::Instance().
#pragma once
#include <memory>

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // A device that discards (headless runs, tests, no sound hardware).
    static std::unique_ptr<AudioDevice> OpenNull();
};
