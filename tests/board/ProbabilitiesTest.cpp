/*
 * Checks how a weighted draw turns a number into a value: first the lookup alone, with r given by
 * hand, then the calls that draw for themselves. The lookup walks the running sums of the weights,
 * and the last value takes whatever is left over. Comparing a batch with single draws needs the
 * rules stream at the same seed before each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/Probabilities.h"
#include "engine/Random.h"
#include "engine/RandomStream.h"

TEST(Probabilities, DrawSelectsFirstValueWhoseRunningSumReachesIt) {
    const std::vector<char> abc{'a', 'b', 'c'};
    struct Case {
        std::vector<float> weights;
        float r;
        char expected;
    } cases[] = {
        {{0, 0, 1}, 0.f, 'a'},  // a zero weight is still chosen when r equals its running sum
        {{0, 0, 1}, 0.0001f, 'c'},
        {{0, 0, 1}, 1.f, 'c'},
        {{1, 2, 3}, 1.f, 'a'},  // the bound belongs to the earlier value
        {{1, 2, 3}, 1.001f, 'b'},
        {{1, 2, 3}, 3.f, 'b'},
        {{1, 2, 3}, 3.001f, 'c'},
        {{1, 2, 3}, 6.f, 'c'},
        {{1, 2, 0}, 3.f, 'b'},
        {{1, 2, 0}, 3.001f, 'c'},  // the last weight is never compared
        {{1}, 0.5f, 'c'},          // missing weights fall through to the last value
        {{}, 0.f, 'c'},
        {{1, 1, 1, 5, 5}, 7.f, 'c'},  // weights without a value widen the last one
    };
    // Weights 1, 2, 3 have the running sums 1, 3 and 6: r = 3 is reached by the second sum and
    // gives b, while 3.001 passes both compared sums and gives c.
    for (const Case& c : cases) {
        EXPECT_EQ(Probabilities::GetValueAt<char>(abc, c.weights, c.r), c.expected)
            << "r = " << c.r << ", " << c.weights.size() << " weights";
    }
}

TEST(Probabilities, DegenerateListsNeverFail) {
    Random::Seed(5);
    const std::vector<std::string> one{"only"};
    for (std::vector<float> w : {std::vector<float>{0}, {7}, {-1}, {}})
        EXPECT_EQ(Probabilities::GetRandomValue(one, w), "only");
    // With no values there is no last one to fall back on, so the result is a default int even
    // though weights are given.
    EXPECT_EQ(Probabilities::GetRandomValue(std::vector<int>{}, std::vector<float>{1, 2}), 0);
}

// Only an r of exactly 0 would stop at a zero weight and give 1.
TEST(Probabilities, ZeroWeightsOnlyGiveTheLastValue) {
    Random::Seed(6);
    const std::vector<int> values{1, 2, 3};
    const std::vector<float> weights{0, 0, 1};
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(Probabilities::GetRandomValue(values, weights), 3);
}

TEST(Probabilities, DrawsFollowTheWeights) {
    Random::Seed(7);
    const std::array<int, 3> values{0, 1, 2};
    const std::array<float, 3> weights{0.5f, 1.5f, 2.f};  // need not sum to 1
    int counts[3] = {};
    const int n = 40000;
    for (int v : Probabilities::GetRandomValues<int>(values, weights, n)) ++counts[v];
    // The weights sum to 4, so the shares are 0.5/4, 1.5/4 and 2/4. The widest count has a
    // standard deviation of sqrt(40000 * 0.5 * 0.5) = 100, which makes the margin four of them.
    EXPECT_NEAR(counts[0], n * 0.125, 400);
    EXPECT_NEAR(counts[1], n * 0.375, 400);
    EXPECT_NEAR(counts[2], n * 0.5, 400);
}

TEST(Probabilities, ManyDrawsAreSingleDrawsInOrder) {
    const std::vector<int> values{10, 20, 30, 40};
    const std::vector<float> weights{1, 1, 1, 1};
    RulesRandom::Stream().Seed(8);
    const auto many = Probabilities::GetRandomValues(values, weights, 12);
    // Both runs must start from one stream state, or equal lists would prove nothing about the
    // order of the draws.
    RulesRandom::Stream().Seed(8);
    std::vector<int> single;
    for (int i = 0; i < 12; ++i) single.push_back(Probabilities::GetRandomValue(values, weights));
    EXPECT_EQ(many, single);
    EXPECT_TRUE(Probabilities::GetRandomValues(values, weights, 0).empty());
    EXPECT_TRUE(Probabilities::GetRandomValues(values, weights, -3).empty());
}
