/*
 * Checks the random numbers tests and games draw: whole ranges leave out their upper end, real
 * ranges may reach it, and equal seeds repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"

TEST(Random, WholeNumbersIncludeTheLowerBoundAndExcludeTheUpper) {
    engine::Random r(3);
    std::set<int> seen;
    // With 2000 draws over four values, a missing one means a wrong range, not bad luck.
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(-3, -1);
        EXPECT_TRUE(v == -3 || v == -2);
    }
}

TEST(Random, RealsStayWithinBothEnds) {
    engine::Random r(4);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.range(-0.1f, 1.0f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    engine::Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}
