/*
 * Checks the shared random generator: a seed fixes the sequence that follows, int ranges exclude
 * their top and float ranges stay within both ends. Each test seeds before it draws, so its
 * samples repeat from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace eng;

namespace {
std::vector<float> Draws(uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    // C++ does not fix which of the two calls runs first, so the sums may differ between
    // compilers; only draws from the same build are compared.
    for (int i = 0; i < 20; ++i) out.push_back(Random::Range(-5.0f, 5.0f) + float(Random::Range(0, 1000)));
    return out;
}
}  // namespace

TEST(RandomGenerator, SeededRunsRepeat) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomGenerator, IntRangeExcludesTheTop) {
    Random::Seed(7);
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 3}, Case{-3, 2}, Case{10, 11}, Case{INT_MIN, INT_MAX}}) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // The width is computed in 64 bits because INT_MAX - INT_MIN overflows int. The narrow
        // ranges must yield all their values: 3, 5 and 1 of them.
        if (int64_t(c.b) - c.a <= 5) EXPECT_EQ(seen.size(), size_t(int64_t(c.b) - c.a)) << c.a << ".." << c.b;
    }
    EXPECT_EQ(Random::Range(5, 5), 5);   // empty range: the low end
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomGenerator, FloatRangeStaysInsideBothEnds) {
    Random::Seed(9);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, 1.01f);   // spread over the whole range
    EXPECT_GT(hi, 1.99f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f);
    }
}
