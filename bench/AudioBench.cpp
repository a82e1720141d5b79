#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/SoundBank.h"
#include "engine/AudioMixer.h"

// Start-up cost: every sound of the bank synthesized once.
static void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kSoundIdCount; ++i) benchmark::DoNotOptimize(SynthesizeSound(SoundId(i)));
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

// One device callback's worth of mixing, with voices at varied pitches. The clip is long,
// so voices are only restarted now and then.
static void BM_Mix1024Frames(benchmark::State& state) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(44100 * 30);
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = float(i % 200) / 200.f - 0.5f;
    AudioMixer mixer;
    std::vector<float> out(2048);
    const int voices = int(state.range(0));
    for (auto _ : state) {
        while (mixer.ActiveVoices() < voices) mixer.Play(clip, 0.5f, 0.8f + 0.02f * mixer.ActiveVoices());
        mixer.Mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mix1024Frames)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
