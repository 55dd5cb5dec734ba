/*
 * Steps an octopus arm through update and hit and checks its place and sway phase, then draws arms
 * and the head into a FakeDrawer and checks the call it recorded. At rest an update moves the sway
 * phase on; after a hit the updates carry the arm left and back instead, and the phase stands
 * still until it is home. The phase starts at a random number, so tests either set the random
 * state first or read the phase from the new arm. The drawing tests place the camera one pixel
 * either side of each edge where drawing stops.
 */
#include "creatures/Octopus.h"

#include "common/Random.h"
#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TwoFloats armHome(8672.0f, 192.0f);

TEST(OctopusArm, StartsAtHomeWithARandomSwayPhase) {
    // Setting the same state twice lets the test draw the very number the constructor will draw,
    // so the expected phase needs no literal value.
    setRandomState(0);
    const float expectedPhase = randomUnit();
    setRandomState(0);
    OctopusArm arm(armHome, 1.0f);
    EXPECT_EQ(arm.getSwayPhase(), expectedPhase);
    EXPECT_EQ(getRandomState(), 1u) << "one draw per arm";
    EXPECT_EQ(arm.getX(), armHome.x);
    EXPECT_EQ(arm.getY(), armHome.y);
    EXPECT_EQ(arm.getHome().x, armHome.x);
    EXPECT_FALSE(arm.isSwinging());
    EXPECT_EQ(arm.getName(), L"OctopusArm");
}

TEST(OctopusArm, SwayWrapsToExactlyZeroAfterPassingOne) {
    setRandomState(5);
    OctopusArm arm(armHome, -1.0f);
    int wraps = 0;
    for (int step = 1; step <= 401; ++step) {
        const float before = arm.getSwayPhase();
        arm.update();
        // The comparison is strict and the remainder is dropped: 0.998 + 0.005 gives 1.003, which
        // becomes 0 and not 0.003, while a sum of exactly 1 would stand for one step.
        if (before + 0.005f > 1.0f) {
            ASSERT_EQ(arm.getSwayPhase(), 0.0f) << "step " << step;
            ++wraps;
        } else {
            ASSERT_EQ(arm.getSwayPhase(), before + 0.005f) << "step " << step;
        }
    }
    EXPECT_EQ(wraps, 2) << "one cycle takes a little over 200 steps";
}

// Records where the arm is after each of `steps` updates.
std::vector<float> xTrace(OctopusArm& arm, int steps) {
    std::vector<float> xs;
    for (int i = 0; i < steps; ++i) {
        arm.update();
        // Index i holds the place after step i + 1, so xs[15] is the 16th step.
        xs.push_back(arm.getX());
    }
    return xs;
}

TEST(OctopusArm, LashesLeftThenReturnsHomeWithoutSwaying) {
    OctopusArm arm(armHome, 1.0f);
    const float phase = arm.getSwayPhase();
    arm.hit();
    ASSERT_TRUE(arm.isSwinging());
    const std::vector<float> xs = xTrace(arm, 32);
    EXPECT_EQ(xs[15], armHome.x - 256.0f) << "full stretch at the 16th step";
    // The checks at indices 14 and 30 pin the turn and the return to their exact steps; an arm
    // that arrived early and waited would fail them.
    EXPECT_GT(xs[14], armHome.x - 256.0f);
    EXPECT_EQ(xs[31], armHome.x) << "home again at the 32nd";
    EXPECT_NE(xs[30], armHome.x);
    EXPECT_FALSE(arm.isSwinging());
    EXPECT_EQ(arm.getY(), armHome.y);
    EXPECT_EQ(arm.getSwayPhase(), phase) << "the sway waits while the arm swings";
    arm.update();
    EXPECT_EQ(arm.getSwayPhase(), phase + 0.005f);
}

