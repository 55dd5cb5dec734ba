#include "creatures/BikiniWhale.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const float eighthPi = 0.3926991f;
const float x0 = 3264.0f;

TEST(BikiniWhale, WaitsInTheSeaUntilActivated) {
    BikiniWhale whale(x0);
    for (int i = 0; i < 50; ++i) {
        whale.update();
    }
    EXPECT_FALSE(whale.isActive());
    EXPECT_EQ(whale.getX(), x0);
    EXPECT_EQ(whale.getY(), 610.0f);
    EXPECT_EQ(whale.getAngle(), eighthPi);
    EXPECT_TRUE(whale.isObject());
    EXPECT_EQ(whale.getName(), L"BikiniWhale");
}

struct Pose {
    float x;
    float y;
    float angle;
};

// The whale's pose after each of `steps` updates from activation (index 0 = after the first).
std::vector<Pose> trace(int steps) {
    BikiniWhale whale(x0);
    whale.activate();
    std::vector<Pose> poses;
    for (int i = 0; i < steps; ++i) {
        whale.update();
        poses.push_back({whale.getX(), whale.getY(), whale.getAngle()});
    }
    return poses;
}

// The first step (1-based) at which `reached` holds for the pose; 0 if never.
template <typename Condition> int firstStep(const std::vector<Pose>& poses, Condition reached) {
    for (size_t i = 0; i < poses.size(); ++i) {
        if (reached(poses[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Leap to the top, dive back in, swim off left; the tilt runs beside it from nose-up through
// level to nose-down. Each move takes over, and makes its first step, in the step the
// previous one ends, so the whale never pauses at the top or at the dive's end.
TEST(BikiniWhale, LeapsDivesAndSwimsOffTilting) {
    const std::vector<Pose> poses = trace(2000);

    // The leap ends in step 101; by then the dive's first step already takes it a little down again,
    // so the top is seen in step 100.
    const Pose& top = poses[99];
    EXPECT_NEAR(top.x, x0 - 512.0f, 1.0f);
    EXPECT_NEAR(top.y, 98.0f, 1.0f);
    EXPECT_LT(top.y, poses[98].y);
    EXPECT_GT(poses[100].y, top.y) << "diving from step 101";
    EXPECT_LT(poses[100].x, top.x);

    // The dive ends in the water at step 201, where the swim already makes its first stroke.
    EXPECT_EQ(firstStep(poses, [](const Pose& p) { return p.y == 610.0f; }), 201);
    EXPECT_LT(poses[200].x, x0 - 1024.0f);
    EXPECT_EQ(firstStep(poses, [](const Pose& p) { return p.x == x0 - 3072.0f; }), 210) << "swum off";

    // Level when the leap ends; nose down after the second tilt's 100 steps (the S-curve is flat
    // enough at its end that the last step before the clamp already gives the end value).
    EXPECT_EQ(poses[100].angle, 0.0f);
    EXPECT_EQ(firstStep(poses, [](const Pose& p) { return p.angle == -eighthPi; }), 201);

    for (size_t i = 1; i < poses.size(); ++i) {
        ASSERT_LE(poses[i].x, poses[i - 1].x) << "step " << i + 1 << ": the whale only moves left";
        ASSERT_LE(poses[i].angle, poses[i - 1].angle) << "step " << i + 1 << ": the tilt never turns back";
    }
    EXPECT_EQ(poses.back().x, x0 - 3072.0f);
    EXPECT_EQ(poses.back().y, 610.0f);
    EXPECT_EQ(poses.back().angle, -eighthPi);
}

TEST(BikiniWhale, DrawnTiltedAboutItsMiddleEveryFrame) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    BikiniWhale whale(x0);
    // Far off screen on either side it is still drawn: the whale has no culling.
    for (float cameraX : {0.0f, 3000.0f, 20000.0f}) {
        fake->clear();
        whale.draw(drawer, cameraX);
        ASSERT_EQ(fake->calls.size(), 1u);
        const FakeDrawer::Call& call = fake->calls[0];
        EXPECT_EQ(call.op, L"drawRotatedImage");
        EXPECT_EQ(call.name, picture::BikiniWhale);
        EXPECT_EQ(call.pos.x, x0 - cameraX - 149.0f);
        EXPECT_EQ(call.pos.y, 610.0f);
        EXPECT_EQ(call.angle, eighthPi);
        EXPECT_EQ(call.texOffset.x, 512.0f);
        EXPECT_EQ(call.texOffset.y, 150.0f);
        EXPECT_EQ(call.size.x, 1.0f);
        EXPECT_EQ(call.size.y, 1.0f);
        EXPECT_EQ(call.colour.x, 1.0f);
        EXPECT_EQ(call.alpha, 1.0f);
    }
}

} // namespace
