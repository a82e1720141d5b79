/*
 * Checks how voices are mixed, how the output is opened and closed around sound, and how the real
 * device layer starts. Mixer tests pull frames by hand, mostly at 1000 Hz, so a frame is a
 * millisecond and expected samples can be worked out exactly. Keeper tests swap the device for
 * hooks that count opens and closes, and wait on real time because the keeper acts while the test
 * thread sleeps. The last tests change the process environment to choose an SDL driver and put it
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/AudioOutputKeeper.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudioDevice.h"

namespace {

AudioClipPtr MakeClip(std::vector<float> samples, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

AudioClipPtr Constant(float value, int count, int rate = 1000) {
    return MakeClip(std::vector<float>(size_t(count), value), rate);
}

// Mixes `frames` frames into a buffer pre-filled with garbage, so unwritten frames show.
std::vector<float> MixFrames(AudioMixer& mixer, int frames, int rate = 1000) {
    std::vector<float> out(size_t(frames) * 2, 7.f);
    mixer.Mix(out.data(), frames, rate);
    return out;
}

// Looks at the left sample of each interleaved pair, so the result is in frames, not samples.
int SoundingFrames(const std::vector<float>& out) {
    int n = 0;
    for (size_t i = 0; i < out.size(); i += 2) n += out[i] != 0.f;
    return n;
}

}  // namespace

TEST(AudioMixer, ConstantClipMixesAtItsLevelOnBothChannelsThenSilence) {
    AudioMixer mixer;
    uint64_t id = mixer.Play(Constant(0.5f, 10), 1, 1);
    ASSERT_NE(id, 0u);
    auto out = MixFrames(mixer, 16);
    for (int f = 0; f < 16; ++f) {
        float expected = f < 10 ? 0.5f : 0.f;
        EXPECT_FLOAT_EQ(out[2 * f], expected) << f;
        EXPECT_FLOAT_EQ(out[2 * f + 1], expected) << f;
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// The length is clip frames x output rate / (clip rate x pitch): the last case gives 100 x 1000 /
// (2000 x 2) = 25. Mixing 400 frames outlasts the longest case, 200, so each voice must also have
// ended.
TEST(AudioMixer, VoiceLengthFollowsPitchAndSampleRates) {
    struct Case {
        float pitch;
        int clipRate, outRate, frames;
    };
    const Case cases[] = {
        {1, 1000, 1000, 100}, {2, 1000, 1000, 50}, {0.5f, 1000, 1000, 200},
        {1, 500, 1000, 200},  {1, 2000, 1000, 50}, {2, 2000, 1000, 25},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        uint64_t id = mixer.Play(Constant(0.25f, 100, c.clipRate), 1, c.pitch);
        EXPECT_EQ(SoundingFrames(MixFrames(mixer, 400, c.outRate)), c.frames)
            << "pitch " << c.pitch << " clip " << c.clipRate << " out " << c.outRate;
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
}

// At pitch 0.5 each output frame moves half a sample, so four samples last eight frames and every
// second one is a midpoint, such as 0.1 between 0 and 0.2. Splitting the mix after three frames
// shows that the fractional position, 1.5, carries over to the next call. The last frame, at 3.5,
// has no sample after it and holds 0.2.
TEST(AudioMixer, ResamplingInterpolatesBetweenSamplesAcrossCalls) {
    AudioMixer mixer;
    mixer.Play(MakeClip({0.f, 0.2f, 0.4f, 0.2f}), 1, 0.5f);
    auto first = MixFrames(mixer, 3);
    auto second = MixFrames(mixer, 5);
    const float expected[] = {0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.2f, 0.2f};
    for (int f = 0; f < 8; ++f) {
        float got = f < 3 ? first[2 * f] : second[2 * (f - 3)];
        EXPECT_NEAR(got, expected[f], 1e-6f) << f;
    }
}

// Two frames hold 0.4 x 0.5 - 0.1 = 0.1; then the second voice ends and 0.2 is left. The third
// voice, at volume 0, adds nothing.
TEST(AudioMixer, VolumeScalesAndVoicesAdd) {
    AudioMixer mixer;
    mixer.Play(Constant(0.4f, 4), 0.5f, 1);
    mixer.Play(Constant(-0.1f, 2), 1, 1);
    mixer.Play(Constant(0.3f, 4), 0, 1);
    auto out = MixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    EXPECT_FLOAT_EQ(out[4], 0.2f);
    EXPECT_FLOAT_EQ(out[6], 0.2f);
}

TEST(AudioMixer, ManyLoudVoicesBendSmoothlyInsteadOfWrapping) {
    AudioMixer mixer;
    mixer.Play(Constant(0.9f, 8), 1, 1);
    float one = MixFrames(mixer, 1)[0];
    // Together with the first voice, still sounding after one frame, this makes 32 voices and a
    // raw sum of 28.8, which must come out no higher than 1 yet above a single voice.
    for (int i = 0; i < 31; ++i) mixer.Play(Constant(0.9f, 8), 1, 1);
    float all = MixFrames(mixer, 1)[0];
    EXPECT_GT(one, 0.8f);
    EXPECT_GT(all, one);
    EXPECT_LE(all, 1.f);

    AudioMixer negative;
    for (int i = 0; i < 32; ++i) negative.Play(Constant(-0.9f, 8), 1, 1);
    // The same load with its sign turned must give the mirrored level, so the limiting is
    // symmetric about zero.
    EXPECT_FLOAT_EQ(MixFrames(negative, 1)[0], -all);
}

TEST(AudioMixer, SnapshotWithoutTransitionSilencesAtOnceAndBack) {
    AudioMixer mixer;
    mixer.Play(Constant(0.5f, 100), 1, 1);
    mixer.TransitionTo({"Off", 0}, 0);
    EXPECT_EQ(mixer.CurrentSnapshot(), "Off");
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0);
    auto muted = MixFrames(mixer, 10);
    EXPECT_EQ(SoundingFrames(muted), 0);
    EXPECT_EQ(mixer.ActiveVoices(), 1);  // muted voices keep playing

    mixer.TransitionTo({"On", 1}, 0);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f);
}

TEST(AudioMixer, SnapshotTransitionRampsOverItsDuration) {
    AudioMixer mixer;
    mixer.TransitionTo({"Off", 0}, 0);
    mixer.Play(Constant(0.5f, 2000), 1, 1);
    mixer.TransitionTo({"On", 1}, 1.f);  // 1000 frames at 1000 Hz
    auto out = MixFrames(mixer, 500);
    // Index 249 is the 250th frame, a quarter of the way up the ramp, so the 0.5 clip sounds at
    // about 0.125. The volume is halfway after all 500 frames.
    EXPECT_NEAR(out[2 * 249], 0.5f * 0.25f, 1e-3f);
    EXPECT_NEAR(mixer.MasterVolume(), 0.5f, 1e-3f);
    // Together 1100 frames pass the ramp's end at 1000, and the volume must stop at exactly 1.
    MixFrames(mixer, 600);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1);
}

TEST(AudioMixer, FullMixerDropsTheOldestVoice) {
    AudioMixer mixer;
    std::vector<uint64_t> ids;
    // The bound is inclusive, so one voice more than the mixer holds is played and the first has
    // to give way.
    for (int i = 0; i <= AudioMixer::kMaxVoices; ++i) ids.push_back(mixer.Play(Constant(0.01f, 50), 1, 1));
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    EXPECT_FALSE(mixer.IsPlaying(ids[0]));
    EXPECT_TRUE(mixer.IsPlaying(ids[1]));
    EXPECT_TRUE(mixer.IsPlaying(ids.back()));
}

TEST(AudioMixer, StopEmptyClipsAndBadArguments) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, 1, 1), 0u);
    EXPECT_EQ(mixer.Play(MakeClip({}), 1, 1), 0u);
    uint64_t a = mixer.Play(Constant(0.5f, 10), 1, 1);
    uint64_t b = mixer.Play(Constant(0.5f, 10), 1, 1);
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    // Not-a-number, negative and zero arguments must not put infinities or NaN into the output.
    mixer.Play(Constant(0.5f, 10), NAN, NAN);
    mixer.Play(Constant(0.5f, 10), -1, 0);
    auto out = MixFrames(mixer, 4);
    for (float v : out) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1, 0)[0], 0);  // no rate: silence, no division by zero
}

namespace {
// An output that counts its opens and closes; the test mixes in its place.
struct FakeOutput {
    // Atomic because the hooks run while the test's own thread is sleeping or reading the counts.
    std::atomic<int> opens{0}, closes{0};
    std::atomic<bool> fail{false};
    AudioOutputKeeper::Output Hooks() {
        return {[this] {
                    if (fail) return false;
                    ++opens;
                    return true;
                },
                [this] { ++closes; }};
    }
};

// Polls every 5 ms for about two seconds, then asks one last time. It returns as soon as the
// condition holds, so the generous limit costs time just when a test fails.
template <class F>
bool Eventually(F done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}
}  // namespace

TEST(AudioOutputKeeper, OpensForSoundClosesAfterSilenceAndOpensAgain) {
    AudioMixer mixer;
    FakeOutput out;
    AudioOutputKeeper keeper(mixer, out.Hooks(), std::chrono::milliseconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(out.opens, 0);  // nothing asked for: never opened

    mixer.Play(Constant(0.5f, 10), 1, 1);
    ASSERT_TRUE(Eventually([&] { return keeper.IsOpen(); }));
    // Nobody mixes during this wait, so the voice stays unfinished. 80 ms is well past the 30 ms
    // of silence after which the keeper closes, so a voice still waiting must count as sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(keeper.IsOpen()) << "closed while a voice still plays";
    // Twenty frames use up the ten-frame clip, and the silence can now begin to count.
    MixFrames(mixer, 20);
    ASSERT_TRUE(Eventually([&] { return !keeper.IsOpen(); }));
    EXPECT_EQ(out.closes, 1);

    // A level ramp needs the output running too, though no voice plays.
    mixer.TransitionTo({"Off", 0}, 0.5f);
    ASSERT_TRUE(Eventually([&] { return keeper.IsOpen(); }));
    EXPECT_EQ(out.opens, 2);
    // A second of frames at 1000 Hz takes the half-second ramp past its end, after which nothing
    // needs the output.
    MixFrames(mixer, 1000);
    ASSERT_TRUE(Eventually([&] { return !keeper.IsOpen(); }));
}

// An output with a thread of its own that pulls from the mixer while open, as a device does.
struct PullingOutput {
    AudioMixer& mixer;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<int> opens{0}, closes{0};
    AudioOutputKeeper::Output Hooks() {
        return {[this] {
                    ++opens;
                    running = true;
                    thread = std::thread([this] {
                        while (running) {
                            MixFrames(mixer, 4);
                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                        }
                    });
                    return true;
                },
                [this] {
                    // The flag must drop before the join, or the pulling loop would not end and
                    // the join would wait forever. Joining also leaves the thread object free for
                    // the next open to assign.
                    running = false;
                    thread.join();
                    ++closes;
                }};
    }
};

TEST(AudioOutputKeeper, SoundsRacingTheCloseAreAlwaysPlayed) {
    AudioMixer mixer;
    PullingOutput out{mixer};
    {
        // The keeper lives in an inner scope so that its destructor has run, closing whatever was
        // open, before the counts are compared. The output is declared outside and outlives it, as
        // the hooks point into it.
        AudioOutputKeeper keeper(mixer, out.Hooks(), std::chrono::milliseconds(1));
        for (int i = 0; i < 300; ++i) {
            uint64_t id = mixer.Play(Constant(0.5f, 2), 1, 1);
            ASSERT_TRUE(Eventually([&] { return !mixer.IsPlaying(id); }))
                << "sound " << i << " was never played";
            // Pauses from 0 to 1.6 ms fall on both sides of the 1 ms closing delay, so sounds
            // arrive before, during and after a close.
            std::this_thread::sleep_for(std::chrono::microseconds(100 * (i % 17)));
        }
        EXPECT_GE(out.opens.load(), 2);
    }
    EXPECT_EQ(out.opens.load(), out.closes.load()) << "every open is closed by the end";
}

TEST(AudioOutputKeeper, AFailedOpenIsRetriedByTheNextSound) {
    AudioMixer mixer;
    FakeOutput out;
    out.fail = true;
    AudioOutputKeeper keeper(mixer, out.Hooks(), std::chrono::milliseconds(20));
    mixer.Play(Constant(0.5f, 10), 1, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_FALSE(keeper.IsOpen());
    // The output works again from here, and a second sound is played to prompt another attempt.
    out.fail = false;
    mixer.Play(Constant(0.5f, 10), 1, 1);
    EXPECT_TRUE(Eventually([&] { return keeper.IsOpen(); }));
}

TEST(AudioDevice, NullDeviceOpensAndSdlFailsCleanlyWithoutDriver) {
    EXPECT_NE(AudioDevice::OpenNull(), nullptr);

    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer getenv returned. The null check on
    // old still tells an unset variable from an empty one when it is restored.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Capture capture;
    EXPECT_EQ(SdlAudio::Open(), nullptr);
    // A failed open must leave something in the log as well as return null.
    EXPECT_FALSE(capture.Lines().empty());
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, DummySdlDeviceDrainsTheSharedMixer) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudio::Open();
    ASSERT_NE(device, nullptr);
    // 2205 samples at 44100 Hz. The device has to pull them from the shared mixer by itself, as
    // this test does not call Mix; the loop below gives it up to two seconds.
    uint64_t id = AudioMixer::Instance().Play(Constant(0.1f, 2205, 44100), 1, 1);  // 50 ms
    for (int i = 0; i < 200 && AudioMixer::Instance().IsPlaying(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(AudioMixer::Instance().IsPlaying(id));
    // The device is closed while the dummy driver is still the chosen one, before the variable is
    // restored.
    device.reset();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
