#include "creatures/ClotheslineMissile.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const float eighthPi = 0.3926991f;
const float x0 = 11072.0f;

TEST(ClotheslineMissile, WaitsUnderTheSeaUntilActivated) {
    ClotheslineMissile missile(x0);
    for (int i = 0; i < 50; ++i) {
        missile.update();
    }
    EXPECT_FALSE(missile.isActive());
    EXPECT_EQ(missile.getX(), x0);
    EXPECT_EQ(missile.getY(), 760.0f);
    EXPECT_EQ(missile.getAngle(), eighthPi);
    EXPECT_EQ(missile.getName(), L"ClotheslineMissile");
}

TEST(ClotheslineMissile, FliesUpAndLeftOutOfSightTiltingThenFallsBackIntoTheSea) {
    ClotheslineMissile missile(x0);
    missile.activate();
    std::vector<float> xs, ys, angles;
    for (int step = 1; step <= 1000; ++step) {
        missile.update();
        xs.push_back(missile.getX());
        ys.push_back(missile.getY());
        angles.push_back(missile.getAngle());
    }
    // Slow, then fast: halfway through the flight's steps it is still on screen.
    EXPECT_GT(ys[99], 0.0f);
    // The flight and the tilt end in step 201, where the fall already makes its first step, so the
    // missile is seen highest and furthest left in step 200, out of the top of the screen.
    const size_t highest = std::min_element(ys.begin(), ys.end()) - ys.begin();
    EXPECT_EQ(highest + 1, 200u) << "about 200 steps";
    EXPECT_NEAR(xs[highest], x0 - 1792.0f, 1.0f);
    EXPECT_NEAR(ys[highest], -1280.0f, 1.0f);
    for (size_t i = 1; i <= highest; ++i) {
        ASSERT_LT(ys[i], ys[i - 1]) << "step " << i + 1 << ": climbing";
        ASSERT_LT(angles[i], angles[i - 1]) << "step " << i + 1 << ": tilting over";
    }
    EXPECT_GT(angles[199], -eighthPi);
    EXPECT_EQ(angles[200], -eighthPi);

    // Back down in the sea in step 301, after the fall's 101 steps, and there it stays.
    for (size_t i = highest + 1; i < 300; ++i) {
        ASSERT_GT(ys[i], ys[i - 1]) << "step " << i + 1 << ": falling";
        ASSERT_GT(xs[i], xs[i - 1]) << "step " << i + 1 << ": back towards the periscope";
    }
    EXPECT_LT(ys[299], 760.0f);
    EXPECT_EQ(xs[300], x0 - 1280.0f);
    EXPECT_EQ(ys[300], 760.0f);
    EXPECT_EQ(xs.back(), x0 - 1280.0f);
    EXPECT_EQ(ys.back(), 760.0f);
    EXPECT_EQ(angles.back(), -eighthPi);
}

// The picture layout is shared with the whale, whose test covers the rest of the call.
TEST(ClotheslineMissile, DrawnTiltedEveryFrame) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    ClotheslineMissile missile(x0);
    missile.draw(drawer, 30000.0f);
    ASSERT_EQ(fake->calls.size(), 1u);
    EXPECT_EQ(fake->calls[0].name, picture::ClotheslineMissile);
    EXPECT_EQ(fake->calls[0].pos.x, x0 - 30000.0f - 149.0f);
    EXPECT_EQ(fake->calls[0].pos.y, 760.0f);
    EXPECT_EQ(fake->calls[0].angle, eighthPi);
}

} // namespace
