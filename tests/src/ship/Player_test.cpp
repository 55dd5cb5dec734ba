/*
 * Checks the traveller ashore and aboard: the walk and its limit, the hop cycle, the hearts and
 * the sprite drawn for each pose. setWalkDirection() sets the direction and the facing; update()
 * then moves x and advances the hop phase, which draw() turns into lift and tilt. placeAt() starts
 * a fresh walk and fixes the origin from which the right limit is measured.
 */
#include "ship/Player.h"

#include "islands/Island.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float pi = 3.1415927f;

TEST(Player, StartsAboardFacingRightWithThreeHearts) {
    Player player;
    // A new ship stands at (640, 402.25), and the traveller starts 48 to the left of that and 8
    // above it.
    EXPECT_EQ(player.getX(), 592.0f);
    EXPECT_EQ(player.getY(), 394.25f);
    EXPECT_EQ(player.getLane(), 3);
    EXPECT_EQ(player.getHearts(), 3);
    EXPECT_EQ(player.getFacing(), 1.0f);
    EXPECT_EQ(player.getWalkPhase(), 0.0f);
    EXPECT_EQ(player.getWalkDirection(), 0);
    EXPECT_FALSE(player.isOnLand() || player.isSeated());
    EXPECT_EQ(player.getName(), L"Player");
    EXPECT_TRUE(player.isObject());
}

TEST(Player, LaneSetsTheHeightEightAboveTheShips) {
    Player player;
    player.setLane(0, 720.0f);
    EXPECT_EQ(player.getY(), 242.0f);
    player.setLane(5, 1080.0f);
    EXPECT_EQ(player.getLane(), 5);
    // 8 above the ship's height in that lane: 250 + 5 * (1080 - 314) / 8 - 8 = 720.75.
    EXPECT_EQ(player.getY(), 720.75f);
    player.setPosition(TwoFloats(10.0f, 20.0f));
    EXPECT_EQ(player.getX(), 10.0f);
    EXPECT_EQ(player.getY(), 20.0f);
}

TEST(Player, FacingFollowsTheWalkAndStoppingKeepsIt) {
    Player player;
    struct Step {
        int direction;
        float facing;
    };
    for (const Step& s : {Step{-1, -1.0f}, Step{0, -1.0f}, Step{+1, 1.0f}, Step{0, 1.0f}, Step{-1, -1.0f}}) {
        player.setWalkDirection(s.direction);
        EXPECT_EQ(player.getWalkDirection(), s.direction);
        EXPECT_EQ(player.getFacing(), s.facing) << s.direction;
    }
    // Gives placeAt() something to reset: the walk is leftward by now, and this step makes the
    // phase non-zero.
    player.update();
    // Landing on an island resets the walk.
    player.placeAt(700.0f);
    EXPECT_EQ(player.getX(), 700.0f);
    EXPECT_EQ(player.getWalkOrigin(), 700.0f);
    EXPECT_EQ(player.getWalkDirection(), 0);
    EXPECT_EQ(player.getWalkPhase(), 0.0f);
    EXPECT_EQ(player.getFacing(), 1.0f);
}

TEST(Player, WalksRightAsFarAsTheFarSideOfTheIslandButLeftWithoutLimit) {
    Player player;
    player.placeAt(1000.0f);
    player.setWalkDirection(+1);
    for (int step = 1; step <= 400; ++step) {
        player.update();
        // The limit is 768 to the right of the origin. At 2 a step it is reached after 384 steps,
        // so the last 16 are spent blocked.
        ASSERT_EQ(player.getX(), std::min(1000.0f + 2.0f * static_cast<float>(step), 1768.0f));
    }
    // Blocked at the far end, the traveller hops on the spot.
    bool hopped = false;
    for (int step = 0; step < 30; ++step) {
        player.update();
        hopped = hopped || player.getWalkPhase() > 0.0f;
    }
    EXPECT_TRUE(hopped);
    EXPECT_EQ(player.getX(), 1768.0f);

    player.setWalkDirection(-1);
    for (int step = 0; step < 500; ++step) {
        player.update();
    }
    // 500 steps of 2 back from 1768, which ends 232 to the left of the origin without being
    // stopped there.
    EXPECT_EQ(player.getX(), 768.0f);
}

