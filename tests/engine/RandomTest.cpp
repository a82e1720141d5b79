/*
 * Checks the random generator for replay from a seed, for its exact sequence and for the limits of
 * its ranges. The generator is one shared state, so each test seeds it first and its results do
 * not depend on test order. Integer ranges leave out the maximum, while float values and ranges
 * may reach it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"

namespace {

// Reseeds the shared generator, so a call also restarts the sequence for whatever draws next. The
// values run from 0 to 999.
std::vector<int> Draws(uint64_t seed, int n) {
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

}  // namespace

TEST(Random, SameSeedReplaysAndOtherSeedsDiffer) {
    const auto first = Draws(7, 50);
    EXPECT_EQ(first, Draws(7, 50));
    EXPECT_NE(first, Draws(8, 50));

    Random::Seed(7);
    std::vector<float> floats;
    for (int i = 0; i < 20; ++i) floats.push_back(Random::Value());
    Random::Seed(7);
    for (float f : floats) EXPECT_EQ(f, Random::Value());
}

// Pins the sequence: a seed must replay the same run on every platform and build.
TEST(Random, SequenceForAFixedSeedIsStable) {
    EXPECT_EQ(Draws(12345, 8), (std::vector<int>{743, 130, 963, 48, 555, 10, 159, 295}));
    Random::Seed(12345);
    // Agrees with the first integer above: 0.7438 of 1000 is 743.
    EXPECT_FLOAT_EQ(Random::Value(), 0.7438082f);
}

TEST(Random, IntRangeExcludesMaximumAndReachesEveryValue) {
    Random::Seed(1);
    int counts[7] = {};
    for (int i = 0; i < 70000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[v + 3];
    }
    // 70000 draws over 7 values give 10000 each; chance alone strays by about 93, so 500 is a wide
    // margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, IntRangeEdges) {
    Random::Seed(2);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit an int, so signed arithmetic on it would overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ValueReachesBothEnds) {
    Random::Seed(3);
    bool zero = false, one = false;
    double sum = 0;
    const int n = 1 << 26;
    for (int i = 0; i < n && !(zero && one && i > 1000000); ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        zero |= v == 0.f;
        one |= v == 1.f;
        // The loop cannot end before a million draws are summed, which keeps the divisor below
        // right.
        if (i < 1000000) sum += v;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
    EXPECT_NEAR(sum / 1000000, 0.5, 0.002);
}

TEST(Random, FloatRangeStaysInsideIncludingMaximum) {
    Random::Seed(4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        const float w = Random::Range(-10.f, 1e6f);
        ASSERT_GE(w, -10.f);
        ASSERT_LE(w, 1e6f);
    }
}
