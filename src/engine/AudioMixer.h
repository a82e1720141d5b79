// Mixes short clips into the output stream: per-voice volume and pitch (by resampling),
// snapshots that set the master level (sound on / off). Thread-safe: a platform's audio device
// (AudioDevice.h) may call Mix from its own thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float Length() const { return sampleRate ? float(samples.size()) / sampleRate : 0.f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct MixerSnapshot {
    std::string name;
    float masterVolume = 1;
};

class AudioMixer {
  public:
    static AudioMixer& Instance();
    static constexpr int kMaxVoices = 32;

    // Starts a voice; returns its id (0 when the clip is empty). The oldest voice is dropped when full.
    uint64_t Play(const AudioClipPtr& clip, float volume, float pitch);
    void Stop(uint64_t voice);
    void StopAll();
    bool IsPlaying(uint64_t voice) const;
    int ActiveVoices() const;

    // Moves the master level to the snapshot's over `seconds` (0 = at once).
    void TransitionTo(const MixerSnapshot& snapshot, float seconds);
    const std::string& CurrentSnapshot() const;
    float MasterVolume() const;

    // True while the output is plain silence: no voice plays and the master level is settled.
    bool Silent() const;
    // Called (on the caller's thread, outside the mixer's lock) when a voice starts or the master
    // level starts moving, so an output closed in silence can open again. nullptr removes it.
    void SetWakeHandler(std::function<void()> handler);

    // Fills `frames` stereo-interleaved float frames at `sampleRate`.
    void Mix(float* out, int frames, int sampleRate);

  private:
    struct Voice {
        uint64_t id;
        AudioClipPtr clip;
        double position;  // in clip samples
        float volume, pitch;
    };
    mutable std::mutex mu_;
    std::vector<Voice> voices_;
    uint64_t nextId_ = 0;
    float master_ = 1, masterTarget_ = 1, masterStep_ = 0;
    std::string snapshot_ = "On";
    std::vector<float> mono_;  // mix scratch, reused between callbacks
    // Its own lock, held while it runs, so a handler removed is never called afterwards.
    std::mutex wakeMu_;
    std::function<void()> wake_;
    void CallWake();
};
