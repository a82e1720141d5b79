/*
 * Keeps a list of playing voices and sums them into stereo blocks on demand. Play appends a voice,
 * and each Mix call advances all voices, drops the finished ones, then applies the master ramp and
 * the soft limit. Voices and master level share mu_, while the wake handler has its own lock and
 * runs after mu_ is released.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {

// Below the knee the sum passes unchanged; above it, it bends smoothly towards 1, so
// many loud voices get louder but never wrap or hard-clip.
constexpr float kKnee = 0.75f;

// With x = 1 the excess 0.25 becomes tanh(1) = 0.76, giving 0.75 + 0.25 * 0.76 = 0.94.
float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}

// The lower bound keeps the position moving forward, so even a zero or negative pitch reaches the
// clip's end.
float SafePitch(float pitch) {
    if (!std::isfinite(pitch)) return 1;
    return std::clamp(pitch, 0.01f, 100.f);
}

float SafeVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return std::max(volume, 0.f);
}

// Adds one voice into the mono buffer; returns false once the voice has run past its clip.
bool MixVoice(const AudioClip& clip, double& position, float volume, double step, float* mono, int frames) {
    const float* s = clip.samples.data();
    const size_t n = clip.samples.size();
    for (int f = 0; f < frames; ++f) {
        if (position >= double(n)) return false;
        size_t i = size_t(position);
        float frac = float(position - double(i));
        float a = s[i];
        // The last sample has no successor, so it blends with itself instead of reading past the
        // end.
        float b = i + 1 < n ? s[i + 1] : a;
        mono[f] += (a + (b - a) * frac) * volume;
        position += step;
    }
    return position < double(n);
}

}  // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

uint64_t AudioMixer::Play(const AudioClipPtr& clip, float volume, float pitch) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    uint64_t id;
    {
        std::lock_guard lock(mu_);
        // Voices are appended and erased in order, so the front one is the oldest.
        if (int(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
        // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
        id = ++nextId_;
        voices_.push_back(Voice{id, clip, 0.0, SafeVolume(volume), SafePitch(pitch)});
    }
    // Called after mu_ is released, because a handler that asks Silent() would otherwise deadlock
    // on it.
    CallWake();
    return id;
}

bool AudioMixer::Silent() const {
    std::lock_guard lock(mu_);
    return voices_.empty() && master_ == masterTarget_;
}

void AudioMixer::SetWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(wakeMu_);
    wake_ = std::move(handler);
}

void AudioMixer::CallWake() {
    std::lock_guard lock(wakeMu_);
    if (wake_) wake_();
}

void AudioMixer::Stop(uint64_t voice) {
    std::lock_guard lock(mu_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mu_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(mu_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mu_);
    return int(voices_.size());
}

void AudioMixer::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
    {
        std::lock_guard lock(mu_);
        snapshot_ = snapshot.name;
        masterTarget_ = SafeVolume(snapshot.masterVolume);
        // Written as a negation so that NaN also jumps straight to the target.
        if (!(seconds > 0) || !std::isfinite(seconds)) {
            master_ = masterTarget_;
            masterStep_ = 0;
            return;
        }
        // Level change per second; Mix turns it into a per-frame step at the output rate.
        masterStep_ = std::fabs(masterTarget_ - master_) / seconds;
    }
    // The ramp moves as the output pulls samples.
    CallWake();
}

const std::string& AudioMixer::CurrentSnapshot() const {
    std::lock_guard lock(mu_);
    return snapshot_;
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mu_);
    return master_;
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    // Cleared before the rate check, so a bad rate still yields silence.
    std::fill(out, out + size_t(frames) * 2, 0.f);
    if (sampleRate <= 0) return;

    std::lock_guard lock(mu_);
    mono_.assign(size_t(frames), 0.f);
    std::erase_if(voices_, [&](Voice& v) {
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz steps by 0.5.
        double step = double(v.pitch) * v.clip->sampleRate / sampleRate;
        return !MixVoice(*v.clip, v.position, v.volume, step, mono_.data(), frames);
    });

    const float perFrame = masterStep_ / float(sampleRate);
    for (int f = 0; f < frames; ++f) {
        if (master_ != masterTarget_) {
            // The min and max land exactly on the target, which the equality tests here and in
            // Silent() rely on.
            master_ = master_ < masterTarget_ ? std::min(master_ + perFrame, masterTarget_)
                                              : std::max(master_ - perFrame, masterTarget_);
        }
        float v = SoftClip(mono_[size_t(f)] * master_);
        out[2 * f] = v;
        out[2 * f + 1] = v;
    }
}
