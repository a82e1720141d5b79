// The app's one random generator. Every draw goes through it, so a seed (--seed) replays a run
// exactly, on any platform: the generator and the int/float derivations are our own.
#pragma once
#include <cstdint>

class Random {
  public:
    // Restarts the sequence. Without a call the generator is seeded from the clock.
    static void Seed(uint64_t seed);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();
};
