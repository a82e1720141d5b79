/*
 * Draws integers and floats from a single generator that is created from the clock on first use
 * and restarted by Seed. Both kinds of draw advance the same state, so a replayed run must make
 * the same calls in the same order. An integer draw may take more than one step, a float draw
 * takes exactly one.
 */
#include "engine/Random.h"

#include <algorithm>
#include <chrono>

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63: shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// xoshiro256**: small, fast and fully specified, so a seed means the same sequence everywhere.
struct Xoshiro256 {
    uint64_t s[4];

    explicit Xoshiro256(uint64_t seed) { Reseed(seed); }
    // Expanding the seed through splitmix64 never leaves the state all zero.
    void Reseed(uint64_t seed) {
        // SplitMix64 advances the local copy of the seed on each pass, so the four words come from
        // successive steps.
        for (auto& word : s) word = SplitMix64(seed);
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
    uint32_t Next32() { return uint32_t(Next() >> 32); }
};

uint64_t ClockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
           uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

Xoshiro256& Generator() {
    static Xoshiro256 generator(ClockSeed());
    return generator;
}

// Unbiased draw in [0, span) by multiply-and-reject; span >= 1.
uint32_t Below(uint32_t span) {
    // The high half of the product is the result and the low half decides rejection. With span 6
    // and a draw of 2^31 the product is 3 * 2^32: result 3, low half 0.
    uint64_t m = uint64_t(Generator().Next32()) * span;
    uint32_t low = uint32_t(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for span 6, so the low half 0 above is drawn again. It is less
        // than span, which is why the division can be skipped when low >= span.
        const uint32_t threshold = uint32_t(0u - span) % span;
        while (low < threshold) {
            m = uint64_t(Generator().Next32()) * span;
            low = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().Reseed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The 64-bit subtraction keeps the widest range, INT_MIN to INT_MAX, from overflowing; its
    // span still fits 32 bits.
    const uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + Below(span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    constexpr float kTop = float((1u << 24) - 1);
    return float(Generator().Next() >> 40) / kTop;
}

float Random::Range(float min, float max) {
    const float t = Value();
    // Returned directly because min + (max - min) can round to something other than max.
    if (t >= 1.f) return max;
    const float v = min + (max - min) * t;
    // Rounding could step past an end; ordering the bounds first lets min be greater than max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}
