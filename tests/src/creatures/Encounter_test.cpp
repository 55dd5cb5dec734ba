// The encounters on their own, against a sea holding nothing but the ship, its traveller
// and the sky: each starts at its own trigger distance and no sooner.
#include "creatures/BikiniWhale.h"
#include "creatures/ClotheslineMissile.h"
#include "creatures/Periscope.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "sky/Sky.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "support/VoyageFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The trigger distance itself still counts as waiting. The whale at 3264 waits with the ship at
// 3264 - 768 = 2496 and starts at 2496.5.
TEST(Encounter, EachStartsOnceTheShipIsPastItsTriggerDistance) {
    auto whale = std::make_shared<BikiniWhale>(3264.0f);
    auto periscope = std::make_shared<Periscope>(10560.0f);
    auto hand = std::make_shared<PoseidonsPunchingHand>(6976.0f);
    auto eater = std::make_shared<MoonEater>();
    struct Case {
        const char* what;
        std::shared_ptr<Encounter> encounter;
        // Asks the concrete creature through a captured pointer, since the table holds them all as
        // Encounter.
        std::function<bool()> started;
        // The ship's x at which it still waits; a little further on, it starts.
        float lastWaitingX;
    };
    const Case cases[] = {
        {"whale", whale, [&] { return whale->isActive(); }, 3264.0f - 768.0f},
        {"periscope", periscope, [&] { return periscope->isActive(); }, 10560.0f - 512.0f},
        {"fist", hand, [&] { return hand->isActive(); }, 6976.0f - 149.0f},
        {"moon-eater", eater, [&] { return eater->isActive(); }, 5440.0f - 1024.0f},
    };
    for (const Case& c : cases) {
        OpenSea sea;
        // The waiting position has to be tried first, because the same creature is used for both
        // updates and the second one starts it.
        sea.ship.setX(c.lastWaitingX);
        c.encounter->update(sea);
        EXPECT_FALSE(c.started()) << c.what;
        sea.ship.setX(c.lastWaitingX + 0.5f);
        c.encounter->update(sea);
        EXPECT_TRUE(c.started()) << c.what;
    }
}

TEST(Encounter, TheMissileFliesOnlyOnceItsPeriscopeHasLaunchedIt) {
    OpenSea sea;
    auto periscope = std::make_shared<Periscope>(10560.0f);
    ClotheslineMissile missile(11072.0f, periscope);
    ClotheslineMissile stray(11072.0f);
    // Beyond the periscope's trigger at 10560 - 512 = 10048, so its first update sets it going.
    sea.ship.setX(10560.0f);
    int launchStep = 0;
    // Steps count from 1, leaving 0 to mean no launch yet; the limit of 600 ends the loop if none
    // comes.
    for (int step = 1; step <= 600 && launchStep == 0; ++step) {
        // The periscope goes before the missile so that a launch is seen in the same step. The
        // other way round, the missile would still be waiting in the launch step and the
        // comparison below would fail.
        periscope->update(sea);
        missile.update(sea);
        stray.update(sea);
        if (periscope->hasLaunchedMissile())
            launchStep = step;
        EXPECT_EQ(missile.isActive(), periscope->hasLaunchedMissile()) << "step " << step;
    }
    // Stops here without a launch, as the height check below would have no launch step to speak
    // of.
    ASSERT_GT(launchStep, 0) << "the periscope sank and launched within 600 steps";
    EXPECT_LT(missile.getY(), 760.0f) << "it left in the step of the launch";
    EXPECT_FALSE(stray.isActive()) << "a missile without a launcher waits for activate()";
}

} // namespace
