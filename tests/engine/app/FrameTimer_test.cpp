/*
 * Drives the frame timer with made-up millisecond clocks, so no result depends on real time. Each
 * simulated turn reports the clock with tick, drains takeStep until it refuses, and then reads the
 * fraction. The last two tests take no steps and check just the smoothed frame time.
 */
#include "app/FrameTimer.h"

#include <gtest/gtest.h>

namespace {
// Runs turns of `frameMs` and returns the number of updates in the last `measured` turns.
int updatesOver(FrameTimer& timer, uint32_t& now, uint32_t frameMs, int settle, int measured,
                float* fraction) {
    int updates = 0;
    for (int turn = 0; turn < settle + measured; ++turn) {
        now += frameMs;
        timer.tick(now);
        int thisTurn = 0;
        while (timer.takeStep())
            ++thisTurn;
        EXPECT_LE(thisTurn, 1) << "never more than one update per turn";
        if (turn >= settle)
            updates += thisTurn;
        *fraction = timer.fraction();
    }
    return updates;
}
} // namespace

TEST(FrameTimer, SlowFramesRunOneUpdateEachWithAQuarterFraction) {
    FrameTimer timer;
    uint32_t now = 0;
    float fraction = 0;
    // The 600 uncounted turns let the smoothed time settle: at a weight of 1/32 per tick, less
    // than a millionth of the starting gap remains.
    EXPECT_EQ(updatesOver(timer, now, 40, 600, 25, &fraction), 25);
    EXPECT_NEAR(fraction, 0.25f, 1e-3f);
    EXPECT_NEAR(timer.getSmoothedFrameTime(), 0.040f, 1e-4f);
}

TEST(FrameTimer, SixtyHertzFramesRunOneUpdateEach) {
    FrameTimer timer;
    uint32_t now = 0;
    float fraction = 0;
    // 50/3 ms frames alternate 16 and 17 ms ticks.
    int updates = 0;
    for (int turn = 0; turn < 1200; ++turn) {
        now += (turn % 3 == 0) ? 16 : 17;
        timer.tick(now);
        // The comparison adds 1 or 0, so steps of the first 600 turns are taken but not counted.
        while (timer.takeStep())
            updates += turn >= 600;
        fraction = timer.fraction();
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LT(fraction, 1.0f);
    }
    EXPECT_NEAR(updates, 600, 3);
}

TEST(FrameTimer, TickCounterWrapGivesNormalElapsedTime) {
    FrameTimer timer;
    timer.setLastTicks(0xFFFFFFF0u);
    timer.tick(0x00000000u + 0x0Cu); // 28 ms later, across the wrap
    // One tick moves the average 1/32 of the way from its starting value towards the measured 28
    // ms.
    float expected = FrameTimer::stepSeconds + (0.028f - FrameTimer::stepSeconds) * 0.03125f;
    EXPECT_FLOAT_EQ(timer.getSmoothedFrameTime(), expected);
}

TEST(FrameTimer, ResetSmoothingForgetsALongStall) {
    FrameTimer timer;
    timer.tick(5000); // a long stall, e.g. while a state was created
    EXPECT_GT(timer.getSmoothedFrameTime(), 0.1f);
    timer.resetSmoothing();
    EXPECT_FLOAT_EQ(timer.getSmoothedFrameTime(), 1.0f / 60.0f);
}
