// The cast: one call enters a creature into its depth layers and into the turns.
#include "creatures/BikiniWhale.h"
#include "creatures/Cast.h"
#include "creatures/Octopus.h"
#include "creatures/Periscope.h"
#include "common/Random.h"
#include "sky/Sky.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Cast, EntersEachCreatureIntoItsLayersAndActsInTurnOrder) {
    EntityLayer layers[8];
    Cast cast(layers);
    setRandomState(1);
    auto whale = std::make_shared<BikiniWhale>(3264.0f);
    auto octopus = std::make_shared<Octopus>(8832.0f);
    auto periscope = std::make_shared<Periscope>(10560.0f);
    auto eater = std::make_shared<MoonEater>();
    // Entered in one order, acting in another; equal turns keep the order entered.
    cast.enlist(2, periscope);
    cast.enlist(1, whale, Cast::Standing::InFront);
    cast.enlist(0, octopus);
    cast.enlist(1, eater);

    const auto& turns = cast.inTurn();
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_EQ(turns[0], octopus);
    EXPECT_EQ(turns[1], whale);
    EXPECT_EQ(turns[2], eater);
    EXPECT_EQ(turns[3], periscope);

    // A single-entity creature stands in its layer; one of several pieces enters its own.
    ASSERT_EQ(layers[BikiniWhale::layer].getEntities().size(), 3u) << "the whale and two arms";
    EXPECT_EQ(layers[BikiniWhale::layer].getEntities()[0], whale) << "entered first, drawn first";
    ASSERT_EQ(layers[3].getEntities().size(), 2u) << "the periscope and the octopus's head";
    EXPECT_EQ(layers[3].getEntities()[0], periscope);
    EXPECT_EQ(layers[3].getEntities()[1], octopus->getHead());
    EXPECT_EQ(layers[4].getEntities().size(), 2u) << "two arms";

    EXPECT_EQ(cast.inFrontIn(BikiniWhale::layer), whale.get());
    EXPECT_EQ(cast.inFrontIn(3), nullptr);
    EXPECT_EQ(cast.find<Periscope>(), periscope);
    EXPECT_EQ(cast.find<MoonEater>(), eater);
}

} // namespace
