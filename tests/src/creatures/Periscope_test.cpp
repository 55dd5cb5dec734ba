/*
 * Runs a periscope step by step through its single trip up and down, comparing height, facing,
 * direction and missile launch with a table, and checks through a FakeDrawer where it is drawn.
 * Nothing moves before activate is called, and each update after it is one step of the trip. The
 * facing reached on the trip decides how the picture is placed, so the drawing test runs real
 * updates to turn the periscope round.
 */
#include "creatures/Periscope.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

namespace {

const float x0 = 10560.0f;

TEST(Periscope, StaysDownUntilActivated) {
    Periscope periscope(x0);
    for (int i = 0; i < 50; ++i) {
        periscope.update();
    }
    EXPECT_FALSE(periscope.isActive());
    EXPECT_EQ(periscope.getY(), 640.0f);
    // This flag is already true while the periscope waits below, so it does not show that it is
    // moving; isActive tells that.
    EXPECT_TRUE(periscope.isRising());
    EXPECT_EQ(periscope.getName(), L"Periscope");
}

// Rises 200 to 440, looks ahead for 60 steps, mirrored for 60, turns back and sinks;
// the missile goes once the periscope is below 480.
TEST(Periscope, RisesLooksBothWaysSinksAndLaunches) {
    struct State {
        int step;
        float y;
        float facing;
        bool rising;
        bool launched;
    };
    // Rows sit on either side of each change. One pixel a step takes 640 to 440 in 200 steps; step
    // 320 only turns the periscope back, and the sinking shows from step 321. At step 360 y is
    // 480, which is not yet below 480, so the launch comes at 361. Step 520 is 320 + 200, and the
    // row at 2000 shows that no second trip begins.
    const State states[] = {
        {1, 639.0f, 1.0f, true, false},    {199, 441.0f, 1.0f, true, false},
        {200, 440.0f, 1.0f, true, false},  {259, 440.0f, 1.0f, true, false},
        {260, 440.0f, -1.0f, true, false}, {319, 440.0f, -1.0f, true, false},
        {320, 440.0f, 1.0f, false, false}, {321, 441.0f, 1.0f, false, false},
        {360, 480.0f, 1.0f, false, false}, {361, 481.0f, 1.0f, false, true},
        {520, 640.0f, 1.0f, false, true},  {2000, 640.0f, 1.0f, false, true},
    };
    Periscope periscope(x0);
    periscope.activate();
    int step = 0;
    for (const State& s : states) {
        // One periscope is carried through all rows, so they must stay in rising order of step; a
        // row out of order would run no updates and be compared with a later state.
        while (step < s.step) {
            periscope.update();
            ++step;
        }
        EXPECT_EQ(periscope.getY(), s.y) << "step " << step;
        EXPECT_EQ(periscope.getFacing(), s.facing) << "step " << step;
        EXPECT_EQ(periscope.isRising(), s.rising) << "step " << step;
        EXPECT_EQ(periscope.hasLaunchedMissile(), s.launched) << "step " << step;
    }
}

TEST(Periscope, DrawnOnlyNearTheScreenAndShiftedWhenMirrored) {
    struct Case {
        int steps; // updates after activation: 0 looks right, 260 looks left
        float cameraX;
        bool drawn;
        float screenX;
        float scaleX;
    };
    const Case cases[] = {
        {0, x0 - 100.0f, true, 100.0f, 1.0f},
        {260, x0 - 100.0f, true, 100.0f + 215.0f, -1.0f}, // mirrored: covers 164 to 315
        {0, x0 + 150.0f, true, -150.0f, 1.0f},
        {0, x0 + 151.0f, false, 0.0f, 0.0f},
        {0, x0 - 1279.0f, true, 1279.0f, 1.0f},
        {0, x0 - 1280.0f, false, 0.0f, 0.0f},
        {260, x0 + 151.0f, false, 0.0f, 0.0f},
    };
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    for (const Case& c : cases) {
        // A new periscope for each case keeps its facing dependent on that case's own count of
        // updates.
        Periscope periscope(x0);
        periscope.activate();
        for (int i = 0; i < c.steps; ++i) {
            periscope.update();
        }
        fake->clear();
        periscope.draw(drawer, c.cameraX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << "camera " << c.cameraX;
        if (c.drawn) {
            const FakeDrawer::Call& call = fake->calls[0];
            EXPECT_EQ(call.op, L"drawImage");
            EXPECT_EQ(call.name, picture::Periscope);
            EXPECT_EQ(call.pos.x, c.screenX) << "camera " << c.cameraX;
            // The height differs between cases, 640 after no steps and 440 after 260, so it is
            // read from the periscope.
            EXPECT_EQ(call.pos.y, periscope.getY());
            EXPECT_EQ(call.size.x, c.scaleX);
            EXPECT_EQ(call.size.y, 1.0f);
            EXPECT_EQ(call.alpha, 1.0f);
        }
    }
}

} // namespace