TEST(OctopusArm, HitsDuringASwingOrOnALeftFacingArmAreIgnored) {
    OctopusArm arm(armHome, 1.0f);
    arm.hit();
    std::vector<float> xs;
    for (int step = 1; step <= 40; ++step) {
        arm.update();
        arm.hit(); // the ship stays within reach the whole time
        xs.push_back(arm.getX());
        if (step < 32) {
            ASSERT_GE(xs.back(), armHome.x - 256.0f) << "step " << step << ": one lash reaches no further";
        }
    }
    EXPECT_EQ(xs[31], armHome.x) << "the lash under way runs its course";
    // The hit made after step 32 is the first to find the arm at rest, so step 33, at index 32,
    // already moves left.
    EXPECT_LT(xs[32], armHome.x) << "a hit at rest starts the next lash";

    OctopusArm leftArm(armHome, -1.0f);
    leftArm.hit();
    EXPECT_FALSE(leftArm.isSwinging());
    leftArm.update();
    EXPECT_EQ(leftArm.getX(), armHome.x);
}

TEST(OctopusArm, DrawnSwayingMirroredAndCulled) {
    struct Case {
        float facing;
        float cameraX;
        bool drawn;
    };
    // Edges are measured from the arm's home, not from its swayed place, so the random phase
    // cannot tip a case. A camera 219 past home puts it at -219 on screen, still drawn; 220 past
    // does not draw it. On the other side 1279 is drawn and 1280 is not.
    const Case cases[] = {
        {1.0f, armHome.x - 500.0f, true},   {-1.0f, armHome.x - 500.0f, true},
        {1.0f, armHome.x + 219.0f, true},   {1.0f, armHome.x + 220.0f, false},
        {-1.0f, armHome.x + 220.0f, false}, {1.0f, armHome.x - 1279.0f, true},
        {1.0f, armHome.x - 1280.0f, false},
    };
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    for (const Case& c : cases) {
        OctopusArm arm(armHome, c.facing);
        fake->clear();
        arm.draw(drawer, c.cameraX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << "facing " << c.facing << ", camera " << c.cameraX;
        if (!c.drawn) {
            continue;
        }
        // The phase is a fraction of a full turn: 0 puts the arm 8 lower, and 0.25 puts it 16 to
        // the right at its home height.
        const float angle = 2.0f * 3.1415927f * arm.getSwayPhase();
        const float mirrorShift = c.facing < 0.0f ? 220.0f : 0.0f;
        const FakeDrawer::Call& call = fake->calls[0];
        EXPECT_EQ(call.name, picture::OctopusArm);
        EXPECT_NEAR(call.pos.x, armHome.x - c.cameraX + mirrorShift + std::sin(angle) * 16.0f, 1e-3);
        EXPECT_NEAR(call.pos.y, armHome.y + std::cos(angle) * 8.0f, 1e-3);
        EXPECT_EQ(call.size.x, c.facing);
        EXPECT_EQ(call.size.y, 1.0f);
        EXPECT_EQ(call.alpha, 1.0f);
    }
}

TEST(OctopusHead, DrawnOnlyNearTheScreen) {
    struct Case {
        float cameraX;
        bool drawn;
    };
    const float x0 = 8864.0f;
    // The head goes by the same rule with a reach of 320 to the left: screen x -319 is drawn, -320
    // is not.
    const Case cases[] = {{x0 - 100.0f, true},
                          {x0 + 319.0f, true},
                          {x0 + 320.0f, false},
                          {x0 - 1279.0f, true},
                          {x0 - 1280.0f, false}};
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    OctopusHead head(x0);
    EXPECT_EQ(head.getName(), L"OctopusHead");
    for (const Case& c : cases) {
        fake->clear();
        head.draw(drawer, c.cameraX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << "camera " << c.cameraX;
        if (c.drawn) {
            EXPECT_EQ(fake->calls[0].name, picture::OctopusHead);
            EXPECT_EQ(fake->calls[0].pos.x, x0 - c.cameraX);
            EXPECT_EQ(fake->calls[0].pos.y, 256.0f);
        }
    }
}

} // namespace
