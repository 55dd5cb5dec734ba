#include "creatures/PoseidonsPunchingHand.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const float x0 = 6976.0f;

TEST(PoseidonsPunchingHand, StaysUnderTheSeaUntilActivated) {
    PoseidonsPunchingHand hand(x0);
    for (int i = 0; i < 50; ++i) {
        hand.update();
    }
    EXPECT_FALSE(hand.isActive());
    EXPECT_EQ(hand.getY(), 768.0f);
    EXPECT_EQ(hand.getName(), L"PoseidonsPunchingHand");
}

// The fist rises to 256 once, then punches up to 128 and drops to 768 for ever; each move
// takes 20 steps and the next one begins on the step after it ends.
TEST(PoseidonsPunchingHand, RisesOnceThenPunchesUpAndDownForEver) {
    PoseidonsPunchingHand hand(x0);
    hand.activate();
    EXPECT_TRUE(hand.isActive());
    // The y at which the fist came to rest, and the steps the move to it took.
    struct Stop {
        float y;
        int steps;
    };
    std::vector<Stop> stops;
    float previous = hand.getY();
    int moving = 0;
    for (int step = 0; step < 300; ++step) {
        hand.update();
        if (hand.getY() == previous && moving > 0) {
            stops.push_back({hand.getY(), moving});
            moving = 0;
        } else if (hand.getY() != previous) {
            ++moving;
        }
        previous = hand.getY();
    }
    const float expectedStops[] = {256.0f, 128.0f, 768.0f, 128.0f, 768.0f, 128.0f, 768.0f};
    ASSERT_GE(stops.size(), std::size(expectedStops));
    for (size_t i = 0; i < std::size(expectedStops); ++i) {
        EXPECT_EQ(stops[i].y, expectedStops[i]) << "stop " << i;
        EXPECT_EQ(stops[i].steps, 20) << "stop " << i;
    }
}

TEST(PoseidonsPunchingHand, DrawnEveryFrame) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    PoseidonsPunchingHand hand(x0);
    for (float cameraX : {0.0f, 6900.0f, 20000.0f}) {
        fake->clear();
        hand.draw(drawer, cameraX);
        ASSERT_EQ(fake->calls.size(), 1u);
        EXPECT_EQ(fake->calls[0].op, L"drawImage");
        EXPECT_EQ(fake->calls[0].name, picture::PoseidonHand);
        EXPECT_EQ(fake->calls[0].pos.x, x0 - cameraX - 149.0f);
        EXPECT_EQ(fake->calls[0].pos.y, 768.0f);
        EXPECT_EQ(fake->calls[0].size.x, 1.0f);
        EXPECT_EQ(fake->calls[0].alpha, 1.0f);
    }
}

} // namespace
