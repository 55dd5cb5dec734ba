/*
 * Checks the star table, the moon and the MoonEater that crosses the sky, mostly by exact
 * positions. makeStars() and makeMoon() supply the data, update() moves an activated eater 2 to
 * the right a step, and eatSky() removes the stars within its reach and swaps the moon's picture.
 * The stars and the moon belong to the caller and are changed in place, while the eater keeps its
 * own position and mouth. Without activate() neither update() nor eatSky() has an effect here.
 * Drawing is judged from the calls that FakeDrawer records.
 */
#include "sky/Sky.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

namespace {

TEST(Sky, FortyFiveStarsCyclingThroughTheThreeShapes) {
    const std::vector<SkyItem> stars = makeStars();
    ASSERT_EQ(stars.size(), 45u);
    const PictureName names[] = {picture::Star1, picture::Star2, picture::Star3};
    // The picture follows from the index alone: star 4 gives 4 % 3 = 1, so Star2.
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i].imageName, names[i % 3]) << "star " << i;
    }
    struct Spot {
        size_t index;
        float x;
        float y;
    };
    // Samples from the first index to the last, 44. The size assertion above ends the test before
    // a shorter list could be read past its end.
    const Spot spots[] = {{0, 10, 10}, {8, 320, 320}, {19, 778, 32}, {32, 1280, 320}, {44, 1696, 256}};
    for (const Spot& s : spots) {
        EXPECT_EQ(stars[s.index].x, s.x) << "star " << s.index;
        EXPECT_EQ(stars[s.index].y, s.y) << "star " << s.index;
    }
    const SkyItem moon = makeMoon();
    EXPECT_EQ(moon.x, 1180.0f);
    EXPECT_EQ(moon.y, 32.0f);
    EXPECT_EQ(moon.imageName, picture::Moon);
}

TEST(MoonEater, StaysOutOfTheSkyAndEatsNothingUntilActivated) {
    MoonEater eater;
    // This star lies exactly where the eater waits, so distance alone would have it eaten on the
    // first pass; only the missing activate() saves it.
    std::vector<SkyItem> stars = {{-141.0f, 116.0f, picture::Star1}};
    SkyItem moon = {-500.0f, 32.0f, picture::Moon};
    for (int i = 0; i < 100; ++i) {
        eater.update();
        eatSky(eater, stars, moon);
    }
    EXPECT_FALSE(eater.isActive());
    EXPECT_EQ(eater.getX(), -141.0f);
    EXPECT_EQ(eater.getY(), 116.0f);
    EXPECT_FALSE(eater.isMouthOpen());
    EXPECT_EQ(stars.size(), 1u);
    EXPECT_EQ(moon.imageName, picture::Moon);
}

TEST(MoonEater, MouthTogglesEveryFifteenStepsAndFreezesWhereItStops) {
    MoonEater eater;
    eater.activate();
    bool open = false;
    int steps = 0;
    // From -141 in steps of 2 the x stays odd, so 100000 itself is never hit: step 50070 gives
    // 99999 and step 50071 gives 100001, where the eater stops.
    while (eater.getX() < 100000.0f) {
        eater.update();
        ++steps;
        // Whole numbers of this size are exact in a float, so no tolerance is needed.
        ASSERT_EQ(eater.getX(), -141.0f + 2.0f * steps);
        // Shut for steps 1 to 14, open for 15 to 29, shut again from 30.
        if (steps % 15 == 0) {
            open = !open;
        }
        ASSERT_EQ(eater.isMouthOpen(), open) << "step " << steps;
    }
    EXPECT_EQ(eater.getX(), 100001.0f);
    for (int i = 0; i < 40; ++i) {
        eater.update();
    }
    EXPECT_EQ(eater.getX(), 100001.0f);
    EXPECT_EQ(eater.isMouthOpen(), open) << "frozen";
}

// Crossing the sky along y = 116, the eater takes every star whose corner comes within 100
// of its path: those at y 32 to 192. Stars at 10, 16, 256 and 320 are out of reach (16 lies
// exactly 100 away). The others keep their order.
TEST(MoonEater, EatsTheStarsNearItsPathAndBitesTheMoonOnce) {
    const std::vector<SkyItem> all = makeStars();
    std::vector<SkyItem> stars = all;
    SkyItem moon = makeMoon();
    MoonEater eater;
    eater.activate();
    int bittenAt = 0;
    for (int step = 1; step <= 1500; ++step) {
        // Eating comes before moving, so step n eats at x = -141 + 2 * (n - 1). Step 611 eats at
        // 1079, 101 short of the moon at 1180; step 612 eats at 1081, only 99 away. Swapping the
        // two calls would bring the bite one step forward.
        eatSky(eater, stars, moon);
        eater.update();
        if (bittenAt == 0 && moon.imageName == picture::MoonEaten) {
            bittenAt = step;
        }
        if (bittenAt != 0) {
            ASSERT_EQ(moon.imageName, picture::MoonEaten) << "step " << step << ": never reverts";
        }
    }
    ASSERT_GT(eater.getX(), 1920.0f + 100.0f) << "past the last star";
    // Bitten once the eater's x reaches moon x - 100 = 1080, about 610 steps in.
    EXPECT_EQ(bittenAt, 612) << "eater at x " << -141 + 2 * 611 << " when eating in step 612";

    std::vector<SkyItem> expected;
    for (const SkyItem& star : all) {
        if (star.y == 10.0f || star.y == 16.0f || star.y == 256.0f || star.y == 320.0f) {
            expected.push_back(star);
        }
    }
    ASSERT_EQ(stars.size(), expected.size());
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i].x, expected[i].x) << "survivor " << i;
        EXPECT_EQ(stars[i].y, expected[i].y) << "survivor " << i;
        EXPECT_EQ(stars[i].imageName, expected[i].imageName) << "survivor " << i;
    }
}

