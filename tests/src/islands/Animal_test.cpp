/*
 * Checks how an Animal chooses its start, wanders and is drawn. The random choices are tested by
 * replay: a test sets the shared generator to a known state, makes the same draws itself and
 * expects exactly equal floats. That works only while the animal draws the same number of values
 * in the same order. The drawing tests pass a fake drawer that records calls, then compare
 * position, mirroring and tilt with values worked out from the animal's own getters.
 */
#include "islands/Animal.h"

#include "common/Random.h"
#include "islands/Island.h"
#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float pi = 3.1415927f;

TEST(Animal, DrawsDirectionThenTimerThenPlace) {
    for (uint32_t seed : {0u, 1u, 77u, 123456u}) {
        SCOPED_TRACE(seed);
        setRandomState(seed);
        const float first = randomUnit();
        const float second = randomUnit();
        const float third = randomUnit();

        setRandomState(seed);
        Animal animal(picture::AnimalLioningo, 1472.0f, 338.0f);
        // The state goes up by one per draw, so this shows that construction takes exactly three.
        EXPECT_EQ(getRandomState(), seed + 3);
        // The scaled draw is truncated to 0, 1 or 2, then shifted to -1, 0 or 1: a draw of 0.5
        // gives 1.49995, so 1, so 0. Taking 0.0001 off keeps even a draw of 1.0 from reaching 3.
        EXPECT_EQ(animal.getWalkDirection(), static_cast<int>(first * (3.0f - 0.0001f)) - 1);
        // The first timer has no 30-step minimum, unlike the later ones, so an animal may change
        // its mind almost at once.
        EXPECT_EQ(animal.getTimer(), second * 90.0f);
        EXPECT_EQ(animal.getX(), 1472.0f + third * 768.0f);
        EXPECT_EQ(animal.getFacing(), -1.0f);
        EXPECT_EQ(animal.getWalkPhase(), 0.0f);
        EXPECT_EQ(animal.getLeftBound(), 1472.0f);
    }
}

TEST(Animal, FeetOfEveryKindStandOnTheGround) {
    struct Case {
        PictureName image;
        float feet; // the row below the picture's lowest drawn one
    };
    // The island's top at 338: each kind's feet where the island's ground is under it.
    // (IslandWalkers measures the feet and the ground from the pictures themselves.)
    for (const Case& c : {Case{picture::AnimalLioningo, 106.0f}, Case{picture::AnimalWheelybox, 101.0f},
                          Case{picture::AnimalGirager, 133.0f}, Case{picture::AnimalSlithersheep, 52.0f},
                          Case{picture::AnimalElemu, 123.0f}, Case{picture::AnimalBeavuck, 44.0f}}) {
        Animal animal(c.image, 128.0f, 338.0f);
        // No seed is set here, so the animal's place can vary; the ground is therefore looked up
        // at its actual x.
        EXPECT_FLOAT_EQ(animal.getY() + c.feet, islandGround::feetY(338.0f, 128.0f, animal.getX()));
        EXPECT_EQ(animal.getName(), c.image);
        EXPECT_TRUE(animal.isObject());
    }
}

// Many animals over many steps, checking each step against the one before it.
TEST(Animal, WandersWithinItsRangeAndChangesItsMindWhenTheTimerRunsOut) {
    int endHops = 0;
    int stillSteps = 0;
    int changes = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // In 600 steps an animal makes far fewer than 1000 draws, so no two seeds share a stretch
        // of the random sequence.
        setRandomState(seed * 1000u);
        Animal animal(picture::AnimalElemu, 500.0f, 300.0f);
        for (int step = 0; step < 600; ++step) {
            const float x = animal.getX();
            const int direction = animal.getWalkDirection();
            const float facing = animal.getFacing();
            const float timer = animal.getTimer();
            const float phase = animal.getWalkPhase();
            const uint32_t state = getRandomState();
            animal.update();

            // Walking: 2 per step, never on from either end.
            const bool atEnd = (direction < 0 && x <= 500.0f) || (direction > 0 && x >= 1268.0f);
            // The direction read before the update decides the move, even when that step also
            // picks a new one. The ends are tested before moving, so an animal at 1267 going right
            // still reaches 1269 and is held from then on.
            const float expectedX = atEnd ? x : x + 2.0f * static_cast<float>(direction);
            ASSERT_EQ(animal.getX(), expectedX) << "seed " << seed << " step " << step;
            if (atEnd) {
                ++endHops;
                // Stuck at an end it still hops.
                ASSERT_TRUE(animal.getWalkPhase() > 0.0f || phase > 0.95f);
            }
            if (direction == 0) {
                ++stillSteps;
                // Only an animal already at rest must stay at phase 0; one that stops in mid-hop
                // may finish it.
                if (phase == 0.0f) {
                    ASSERT_EQ(animal.getWalkPhase(), 0.0f);
                }
            }

            // A timer of 1.0 drops to 0 and still counts as running; the change comes on the
            // following step.
            if (timer - 1.0f < 0.0f) {
                ++changes;
                // A new timer of 30 to 120 steps, then a new direction, from the shared generator.
                setRandomState(state);
                // Timer before direction matters: swapped, each would be worked out from the
                // other's draw. The replay leaves the generator two draws on, where the next step
                // carries on.
                const float expectedTimer = randomUnit() * 90.0f + 30.0f;
                const int expectedDirection = randomInt(3) - 1;
                ASSERT_EQ(getRandomState(), state + 2);
                ASSERT_EQ(animal.getTimer(), expectedTimer);
                ASSERT_EQ(animal.getWalkDirection(), expectedDirection);
                // Facing is the opposite sign of the direction, and standing still keeps the last
                // one.
                const float expectedFacing =
                    expectedDirection == 0 ? facing : -static_cast<float>(expectedDirection);
                ASSERT_EQ(animal.getFacing(), expectedFacing);
            } else {
                ASSERT_EQ(getRandomState(), state);
                ASSERT_EQ(animal.getTimer(), timer - 1.0f);
                ASSERT_EQ(animal.getWalkDirection(), direction);
                ASSERT_EQ(animal.getFacing(), facing);
            }
        }
    }
    // The run has to have met every situation for the checks to mean something.
    EXPECT_GT(endHops, 100);
    EXPECT_GT(stillSteps, 1000);
    EXPECT_GT(changes, 200);
}

