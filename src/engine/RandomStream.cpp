/*
 * Produces repeatable random numbers by stepping a four-word state as xoshiro256** does. Every
 * draw goes through Next, which counts it, so a seed and a count are enough for Restore to return
 * to the same point.
 */
#include "engine/RandomStream.h"

#include <algorithm>

namespace {
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    seed_ = seed;
    draws_ = 0;
    // Expanding the seed through splitmix64 never leaves the state all zero.
    for (auto& word : s_) word = SplitMix64(seed);
}

// Steps through all the draws again, so the time grows with their number.
void RandomStream::Restore(uint64_t seed, uint64_t draws) {
    Seed(seed);
    for (uint64_t i = 0; i < draws; ++i) Next();
}

uint64_t RandomStream::Next() {
    ++draws_;
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// Unbiased draw in [0, span) by multiply-and-reject; span >= 1.
uint32_t RandomStream::Below(uint32_t span) {
    uint64_t m = uint64_t(uint32_t(Next() >> 32)) * span;
    uint32_t low = uint32_t(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6; redrawing lows under it evens out the results.
        // One call may thus use several draws.
        const uint32_t threshold = uint32_t(0u - span) % span;
        while (low < threshold) {
            m = uint64_t(uint32_t(Next() >> 32)) * span;
            low = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids overflow; even the widest int range gives 2^32 - 1, which
    // fits.
    const uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + Below(span));
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    constexpr float kTop = float((1u << 24) - 1);
    return float(Next() >> 40) / kTop;
}

float RandomStream::Range(float min, float max) {
    const float t = Value();
    if (t >= 1.f) return max;
    const float v = min + (max - min) * t;
    // Rounding could step past an end, and ordering the bounds lets min exceed max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}