TEST(Player, HopRunsFromATenthToOneAndRestsWhenStopped) {
    Player player;
    player.placeAt(0.0f);
    player.setWalkDirection(-1);
    player.update();
    // The hop starts at 0.1 and the same step adds the first 0.05.
    EXPECT_FLOAT_EQ(player.getWalkPhase(), 0.15f);
    int wraps = 0;
    float previous = player.getWalkPhase();
    for (int step = 0; step < 100; ++step) {
        player.update();
        const float phase = player.getWalkPhase();
        ASSERT_LE(phase, 1.0f);
        // Between two hops the phase is 0 for a single step, then goes straight to 0.1 + 0.05.
        if (previous == 0.0f) {
            // Walking on starts the next hop at once.
            ASSERT_FLOAT_EQ(phase, 0.15f);
        } else if (phase == 0.0f) {
            ++wraps;
            ASSERT_GT(previous + 0.05f, 1.0f);
        } else {
            ASSERT_FLOAT_EQ(phase, previous + 0.05f);
        }
        previous = phase;
    }
    // A hop takes about 19 steps, from 0.15 in steps of 0.05 up to 1 and then to 0, so five fit
    // within the 100.
    EXPECT_GE(wraps, 5);
    // Stopping finishes the hop under way, then the phase stays at 0.
    player.setWalkDirection(0);
    // Twenty steps are enough to finish a hop from whatever phase it had reached.
    for (int step = 0; step < 20; ++step) {
        player.update();
    }
    EXPECT_EQ(player.getWalkPhase(), 0.0f);
    const float x = player.getX();
    player.update();
    EXPECT_EQ(player.getWalkPhase(), 0.0f);
    EXPECT_EQ(player.getX(), x);
}

TEST(Player, LosingHeartsStopsAtZero) {
    Player player;
    // The fourth loss finds no heart left and keeps the count at 0 instead of going negative.
    for (int expected : {2, 1, 0, 0}) {
        player.loseHeart();
        EXPECT_EQ(player.getHearts(), expected);
    }
}

// One pose and the draw call expected for it. px and py are the picture's position on the screen,
// with the camera and the pose's offsets already worked in.
struct DrawCase {
    const char* what;
    float facing; // walking direction that set it
    bool onLand;
    bool seated;
    int hearts;
    float along; // share of the island walk behind the traveller
    PictureName image;
    float px;
    float py;
    float alpha;
};

