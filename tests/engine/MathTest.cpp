// Small math helpers.
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace {
// A value midway between two powers goes up: 3 gives 4 and 1536 gives 2048, while 1535 stays at
// 1024.
TEST(Mathf, ClosestPowerOfTwo) {
    struct Case {
        int64_t in, out;
    } cases[] = {{-5, 1},
                 {0, 1},
                 {1, 1},
                 {2, 2},
                 {3, 4},
                 {5, 4},
                 {6, 8},
                 {7, 8},
                 {12, 16},
                 {11, 8},
                 {1024, 1024},
                 {1535, 1024},
                 {1536, 2048},
                 {int64_t(1) << 62, int64_t(1) << 62},
                 {INT64_MAX, int64_t(1) << 62}};
    // Inputs below 1 give 1, and INT64_MAX gives 2^62, the largest power that fits in int64_t.
    for (const Case& c : cases) EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.out) << c.in;
}
}  // namespace
