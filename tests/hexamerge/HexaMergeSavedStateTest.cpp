#include <gtest/gtest.h>

#include "HexaMergeFixture.h"

// Merging the highest block keeps it: the number stops there instead of overflowing.
TEST(HexaMergeRulesLimits, AMergeOfTheHighestBlocksStaysAtTheHighest) {
    HexaMergeRules::Numbers n(5, 6, 0);
    const int64_t top = HexaMergeRules::kMaxNumber;
    // (1, 1) touches both other cells, so the three form one group.
    n(1, 1) = n(1, 2) = n(2, 1) = top;
    const int64_t gained = HexaMergeRules::ResolveChain(n, {1, 1}, HexaMergeRules::Adjacency(5, 6), 3);
    EXPECT_EQ(n(1, 1), top);
    // The gain is the capped number too, not four times the highest.
    EXPECT_EQ(gained, top);
}
