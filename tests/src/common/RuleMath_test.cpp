// The sine and cosine the game's rules use give the same bits on Linux and on Windows (this
// test runs on both, the Windows build under Wine), and stay within a bit of the C library's.
#include "common/RuleMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

TEST(RuleMath, SameBitsEverywhereAndWithinABitOfTheLibrary) {
    uint32_t hash = 2166136261u; // FNV-1a over every result's bits
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.0001f;
        const float s = rulemath::sin(x);
        const float c = rulemath::cos(x);
        // One unit in the last place of a float near 1.
        ASSERT_NEAR(s, std::sin(x), 6e-8f) << x;
        ASSERT_NEAR(c, std::cos(x), 6e-8f) << x;
        for (float value : {s, c}) {
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 16777619u;
        }
    }
    // Measured on Linux (glibc) and on Windows (mingw-w64, under Wine) alike; the libraries'
    // own sinf and cosf give different hashes on the two.
    EXPECT_EQ(hash, 0x99fcf19du);
}

TEST(RuleMath, KnownValues) {
    EXPECT_EQ(rulemath::sin(0.0f), 0.0f);
    EXPECT_EQ(rulemath::cos(0.0f), 1.0f);
    const float pi = 3.1415927f;
    EXPECT_EQ(rulemath::sin(pi / 2.0f), 1.0f);
    EXPECT_EQ(rulemath::cos(pi), -1.0f);
    EXPECT_NEAR(rulemath::sin(pi), 0.0f, 1e-7f);
    EXPECT_NEAR(rulemath::sin(100.0f * pi + 0.5f), std::sin(0.5f), 1e-5f); // many turns away
}
