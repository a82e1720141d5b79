/*
 * Checks the synthesized sounds by measuring their samples: level, length, edges, brightness and
 * how far clips differ from each other. AllIds feeds the tests that cover every sound, and Peak
 * and CrossingsPerSecond each reduce a clip to one number. SynthesizeSound builds the clip whose
 * waveform is examined, GetSound returns the cached one, and the last test ties the two together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/SoundBank.h"

namespace {

// Relies on the ids running from 0 to kSoundIdCount - 1 without gaps.
std::vector<SoundId> AllIds() {
    std::vector<SoundId> ids;
    for (int i = 0; i < kSoundIdCount; ++i) ids.push_back(SoundId(i));
    return ids;
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float x : clip.samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Sign changes per second: a rough measure of how bright a sound is.
float CrossingsPerSecond(const AudioClip& clip) {
    int n = 0;
    // Zero counts as positive, so silence adds no crossings. A steady tone crosses twice per
    // cycle: 300 Hz gives about 600 a second.
    for (size_t i = 1; i < clip.samples.size(); ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return n / clip.Length();
}

}  // namespace

TEST(SoundId, NamesMatchTheirValues) {
    const char* names[] = {"Click",    "Landing",       "Merging",      "Destroying",
                           "Matching", "Voice_Great",   "Voice_Good",   "Voice_Excellent",
                           "Error",    "CollectDiamon", "NewHighScore", "PopupOpen",
                           "MoveBack", "OutOfMove",     "Appear",       "Bomb"};
    // Must be an ASSERT: with more ids than names, the loop below would read past the array.
    ASSERT_EQ(std::size(names), size_t(kSoundIdCount));
    for (int i = 0; i < kSoundIdCount; ++i) EXPECT_STREQ(SoundIdName(SoundId(i)), names[i]);
    EXPECT_EQ(int(SoundId::Bomb), 15);
    EXPECT_STREQ(SoundIdName(SoundId(99)), "Unknown");
}

TEST(SoundBank, EverySoundIsShortCleanAndClickFree) {
    for (SoundId id : AllIds()) {
        SCOPED_TRACE(SoundIdName(id));
        AudioClipPtr clip = SynthesizeSound(id);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, SoundIdName(id));
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->Length(), 0.05f);
        EXPECT_LE(clip->Length(), 1.2f);
        ASSERT_FALSE(clip->samples.empty());
        for (float x : clip->samples) ASSERT_TRUE(std::isfinite(x));
        float peak = Peak(*clip);
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.2f);
        // A clip that starts or stops away from zero is heard as a click.
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
        // The first and last millisecond only ramp, never jump.
        for (size_t i = 1; i < 44; ++i) {
            // 44 samples are about 1 ms at 44100 Hz. The limit grows with the distance from the
            // edge: at i = 22 it is 0.9 * 22 / 44 + 0.05 = 0.5. The next check mirrors it from the
            // end.
            EXPECT_LT(std::fabs(clip->samples[i]), 0.9f * i / 44 + 0.05f);
            EXPECT_LT(std::fabs(clip->samples[clip->samples.size() - 1 - i]), 0.9f * i / 44 + 0.05f);
        }
    }
}

TEST(SoundBank, SoundsDifferFromEachOther) {
    auto ids = AllIds();
    for (size_t a = 0; a < ids.size(); ++a) {
        for (size_t b = a + 1; b < ids.size(); ++b) {
            const AudioClip& x = *GetSound(ids[a]);
            const AudioClip& y = *GetSound(ids[b]);
            size_t n = std::min(x.samples.size(), y.samples.size());
            double diff = 0;
            for (size_t i = 0; i < n; ++i) diff += std::fabs(x.samples[i] - y.samples[i]);
            // A different length is enough to tell two sounds apart; only equal lengths need a
            // mean difference above 0.01 per sample.
            EXPECT_TRUE(x.samples.size() != y.samples.size() || diff / n > 0.01)
                << SoundIdName(ids[a]) << " vs " << SoundIdName(ids[b]);
        }
    }
}

TEST(SoundBank, LowSoundsAreLowAndBrightSoundsBright) {
    for (SoundId id : {SoundId::Landing, SoundId::Bomb, SoundId::Error})
        EXPECT_LT(CrossingsPerSecond(*GetSound(id)), 600) << SoundIdName(id);
    for (SoundId id : {SoundId::Click, SoundId::Matching, SoundId::CollectDiamon})
        EXPECT_GT(CrossingsPerSecond(*GetSound(id)), 1500) << SoundIdName(id);
}

TEST(SoundBank, CacheIsBuiltOnceAndMatchesSynthesis) {
    const AudioClipPtr& first = GetSound(SoundId::Merging);
    EXPECT_EQ(first.get(), GetSound(SoundId::Merging).get());
    // The floats are compared exactly, so synthesis must give identical samples on every run,
    // including any noise it mixes in.
    EXPECT_EQ(first->samples, SynthesizeSound(SoundId::Merging)->samples);
    EXPECT_EQ(GetSound(SoundId(-1)), nullptr);
}