TEST(Animal, IsDrawnOverTheHillMirroredWhenLookingRight) {
    setRandomState(5);
    Animal animal(picture::AnimalGirager, 1000.0f, 300.0f);
    auto fake = std::make_shared<FakeDrawer>();
    fake->addImage(picture::AnimalGirager, 128.0f, 135.0f);
    std::shared_ptr<Drawer> drawer = fake;
    animal.draw(drawer, 900.0f);
    ASSERT_EQ(fake->calls.size(), 1u);
    const FakeDrawer::Call& call = fake->calls[0];
    EXPECT_EQ(call.op, L"drawRotatedImage");
    EXPECT_EQ(call.name, picture::AnimalGirager);
    // With x at 1100 the picture spans 136 to 264 on screen, and the mirrored drawing starts from
    // 264.
    ASSERT_EQ(animal.getFacing(), -1.0f);
    // Mirrored, so drawn from its right edge.
    EXPECT_FLOAT_EQ(call.pos.x, animal.getX() - 900.0f - 64.0f + 128.0f);
    EXPECT_FLOAT_EQ(call.pos.y, animal.getY());
    EXPECT_EQ(call.angle, 0.0f);
    EXPECT_EQ(call.texOffset.x, 64.0f);
    EXPECT_EQ(call.texOffset.y, 67.5f);
    EXPECT_EQ(call.size.x, -1.0f);
    EXPECT_EQ(call.size.y, 1.0f);
    EXPECT_EQ(call.alpha, 1.0f);

    // Walk it until it looks left (unmirrored) in the middle of a hop.
    for (int step = 0; step < 5000 && !(animal.getFacing() > 0.0f && animal.getWalkPhase() > 0.3f &&
                                        animal.getWalkPhase() < 0.45f && animal.getWalkDirection() != 0);
         ++step) {
        animal.update();
    }
    // The loop can also end by using up its 5000 steps, so this confirms the pose was found.
    ASSERT_EQ(animal.getFacing(), 1.0f);
    const float phase = animal.getWalkPhase();
    fake->clear();
    animal.draw(drawer, 900.0f);
    const FakeDrawer::Call& hop = fake->calls.at(0);
    EXPECT_FLOAT_EQ(hop.pos.x, animal.getX() - 900.0f - 64.0f);
    // At phase 0.4 the lift is about 30.4 and the tilt about 0.147. The loop stops short of 0.5,
    // where the tilt would be zero and prove little.
    EXPECT_FLOAT_EQ(hop.pos.y, animal.getY() - std::sin(pi * phase) * 32.0f);
    EXPECT_FLOAT_EQ(hop.angle, std::sin(2.0f * pi * phase) * 0.25f);
    EXPECT_EQ(hop.size.x, 1.0f);
}

TEST(Animal, IsSkippedOnceWhollyOffScreen) {
    setRandomState(9);
    Animal animal(picture::AnimalBeavuck, 2000.0f, 300.0f);
    const float x = animal.getX();
    auto fake = std::make_shared<FakeDrawer>();
    fake->addImage(picture::AnimalBeavuck, 128.0f, 47.0f);
    std::shared_ptr<Drawer> drawer = fake;
    struct Case {
        float cameraX;
        bool drawn;
    };
    // Half the picture (64) either side of x counts.
    for (const Case& c : {Case{x + 64.0f, false}, Case{x + 63.0f, true}, Case{x - 1280.0f - 63.0f, true},
                          Case{x - 1280.0f - 64.0f, false}}) {
        // At x + 64 the picture's right edge lies exactly on screen column 0, so nothing shows;
        // one less leaves a single column visible. The right side mirrors this at 1280.
        fake->clear();
        animal.draw(drawer, c.cameraX);
        EXPECT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << c.cameraX - x;
    }
}

} // namespace
