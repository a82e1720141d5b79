// The app's random generators. Effects and sounds draw from the shared one (Random), so a seed
// (--seed) replays a run exactly, on any platform. A board's rules draw from their own stream
// (RulesRandom), seeded per round, so a round replays the same however many draws effects took.
#pragma once
#include <cstdint>

class RandomStream;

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
    // 64 raw bits (a new round's seed).
    static uint64_t Draw64();
};

class RulesRandom {
  public:
    // The board that plays binds its stream; rules then draw from it until it is unbound.
    static void Bind(RandomStream* stream);
    // Unbinds `stream` when it is the bound one.
    static void Unbind(const RandomStream* stream);
    static RandomStream& Stream();
    static int Range(int min, int max);
    static float Range(float min, float max);
};
