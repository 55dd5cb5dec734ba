/*
 * Steps a ship through the ways it can move and checks its position, velocity and state flags
 * after exact numbers of updates. Steering changes the velocity, which then moves x; a throw, its
 * landing or a knock moves the ship by tweener instead; sinking and sailing off override the
 * steering. The step counts rest on one update() being one fixed step. The last tests bring in
 * land, which can change where a throw ends, and the traveller, whom carry() takes along.
 */
#include "ship/PlayerShip.h"

#include "ship/Player.h"
#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the ship for n steps.
void run(PlayerShip& ship, int steps) {
    for (int i = 0; i < steps; ++i) {
        ship.update();
    }
}

TEST(PlayerShip, StartsInLaneThreeAtRest) {
    PlayerShip ship;
    EXPECT_EQ(ship.getX(), 640.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
    EXPECT_EQ(ship.getLane(), 3);
    EXPECT_EQ(ship.getVelocity(), 0.0f);
    EXPECT_EQ(ship.getDirection(), 0);
    EXPECT_FALSE(ship.isMovedByTweener());
    // A tweener that hasn't been started counts as finished, so these flags alone don't tell
    // whether a throw or knock ever took place.
    EXPECT_TRUE(ship.isThrowFinished() && ship.isLandFinished() && ship.isKnockFinished());
    EXPECT_FALSE(ship.isSinking() || ship.isSailingOff());
    EXPECT_EQ(ship.getName(), L"PlayerShip");
    EXPECT_TRUE(ship.isObject());
    // Idle tweeners never pull the ship back to where it was built.
    ship.setX(2000.0f);
    run(ship, 50);
    EXPECT_EQ(ship.getX(), 2000.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
}

TEST(PlayerShip, SteeringBuildsUpToTopSpeedAndCoastingBleedsItOff) {
    for (int direction : {-1, +1}) {
        SCOPED_TRACE(direction);
        PlayerShip ship;
        // Far from both ends of the sea, 0 and 14080, so that neither stop interferes: 200 steps
        // of at most 1.5 cover no more than 300.
        ship.setX(5000.0f);
        ship.setDirection(direction);
        float x = 5000.0f;
        float expectedVelocity = 0.0f;
        for (int step = 1; step <= 200; ++step) {
            // Repeats the ship's float additions one by one, rather than multiplying 0.01 by the
            // step, so that the exact comparisons below hold.
            expectedVelocity += 0.01f * static_cast<float>(direction);
            if (expectedVelocity > 1.5f || expectedVelocity < -1.5f) {
                expectedVelocity = 1.5f * static_cast<float>(direction);
            }
            ship.update();
            // The velocity changes before it is added to x, so the very first step already moves
            // the ship by 0.01.
            x += expectedVelocity;
            ASSERT_EQ(ship.getVelocity(), expectedVelocity) << "step " << step;
            ASSERT_EQ(ship.getX(), x) << "step " << step;
            if (step <= 3) {
                EXPECT_FLOAT_EQ(ship.getVelocity(), 0.01f * static_cast<float>(direction * step));
            }
        }
        EXPECT_EQ(ship.getVelocity(), 1.5f * static_cast<float>(direction));
        // Float steps of 0.01 leave the 150th step a hair short of 1.5; the 151st clamps.
        PlayerShip fresh;
        fresh.setX(5000.0f);
        fresh.setDirection(direction);
        run(fresh, 150);
        EXPECT_NEAR(fresh.getVelocity(), 1.5f * static_cast<float>(direction), 2e-6f);
        fresh.update();
        EXPECT_EQ(fresh.getVelocity(), 1.5f * static_cast<float>(direction));

        // Let go at full speed: 75 steps of coasting bring it to rest, but for a float
        // residue under a millionth that the 76th step clears.
        ship.setDirection(0);
        // Coasting loses 0.02 a step, twice what steering gains, hence 1.5 / 0.02 = 75 steps.
        for (int step = 1; step <= 75; ++step) {
            const float before = ship.getVelocity();
            ship.update();
            ASSERT_GE(ship.getVelocity() * static_cast<float>(direction), 0.0f) << "never crosses 0";
            ASSERT_NEAR(ship.getVelocity(), before - 0.02f * static_cast<float>(direction), 1e-6f);
        }
        EXPECT_LT(std::abs(ship.getVelocity()), 1e-6f);
        ship.update();
        EXPECT_EQ(ship.getVelocity(), 0.0f);
        const float restX = ship.getX();
        run(ship, 10);
        EXPECT_EQ(ship.getX(), restX);
    }
}

TEST(PlayerShip, StopsDeadAtEitherEndOfTheSea) {
    struct Case {
        float startX;
        int direction;
        float stopX;
    };
    // Two ships start just inside an end and two already beyond it. Those beyond are put back on
    // the limit, such as -3 to 0.
    for (const Case& c : {Case{0.5f, -1, 0.0f}, Case{-3.0f, -1, 0.0f}, Case{14079.9f, +1, 14080.0f},
                          Case{14200.0f, +1, 14080.0f}}) {
        SCOPED_TRACE(c.startX);
        PlayerShip ship;
        ship.setX(c.startX);
        ship.setDirection(c.direction);
        // Thirty free steps from rest would cover 0.01 * (1 + 2 + ... + 30) = 4.65, well over the
        // 0.5 or 0.1 left to the end.
        run(ship, 30);
        EXPECT_EQ(ship.getX(), c.stopX);
        EXPECT_EQ(ship.getVelocity(), 0.0f);
        // Turning round gets it going again.
        ship.setDirection(-c.direction);
        ship.update();
        // Exactly one step's gain from zero: speed built up by pushing against the end would show
        // here.
        EXPECT_FLOAT_EQ(ship.getVelocity(), -0.01f * static_cast<float>(c.direction));
    }
}

TEST(PlayerShip, LaneSetsTheHeightFromTheScreen) {
    struct Case {
        int lane;
        float screenHeight;
        float y;
    };
    // The heights fit 250 + lane * (screen height - 314) / 8. Lane 3 at 720 gives 250 + 3 * 50.75
    // = 402.25, and lane 2 at 1080 gives 250 + 2 * 95.75 = 441.5.
    for (const Case& c : {Case{0, 720.0f, 250.0f}, Case{3, 720.0f, 402.25f}, Case{6, 720.0f, 554.5f},
                          Case{2, 1080.0f, 441.5f}}) {
        PlayerShip ship;
        ship.setLane(c.lane, c.screenHeight);
        EXPECT_EQ(ship.getLane(), c.lane);
        EXPECT_EQ(ship.getY(), c.y) << c.lane << " " << c.screenHeight;
        EXPECT_EQ(ship.getX(), 640.0f);
    }
}

TEST(PlayerShip, ThrowWaitsThenRisesToTheTopAndLandsFurtherOn) {
    PlayerShip ship;
    ship.setX(1000.0f);
    ship.throwUp();
    EXPECT_TRUE(ship.isMovedByTweener());
    // The ship stands still for 15 steps before it rises, though it already counts as moved by a
    // tweener.
    for (int step = 1; step <= 15; ++step) {
        ship.update();
        ASSERT_EQ(ship.getX(), 1000.0f);
        ASSERT_EQ(ship.getY(), 402.25f) << "step " << step;
    }
    float previousY = 402.25f;
    for (int step = 16; step <= 30; ++step) {
        ship.update();
        ASSERT_LT(ship.getY(), previousY) << "step " << step;
        ASSERT_FALSE(ship.isThrowFinished());
        // The landing tweener isn't started until the throw ends, so it still reports finished
        // during the rise.
        ASSERT_TRUE(ship.isLandFinished());
        previousY = ship.getY();
    }
    // The 31st step: the throw ends at the top, (1000, 0), and the landing tweener starts
    // from there and takes its first step at once, along the line to (1384, 402.25).
    ship.update();
    EXPECT_TRUE(ship.isThrowFinished());
    EXPECT_FALSE(ship.isLandFinished());
    EXPECT_GT(ship.getX(), 1000.0f);
    EXPECT_LT(ship.getY(), 402.25f);
    // Both ratios are the share of the landing covered, so equal ratios put the ship on the
    // straight line: a hundredth of the way along it would be at (1003.84, 4.0225).
    EXPECT_NEAR((ship.getX() - 1000.0f) / 384.0f, ship.getY() / 402.25f, 1e-5f);
    // The landing tweener had its first update in step 31: 100 more reach the goal.
    for (int update = 2; update <= 100; ++update) {
        ship.update();
        ASSERT_FALSE(ship.isLandFinished()) << "update " << update;
    }
    EXPECT_NE(ship.getX(), 1384.0f);
    ship.update();
    EXPECT_TRUE(ship.isLandFinished());
    EXPECT_FALSE(ship.isMovedByTweener());
    EXPECT_EQ(ship.getX(), 1384.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
    run(ship, 20);
    EXPECT_EQ(ship.getX(), 1384.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
}

TEST(PlayerShip, KnockDuringAKnockIsIgnored) {
    PlayerShip ship;
    ship.setX(3000.0f);
    ship.knockBack();
    run(ship, 5);
    // Were this knock taken, its goal would be 256 left of where the ship is now, and the ship
    // would end further left than 2744.
    ship.knockBack();
    int steps = 5;
    // The limit of 100 ends the loop if the knock never finishes, so the test fails instead of
    // hanging.
    while (!ship.isKnockFinished() && steps < 100) {
        ship.update();
        ++steps;
    }
    // 1 / 0.065 rounds up to 16 steps, and the goal is the first knock's.
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(ship.getX(), 2744.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
    // Once finished, the next knock works again.
    ship.knockBack();
    run(ship, 16);
    EXPECT_EQ(ship.getX(), 2488.0f);
}

TEST(PlayerShip, SinkingStopsAtTheSeaFloorAndIgnoresSteering) {
    PlayerShip ship;
    ship.setLane(6, 720.0f); // y 554.5
    ship.setDirection(+1);
    ship.startSinking();
    int steps = 0;
    // Thirty steps reach only 599.5, still short of 600, and the last step isn't trimmed to fit,
    // hence 601.
    while (ship.getY() < 600.0f) {
        ship.update();
        ++steps;
    }
    // 554.5 + 31 * 1.5 = 601: the first y at or below 600.
    EXPECT_EQ(steps, 31);
    EXPECT_EQ(ship.getY(), 601.0f);
    run(ship, 20);
    EXPECT_EQ(ship.getY(), 601.0f);
    EXPECT_EQ(ship.getX(), 640.0f);
    EXPECT_EQ(ship.getVelocity(), 0.0f);
    EXPECT_TRUE(ship.isSinking());

    // Given sand to rest on, the wreck goes on down and settles with its keel (184 down the
    // picture) 40 into the sand.
    ship.restOnSand(2640.0f);
    run(ship, 1700); // 1.05 a step: 601 + 1785
    EXPECT_LT(ship.getY(), 2496.0f);
    // 601 + 1700 * 1.05 = 2386 leaves 110 to go, about 105 of these 200 steps. The resting height
    // is 2640 + 40 - 184 = 2496.
    run(ship, 200);
    EXPECT_EQ(ship.getY(), 2496.0f);
    EXPECT_EQ(ship.getX(), 640.0f);
}

TEST(PlayerShip, SailingOffIgnoresSteeringAndTweeners) {
    PlayerShip ship;
    ship.setDirection(-1);
    ship.knockBack();
    ship.startSailingOff();
    // Once the ship is sailing off this call doesn't lower it, as the unchanged y below shows.
    ship.startSinking();
    run(ship, 10);
    // Ten steps of 1.5 to the right, against the steering and the knock, while getVelocity() stays
    // at 0.
    EXPECT_EQ(ship.getX(), 655.0f);
    EXPECT_EQ(ship.getY(), 402.25f);
    EXPECT_EQ(ship.getVelocity(), 0.0f);
    EXPECT_TRUE(ship.isSailingOff());
}

TEST(PlayerShip, DrawsTheShipPictureLeftOfItsX) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    PlayerShip ship;
    ship.draw(drawer, 100.0f);
    ASSERT_EQ(fake->calls.size(), 1u);
    const FakeDrawer::Call& call = fake->calls[0];
    EXPECT_EQ(call.op, L"drawImage");
    EXPECT_EQ(call.name, picture::Ship);
    // 640 less 100 for the camera, then 128 further left, half the 256-pixel width of Ship.
    EXPECT_EQ(call.pos.x, 412.0f);
    EXPECT_EQ(call.pos.y, 402.25f);
    EXPECT_EQ(call.size.x, 1.0f);
    EXPECT_EQ(call.size.y, 1.0f);
    EXPECT_EQ(call.alpha, 1.0f);
}

// A throw or a knock just begun, against land from 1000 to 2024 (the ship stands at 640).
TEST(PlayerShip, KeepsAThrowOrKnockOffTheLand) {
    struct Case {
        const char* what;
        float x;
        bool thrown;
        bool knocked;
        // Whether the knock must carry the ship into another lane, and where a throw comes down.
        bool intoAnotherLane;
        float comesDownAt;
    };
    // A throw aims 384 to the right and a knock 256 to the left, and that goal is held against the
    // land. 800 + 384 = 1184 lies on it, so the throw is cut short at the near edge, 1000, while
    // 1700 + 384 = 2084 clears it. 2100 - 256 = 1844 lies on it, so the knock needs another lane;
    // 2400 - 256 = 2144 doesn't.
    const Case cases[] = {
        {"thrown onto the land", 800.0f, true, false, false, 1000.0f},
        {"thrown past the land", 1700.0f, true, false, false, 2084.0f},
        {"thrown short of the land", 400.0f, true, false, false, 784.0f},
        {"knocked back onto the land", 2100.0f, false, true, true, 0.0f},
        {"knocked back short of it", 2400.0f, false, true, false, 0.0f},
        {"left alone", 1500.0f, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerShip ship;
        ship.setX(c.x);
        if (c.thrown)
            ship.throwUp();
        if (c.knocked)
            ship.knockBack();
        EXPECT_EQ(ship.keepOffLand(1000.0f, 2024.0f), c.intoAnotherLane) << c.what;
        if (!c.thrown)
            continue;
        // Both flags are needed: the landing reports finished until the throw has ended and
        // started it, so waiting for the landing alone would stop at once.
        while (!ship.isThrowFinished() || !ship.isLandFinished())
            ship.update();
        EXPECT_EQ(ship.getX(), c.comesDownAt) << c.what;
    }
}

TEST(PlayerShip, CarriesTheTravellerAsItMoves) {
    struct Case {
        const char* what;
        void (*move)(PlayerShip&);
        // Whether carry() puts the traveller on the deck. While the ship can be steered, his x is
        // left alone.
        bool placed;
        // How much higher than the usual 8 above the ship's y the traveller is put.
        float raise;
        bool seated;
        bool riding;
    };
    const Case cases[] = {
        {"steered", [](PlayerShip&) {}, false, 0.0f, false, false},
        {"thrown", [](PlayerShip& ship) { ship.throwUp(); }, true, 0.0f, false, true},
        {"knocked", [](PlayerShip& ship) { ship.knockBack(); }, true, 0.0f, false, false},
        {"sinking", [](PlayerShip& ship) { ship.startSinking(); }, true, 71.0f, true, false},
    };
    for (const Case& c : cases) {
        PlayerShip ship;
        Player traveller;
        // 100 is far from the deck, which is near 592, so a traveller left alone can be told from
        // one who was put there.
        traveller.placeAt(100.0f);
        c.move(ship);
        ship.update();
        ship.carry(traveller);
        EXPECT_EQ(ship.isSteerable(), !c.placed) << c.what;
        if (c.placed) {
            EXPECT_EQ(traveller.getX(), ship.getX() - 48.0f) << c.what;
            EXPECT_EQ(traveller.getY(), ship.getY() - 8.0f - c.raise) << c.what;
        } else {
            EXPECT_EQ(traveller.getX(), 100.0f) << c.what;
        }
        EXPECT_EQ(ship.deckX(), ship.getX() - 48.0f) << c.what;
        EXPECT_EQ(traveller.isSeated(), c.seated) << c.what;
        EXPECT_EQ(traveller.isRiding(), c.riding) << c.what;
    }
}

} // namespace
