#include "common/Random.h"

#include "input/RunSeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Draw {
    uint32_t stateAfter;
    float unit;
};

// Expected values worked out by hand from the hash (32-bit wrapping arithmetic).
TEST(Random, SequenceFromAFixedStateIsReproducible) {
    const std::vector<Draw> fromZero = {
        {1, 0x1.8c18d4p-2f}, {2, 0x1.4b2b86p-1f}, {3, 0x1.7c5238p-2f},
        {4, 0x1.95f46ap-1f}, {5, 0x1.25f2b4p-3f},
    };
    setRandomState(0);
    for (const Draw& draw : fromZero) {
        EXPECT_EQ(randomUnit(), draw.unit) << "draw leaving state " << draw.stateAfter;
        EXPECT_EQ(getRandomState(), draw.stateAfter);
    }
}

TEST(Random, StateWrapsAround) {
    setRandomState(0xFFFFFFFEu);
    EXPECT_EQ(randomUnit(), 0x1.e66eacp-1f);
    EXPECT_EQ(getRandomState(), 0xFFFFFFFFu);
    EXPECT_EQ(randomUnit(), 0x1.6fb918p-2f);
    EXPECT_EQ(getRandomState(), 0u);
}

TEST(Random, IntegersTruncateTheScaledUnit) {
    struct Case {
        uint32_t state;
        int k;
        int expected;
    };
    const Case cases[] = {
        {0, 7, 2}, {1, 7, 4}, {3, 3, 2}, {4, 3, 0}, {0xFFFFFFFEu, 7, 6}, {123456789, 7, 3}, {123456791, 3, 2},
    };
    for (const Case& c : cases) {
        setRandomState(c.state);
        EXPECT_EQ(randomInt(c.k), c.expected) << "state " << c.state << ", k " << c.k;
    }
}

TEST(Random, ValuesStayInRange) {
    setRandomState(987654321);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 100000; ++i) {
        const float unit = randomUnit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const int value = randomInt(5);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 5);
        ++seen[value];
    }
    for (int count : seen) {
        EXPECT_GT(count, 15000); // every value turns up, roughly evenly
    }
}

} // namespace

// Every voyage starts from the run's seed, which the engine hands over (the player's
// SALTMARROW_SEED, a replay's, a recording's: tests/engine/input/RunSeed_test.cpp); without
// one the generator goes on where it is.
TEST(Random, EveryVoyageRestartsFromTheRunsSeed) {
    for (const uint32_t seed : {42u, 0u, 4294967295u}) {
        setRunSeed(seed);
        setRandomState(7);
        EXPECT_TRUE(restartSeededSequence()) << seed;
        EXPECT_EQ(getRandomState(), seed);
    }
    setRunSeed(std::nullopt);
    setRandomState(7);
    EXPECT_FALSE(restartSeededSequence());
    EXPECT_EQ(getRandomState(), 7u);
}
