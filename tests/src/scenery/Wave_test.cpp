/*
 * Checks a wave's random start, its phase cycle and the tiled strip it draws. A wave takes its
 * phase and speed from the shared random generator when it is built, so the tests set the
 * generator's state first to get repeatable waves.
 */
#include "scenery/Wave.h"

#include "common/Random.h"
#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Wave, DrawsPhaseThenSpeedFromTheSharedGenerator) {
    setRandomState(0);
    Wave wave(100.0f, false);
    EXPECT_EQ(wave.getPhase(), 0x1.8c18d4p-2f);
    EXPECT_EQ(wave.getSpeed(), 0x1.4b2b86p-1f * 0.004f + 0.002f);
    // One wave moves the state from 0 to 2; taking more or fewer numbers would change what later
    // users of the generator get.
    EXPECT_EQ(getRandomState(), 2u);
    EXPECT_EQ(wave.getX(), 0.0f);
    EXPECT_FALSE(wave.isObject());
    EXPECT_EQ(wave.getName(), L"Wave");
}

TEST(Wave, SpeedStaysInItsRange) {
    setRandomState(7);
    for (int i = 0; i < 1000; ++i) {
        Wave wave(0.0f, false);
        ASSERT_GE(wave.getSpeed(), 0.002f);
        ASSERT_LE(wave.getSpeed(), 0.006f);
    }
}

TEST(Wave, PhaseWrapsToExactlyZero) {
    setRandomState(3);
    Wave wave(0.0f, true);
    float previous = wave.getPhase();
    int wraps = 0;
    for (int i = 0; i < 2000; ++i) {
        wave.update();
        const float phase = wave.getPhase();
        ASSERT_LE(phase, 1.0f);
        // The speed is positive, so the phase only falls when it wraps. The overshoot is dropped:
        // 0.999 + 0.004 becomes 0, not 0.003.
        if (phase < previous) {
            ++wraps;
            EXPECT_EQ(phase, 0.0f);
            EXPECT_GT(previous + wave.getSpeed(), 1.0f);
        } else {
            EXPECT_EQ(phase, previous + wave.getSpeed());
        }
        previous = phase;
    }
    // At the slowest speed, 0.002, a cycle takes about 500 steps.
    EXPECT_GE(wraps, 4);
}

TEST(Wave, BandIsFixedToTheWorldAndShiftedBandsSitAQuarterApart) {
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    setRandomState(10);
    Wave plain(314.0f, false);
    // The same state again gives both waves equal phase and speed, so only the shift tells them
    // apart.
    setRandomState(10);
    Wave shifted(314.0f, true);

    for (float cameraX : {0.0f, 256.0f, 1000.0f}) {
        fake->clear();
        plain.draw(drawer, cameraX);
        shifted.draw(drawer, cameraX);
        ASSERT_EQ(fake->calls.size(), 2u);
        const FakeDrawer::Call& a = fake->calls[0];
        const FakeDrawer::Call& b = fake->calls[1];
        EXPECT_EQ(a.op, L"drawTiledImage");
        EXPECT_EQ(a.name, picture::Waves);
        EXPECT_EQ(a.pos.x, 0.0f);
        EXPECT_FLOAT_EQ(a.pos.y, 314.0f + 4.0f * std::sin(2.0f * 3.1415927f * plain.getPhase()));
        EXPECT_EQ(a.pos.y, b.pos.y);
        EXPECT_EQ(a.size.x, 1280.0f);
        EXPECT_EQ(a.size.y, 128.0f);
        // The strip stays at screen x 0 and the camera moves the texture instead: at 1000 the
        // offset is 1000 / 512 = 1.953125 pictures. The extent is 1280 / 512 = 2.5.
        EXPECT_EQ(a.texOffset.x, cameraX / 512.0f);
        EXPECT_EQ(a.texOffset.y, 0.01f);
        EXPECT_EQ(a.texExtent.x, 2.5f);
        EXPECT_EQ(a.texExtent.y, 0.99f);
        EXPECT_EQ(a.alpha, 1.0f);
        // A quarter of the 512-wide picture: 128 units.
        EXPECT_FLOAT_EQ((b.texOffset.x - a.texOffset.x) * 512.0f, 128.0f);
    }
}

} // namespace