TEST(MoonEater, EatsNeighbouringStarsInOneStepWithoutSkippingAny) {
    MoonEater eater;
    eater.activate();
    const float x = eater.getX();
    // Stars to be eaten sit side by side in the list (the first two, then the fourth and fifth),
    // so a removal loop that stepped past the element after an erased one would leave some behind.
    // The third and the last must survive, in that order.
    std::vector<SkyItem> stars = {{x, 116.0f, picture::Star1},          {x + 1.0f, 116.0f, picture::Star2},
                                  {x + 500.0f, 116.0f, picture::Star3}, {x + 2.0f, 117.0f, picture::Star1},
                                  {x + 99.0f, 116.0f, picture::Star2},  {x, 216.0f, picture::Star3}};
    SkyItem moon = {5000.0f, 32.0f, picture::MoonEaten};
    eatSky(eater, stars, moon);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].x, x + 500.0f);
    EXPECT_EQ(stars[1].y, 216.0f) << "exactly 100 away is out of reach";
    EXPECT_EQ(moon.imageName, picture::MoonEaten);
}

TEST(Sky, DrawsStarsUpToTheRightEdgeTheMoonAlwaysAndTheEaterWhenInView) {
    auto fake = std::make_shared<FakeDrawer>();
    // Both pointers share one object: what is drawn through drawer is read back from fake.
    std::shared_ptr<Drawer> drawer = fake;
    const std::vector<SkyItem> stars = {
        {100.0f, 10.0f, picture::Star1}, {1479.0f, 20.0f, picture::Star2}, {1480.0f, 30.0f, picture::Star3}};
    const SkyItem moon = {-5000.0f, 32.0f, picture::MoonEaten};
    MoonEater eater;
    fake->clear();
    // With the sky at 200 the right edge is at sky x 1480, so the star at 1479 is drawn and the
    // one at 1480 is not.
    drawSky(drawer, stars, moon, eater, 200.0f);
    ASSERT_EQ(fake->calls.size(), 3u) << "two stars and the moon; the eater is still off to the left";
    EXPECT_EQ(fake->calls[0].name, picture::Star1);
    EXPECT_EQ(fake->calls[0].pos.x, -100.0f) << "no culling on the left";
    EXPECT_EQ(fake->calls[1].name, picture::Star2);
    EXPECT_EQ(fake->calls[1].pos.x, 1279.0f);
    EXPECT_EQ(fake->calls[2].name, picture::MoonEaten);
    // Drawn 48 left of its place in the sky, where the eater reaches for it.
    EXPECT_EQ(fake->calls[2].pos.x, -5248.0f);
    EXPECT_EQ(fake->calls[2].pos.y, 32.0f);

    // The eater's x is -141 before it moves, then +2 a step; it is drawn while
    // sky x < x + 282 and x < sky x + W.
    struct Case {
        int steps;
        float skyX;
        bool drawn;
    };
    // Pairs on either side of each limit for x = -141: the left one is -141 + 282 = 141, the right
    // one -141 - 1280 = -1421, and both limits themselves are out. After 1000 steps x is 1859,
    // which puts the left limit at 2141.
    const Case cases[] = {{0, 140.9f, true},   {0, 141.0f, false}, {0, -1421.0f, false},
                          {0, -1420.0f, true}, {15, 0.0f, true},   {1000, 2141.0f, false}};
    for (const Case& c : cases) {
        // A new eater for each case, so that the steps count from -141.
        MoonEater moving;
        moving.activate();
        for (int i = 0; i < c.steps; ++i) {
            moving.update();
        }
        fake->clear();
        moving.draw(drawer, c.skyX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << "steps " << c.steps << ", sky x " << c.skyX;
        if (c.drawn) {
            EXPECT_EQ(fake->calls[0].name, moving.isMouthOpen() ? picture::Pacman2 : picture::Pacman1);
            EXPECT_EQ(fake->calls[0].pos.x, moving.getX() - 141.0f - c.skyX);
            EXPECT_EQ(fake->calls[0].pos.y, 116.0f - 128.0f);
            EXPECT_EQ(fake->calls[0].alpha, 1.0f);
        }
    }
}

} // namespace
