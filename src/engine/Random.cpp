/*
 * Serves random numbers from two separate sources behind static calls: a generator seeded from the
 * clock on first use, and the stream currently bound for rules. Drawing from one does not advance
 * the other.
 */
#include "engine/Random.h"

#include <chrono>

#include "engine/RandomStream.h"

namespace {
uint64_t ClockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
           uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

RandomStream& Generator() {
    static RandomStream generator(ClockSeed());
    return generator;
}

// Returns the pointer by reference so Bind and Unbind can set it. The stream is borrowed and must
// outlive its binding.
RandomStream*& BoundRules() {
    static RandomStream* bound = nullptr;
    return bound;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().Seed(seed);
}

int Random::Range(int min, int max) {
    return Generator().Range(min, max);
}

float Random::Value() {
    return Generator().Value();
}

float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}

uint64_t Random::Draw64() {
    return Generator().Next();
}

void RulesRandom::Bind(RandomStream* stream) {
    BoundRules() = stream;
}

void RulesRandom::Unbind(const RandomStream* stream) {
    // The comparison keeps a newer binding in place when an earlier stream is unbound late.
    if (BoundRules() == stream) BoundRules() = nullptr;
}

RandomStream& RulesRandom::Stream() {
    // Rules that draw with no board bound (tests of a rule alone) share one quiet stream.
    static RandomStream loose(0);
    return BoundRules() ? *BoundRules() : loose;
}

int RulesRandom::Range(int min, int max) {
    return Stream().Range(min, max);
}

float RulesRandom::Range(float min, float max) {
    return Stream().Range(min, max);
}