TEST(Player, DrawsTheSpriteForEachPose) {
    // Traveller at x = 1000 + along * 768 (origin 1000), y 300, camera at 200, standing still.
    // Ashore the feet (standing: the picture's row 223; seated: 157) come down on the
    // island's ground, whose picture's top lies 8 below the traveller's y.
    auto ground = [](float along) { return islandGround::feetY(308.0f, 1000.0f, 1000.0f + along * 768.0f); };
    // Facing right, the standing picture starts 41 left of the traveller's screen x, half its
    // width of 82: 800 - 41 = 759. Facing left it is mirrored by a negative x scale and its
    // position moves 82 to the right, to 841. The seated picture moves by the same 82, from 749 to
    // 831.
    const DrawCase cases[] = {
        {"aboard, facing right", 1.0f, false, false, 3, 0.0f, picture::IlvaneStanding, 759.0f, 300.0f, 1.0f},
        {"aboard, facing left", -1.0f, false, false, 3, 0.0f, picture::IlvaneStanding, 841.0f, 300.0f, 1.0f},
        {"ashore, top of the hill", 1.0f, true, false, 3, 0.5f, picture::IlvaneStanding, 1143.0f,
         ground(0.5f) - 223.0f, 1.0f},
        {"ashore, a quarter over", -1.0f, true, false, 1, 0.25f, picture::IlvaneStanding, 1033.0f,
         ground(0.25f) - 223.0f, 1.0f},
        {"seated", 1.0f, true, true, 3, 0.5f, picture::IlvaneCrosslegged, 1133.0f, ground(0.5f) - 157.0f,
         1.0f},
        {"seated facing left", -1.0f, true, true, 3, 0.0f, picture::IlvaneCrosslegged, 831.0f,
         ground(0.0f) - 157.0f, 1.0f},
        {"seated aboard", 1.0f, false, true, 3, 0.0f, picture::IlvaneCrosslegged, 749.0f, 364.0f, 1.0f},
        {"no hearts left", 1.0f, false, false, 0, 0.0f, picture::IlvaneStanding, 759.0f, 300.0f, 0.5f},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        Player player;
        // The order matters: placeAt() sets the origin to 1000 and resets the facing, so it comes
        // before the position and the direction. Walking and then stopping leaves the wanted
        // facing behind, and with no update() in between the phase stays 0, so no hop disturbs the
        // expected position.
        player.placeAt(1000.0f);
        player.setPosition(TwoFloats(1000.0f + c.along * 768.0f, 300.0f));
        player.setWalkDirection(c.facing < 0.0f ? -1 : +1);
        player.setWalkDirection(0);
        player.setOnLand(c.onLand);
        player.setSeated(c.seated);
        for (int i = c.hearts; i < 3; ++i) {
            player.loseHeart();
        }
        auto fake = std::make_shared<FakeDrawer>();
        std::shared_ptr<Drawer> drawer = fake;
        player.draw(drawer, 200.0f);
        ASSERT_EQ(fake->calls.size(), 1u);
        const FakeDrawer::Call& call = fake->calls[0];
        EXPECT_EQ(call.op, L"drawRotatedImage");
        EXPECT_EQ(call.name, c.image);
        EXPECT_FLOAT_EQ(call.pos.x, c.px);
        EXPECT_FLOAT_EQ(call.pos.y, c.py);
        EXPECT_EQ(call.angle, 0.0f);
        EXPECT_EQ(call.texOffset.x, 40.5f);
        EXPECT_EQ(call.texOffset.y, 96.0f);
        EXPECT_EQ(call.size.x, c.facing);
        EXPECT_EQ(call.size.y, 1.0f);
        // Adds up to 3 when the picture is drawn untinted, with 1 in each channel.
        EXPECT_EQ(call.colour.x + call.colour.y + call.colour.z, 3.0f);
        EXPECT_EQ(call.alpha, c.alpha);
    }
}

TEST(Player, HopLiftsAndTiltsTheSprite) {
    Player player;
    player.placeAt(0.0f);
    player.setPosition(TwoFloats(0.0f, 300.0f));
    player.setWalkDirection(+1);
    for (int step = 0; step < 3; ++step) {
        player.update(); // phase 0.15, 0.2, 0.25
    }
    const float phase = player.getWalkPhase();
    ASSERT_FLOAT_EQ(phase, 0.25f);
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    player.draw(drawer, 0.0f);
    const FakeDrawer::Call& call = fake->calls.at(0);
    // Three steps of 2 to the right, less half the picture's width.
    EXPECT_FLOAT_EQ(call.pos.x, 6.0f - 41.0f);
    // At sea there is no hill: only the hop lifts the traveller.
    EXPECT_FLOAT_EQ(call.pos.y, 300.0f - std::sin(pi * phase) * 32.0f);
    // At phase 0.25 the tilt is at its peak, sin(pi / 2) * 0.25 = 0.25, while the lift is sin(pi /
    // 4) * 32, about 22.6. The lift peaks later, at phase 0.5, where the tilt passes through 0 and
    // starts to lean the other way.
    EXPECT_FLOAT_EQ(call.angle, std::sin(2.0f * pi * phase) * 0.25f);
}

} // namespace
