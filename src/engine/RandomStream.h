// One sequence of random draws: xoshiro256** expanded from a 64-bit seed, with our own int and
// float derivations, so a seed means the same sequence on every platform. It counts its draws, so
// a stored (seed, draws) pair puts it back exactly where it was.
#pragma once
#include <cstdint>

class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    // Seeded with `seed`, then `draws` draws taken.
    void Restore(uint64_t seed, uint64_t draws);
    uint64_t SeedValue() const { return seed_; }
    uint64_t Draws() const { return draws_; }

    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    uint64_t Next();

  private:
    uint32_t Below(uint32_t span);
    uint64_t s_[4] = {};
    uint64_t seed_ = 0;
    uint64_t draws_ = 0;
};
