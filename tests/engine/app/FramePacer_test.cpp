// The main loop's rest between frames: none with vertical sync, one refresh period apart
// without it, nothing extra after a slow frame.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Simulates `frames` turns whose drawing takes `work` seconds each; answers the frames
// per second the loop would reach.
double framesPerSecond(FramePacer& pacer, double work, int frames) {
    double now = 100.0;
    const double start = now;
    for (int i = 0; i < frames; ++i) {
        now += work;
        now += pacer.waitAfterFrame(now);
    }
    return frames / (now - start);
}

struct PaceCase {
    const char* name;
    bool vsync;
    int refreshRate;
    bool uncapped;
    double work;         // seconds of drawing per frame
    double expectedRate; // frames per second
};

class PaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceTest, ReachesTheExpectedRate) {
    const PaceCase& c = GetParam();
    FramePacer pacer;
    pacer.configure(c.vsync, c.refreshRate, c.uncapped);
    EXPECT_NEAR(framesPerSecond(pacer, c.work, 600), c.expectedRate, c.expectedRate * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Decisions, PaceTest,
                         ::testing::Values(
                             // Vertical sync on: the swap waits for the display, the pacer adds nothing.
                             PaceCase{"VsyncOn60", true, 60, false, 0.001, 1000.0},
                             PaceCase{"VsyncOn144", true, 144, false, 0.001, 1000.0},
                             // Refused swap interval: one frame per refresh period, not one per millisecond.
                             PaceCase{"VsyncOff60", false, 60, false, 0.001, 60.0},
                             PaceCase{"VsyncOff144", false, 144, false, 0.001, 144.0},
                             // A display that does not say: 60 Hz.
                             PaceCase{"VsyncOffUnknownRate", false, 0, false, 0.001, 60.0},
                             // Frames slower than the period run at their own pace, without added waits.
                             PaceCase{"SlowFrame", false, 60, false, 0.025, 40.0},
                             // The benchmark switch lifts the cap.
                             PaceCase{"Uncapped", false, 60, true, 0.001, 1000.0}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FramePacer, OneSlowFrameDoesNotMakeTheNextOnesRush) {
    FramePacer pacer;
    pacer.configure(false, 60, false);
    const double period = 1.0 / 60.0;
    double now = 10.0;
    now += pacer.waitAfterFrame(now); // the first frame sets the schedule
    now += 0.1;                       // a hitch of six periods
    EXPECT_DOUBLE_EQ(pacer.waitAfterFrame(now), 0.0);
    // The next quick frame still waits out nearly a whole period: no burst of catch-up frames.
    now += 0.001;
    EXPECT_NEAR(pacer.waitAfterFrame(now), period - 0.001, 1e-9);
}

} // namespace
