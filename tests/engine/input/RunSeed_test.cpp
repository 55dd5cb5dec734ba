// ctest-env: SALTMARROW_SEED=4242
// The run's seed: what the player gives in SALTMARROW_SEED, read once, unless the
// application decides another (a replay's, a recording's chosen one).
#include "input/InputRecording.h"
#include "input/RunSeed.h"

#include <gtest/gtest.h>

#include <cstdlib>

// A bug report names its seed; anything that is not a 32-bit whole number is ignored.
TEST(RunSeed, OnlyAWholeNumberIsASeed) {
    struct Case {
        const char* value;
        bool used;
        uint32_t seed;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"0", true, 0},
        {"4294967295", true, 4294967295u},
        {"", false, 0},
        {"abc", false, 0},
        {"-1", false, 0},
        {"12x", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999", false, 0},
        {"-0", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"-18446744073709551615", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t seed = 7;
        EXPECT_EQ(parseWholeNumber(c.value, seed), c.used) << c.value;
        if (c.used) {
            EXPECT_EQ(seed, c.seed) << c.value;
        }
    }
}

// The variable is read once: a change later in the run is not seen. The application's
// decision wins over it, and can take the run back to no seed at all.
TEST(RunSeed, ThePlayersSeedUnlessTheApplicationDecides) {
    EXPECT_EQ(givenSeed().text, "4242");
    EXPECT_EQ(givenSeed().seed, std::optional<uint32_t>(4242u));
    EXPECT_EQ(runSeed(), std::optional<uint32_t>(4242u));

    setenv("SALTMARROW_SEED", "7", 1);
    EXPECT_EQ(givenSeed().text, "4242");
    EXPECT_EQ(runSeed(), std::optional<uint32_t>(4242u));

    setRunSeed(99u);
    EXPECT_EQ(runSeed(), std::optional<uint32_t>(99u));
    setRunSeed(std::nullopt);
    EXPECT_EQ(runSeed(), std::nullopt);
    EXPECT_EQ(givenSeed().seed, std::optional<uint32_t>(4242u));
}
