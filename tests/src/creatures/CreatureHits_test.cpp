// Each creature's hit test against the open sea: for every creature, ships it must catch and
// ships it must leave alone, one step of the voyage's three calls each.
#include "creatures/BikiniWhale.h"
#include "creatures/ClotheslineMissile.h"
#include "creatures/Octopus.h"
#include "creatures/Periscope.h"
#include "creatures/Poseidon.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "support/VoyageFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Outcome { Untouched, Thrown, Knocked, Sunk, Swallowed };

// Supplies the text for the result comparison, so a failing case prints words and not enum
// numbers. The switch has no default, which lets a compiler warn about an outcome left out; the
// last return covers a value outside the enumerators.
const char* name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Untouched:
        return "untouched";
    case Outcome::Thrown:
        return "thrown";
    case Outcome::Knocked:
        return "knocked";
    case Outcome::Sunk:
        return "sunk";
    case Outcome::Swallowed:
        return "swallowed";
    }
    return "?";
}

// What one step did to the ship (more than one blow is checked apart).
Outcome outcomeOf(const OpenSea& sea) {
    // The ending is asked before the blows, so a sunk or swallowed ship is reported as such even
    // if it also took a blow.
    if (sea.ending == VoyageEnding::Sunk)
        return Outcome::Sunk;
    if (sea.ending == VoyageEnding::Swallowed)
        return Outcome::Swallowed;
    // Exactly one blow counts: Throw becomes Thrown, any other kind Knocked. Two or more fall
    // through to Untouched, so the test has to limit the number of blows separately.
    if (sea.blows.size() == 1)
        return sea.blows[0] == ShipBlow::Throw ? Outcome::Thrown : Outcome::Knocked;
    return Outcome::Untouched;
}

// Where the creatures stand in these cases.
const float whaleX = 2000.0f;   // within its reach end, as on its way in
const float octopusX = 8832.0f; // arms reaching right at 8640 (lane 2) and 8576 (lane 4)
const float fistX = 6976.0f;
const float seaGodX = 13248.0f;

// The cases bracket a reach of less than 32 either way, measured from the traveller. With the
// whale at 2000 and the ship at 2079 he stands at 2031, 31 away, and the ship is sunk; at 2080 he
// is 32 away and nothing happens.
std::shared_ptr<Encounter> whaleAt(float x) {
    return std::make_shared<BikiniWhale>(x);
}
std::shared_ptr<Encounter> octopus() {
    // Set before the octopus is built, so that any draw made during construction is the same in
    // each case and does not depend on what ran earlier.
    setRandomState(1);
    return std::make_shared<Octopus>(octopusX);
}
// Not activated, so the fist has to start by itself within the step. That needs the ship beyond
// 6976 - 149 = 6827: at 6827 it is untouched, at 6827.5 it is thrown.
std::shared_ptr<Encounter> fistWaiting() {
    return std::make_shared<PoseidonsPunchingHand>(fistX);
}
// Already punching, so the reach can be tried where a waiting fist would not start: the bow case
// has the ship at 6785, short of 6827, and still expects a throw.
std::shared_ptr<Encounter> fistPunching() {
    auto hand = std::make_shared<PoseidonsPunchingHand>(fistX);
    hand->activate();
    return hand;
}
// The limit itself is outside his reach: a ship at 13248 - 460 = 12788 is left alone, one at
// 12788.5 is swallowed.
std::shared_ptr<Encounter> seaGod() {
    return std::make_shared<SeaGod>(seaGodX);
}
std::shared_ptr<Encounter> periscope() {
    auto scope = std::make_shared<Periscope>(10560.0f);
    scope->activate();
    return scope;
}
// Built without a launcher, so it must be activated by hand to be flying when the ship is beside
// it.
std::shared_ptr<Encounter> missile() {
    auto flying = std::make_shared<ClotheslineMissile>(10600.0f);
    flying->activate();
    return flying;
}
std::shared_ptr<Encounter> moonEater() {
    auto eater = std::make_shared<MoonEater>();
    eater->activate();
    return eater;
}

// The ship in this case is at fistX, where the fist would otherwise catch it; only being in the
// air already spares it.
void throwTheShip(OpenSea& sea) {
    sea.ship.throwUp();
}
void knockTheShip(OpenSea& sea) {
    sea.ship.knockBack();
}

struct Case {
    const char* what;
    // A maker and not a finished creature, so that each case gets a fresh one with no state left
    // from another.
    std::function<std::shared_ptr<Encounter>()> creature;
    // The ship's x and lane; the traveller stands aboard.
    float shipX;
    int lane;
    Outcome expected;
    // Done to the ship before the step, if anything.
    std::function<void(OpenSea&)> before = nullptr;
};

// For the lane 2 arm the traveller must be strictly between 8640 - 192 = 8448 and 8640 + 256 =
// 8896. Adding his 48, ships at 8497 and 8943 are knocked, while those at 8496 and 8944 are not.
TEST(CreatureHits, EachCreatureCatchesTheShipsInItsReachAndNoOthers) {
    // The traveller stands 48 behind the ship's x, and the whale and the arms reach for him.
    const Case cases[] = {
        {"whale over the traveller", [] { return whaleAt(whaleX); }, whaleX + 48.0f, 2, Outcome::Sunk},
        {"whale just left of him", [] { return whaleAt(whaleX); }, whaleX + 48.0f + 31.0f, 2, Outcome::Sunk},
        {"whale 32 left of him", [] { return whaleAt(whaleX); }, whaleX + 48.0f + 32.0f, 2,
         Outcome::Untouched},
        {"whale just right of him", [] { return whaleAt(whaleX); }, whaleX + 48.0f - 31.0f, 2, Outcome::Sunk},
        {"whale 32 right of him", [] { return whaleAt(whaleX); }, whaleX + 48.0f - 32.0f, 2,
         Outcome::Untouched},
        {"whale, ship a lane nearer", [] { return whaleAt(whaleX); }, whaleX + 48.0f, 3, Outcome::Untouched},
        {"whale, ship a lane further", [] { return whaleAt(whaleX); }, whaleX + 48.0f, 1, Outcome::Untouched},
        {"whale still at its start, past its reach end", [] { return whaleAt(3264.0f); }, 3264.0f + 48.0f, 2,
         Outcome::Untouched},

        {"front arm, lane 2, left end of its reach", octopus, 8640.0f - 192.0f + 48.0f + 1.0f, 2,
         Outcome::Knocked},
        {"front arm, lane 2, just short", octopus, 8640.0f - 192.0f + 48.0f, 2, Outcome::Untouched},
        {"front arm, lane 2, right end of its reach", octopus, 8640.0f + 256.0f + 48.0f - 1.0f, 2,
         Outcome::Knocked},
        {"front arm, lane 2, just past", octopus, 8640.0f + 256.0f + 48.0f, 2, Outcome::Untouched},
        {"front arm, lane 4, within", octopus, 8576.0f + 48.0f, 4, Outcome::Knocked},
        {"front arm, lane 4, just past", octopus, 8576.0f + 256.0f + 48.0f, 4, Outcome::Untouched},
        {"no arm in lane 3", octopus, 8640.0f + 48.0f, 3, Outcome::Untouched},
        {"arm, ship already being knocked", octopus, 8640.0f + 48.0f, 2, Outcome::Untouched, knockTheShip},

        {"fist rising, ship just short", fistWaiting, fistX - 149.0f, 3, Outcome::Untouched},
        {"fist rising under the ship", fistWaiting, fistX - 149.0f + 0.5f, 3, Outcome::Thrown},
        {"fist rising, ship in the furthest lane", fistWaiting, fistX - 149.0f + 0.5f, 0, Outcome::Thrown},
        {"fist rising, ship in a lane below it", fistWaiting, fistX - 149.0f + 0.5f, 4, Outcome::Untouched},
        {"punch, bow just over the fist", fistPunching, fistX - 191.0f, 3, Outcome::Thrown},
        {"punch, bow short of the fist", fistPunching, fistX - 192.0f, 3, Outcome::Untouched},
        {"punch, stern just over the fist", fistPunching, fistX + 201.0f, 3, Outcome::Thrown},
        {"punch, stern past the fist", fistPunching, fistX + 202.0f, 3, Outcome::Untouched},
        {"punch, ship in a lane below it", fistPunching, fistX, 4, Outcome::Untouched},
        {"punch, ship still in the air", fistPunching, fistX, 3, Outcome::Untouched, throwTheShip},

        {"sea god, ship just short", seaGod, seaGodX - 460.0f, 3, Outcome::Untouched},
        {"sea god, ship within", seaGod, seaGodX - 459.5f, 3, Outcome::Swallowed},
        {"sea god, ship within in his mouth's lane", seaGod, seaGodX - 459.5f, 2, Outcome::Swallowed},

        {"periscope, ship beside it", periscope, 10560.0f, 3, Outcome::Untouched},
        {"missile, ship beside it", missile, 10600.0f, 3, Outcome::Untouched},
        {"moon-eater, ship anywhere", moonEater, 5440.0f, 3, Outcome::Untouched},
    };
    for (const Case& c : cases) {
        // A new sea for each case, as the ending, blows, sounds and lane move are all read back as
        // the result of a single step.
        OpenSea sea;
        sea.placeShip(c.shipX, c.lane);
        // Most cases leave this empty, and calling an empty std::function throws.
        if (c.before)
            c.before(sea);
        // Only blows dealt from here on may count, not anything recorded while the ship was being
        // prepared.
        sea.blows.clear();
        std::shared_ptr<Encounter> creature = c.creature();
        creature->meetShip(sea);
        creature->update(sea);
        creature->lateUpdate(sea);
        EXPECT_STREQ(name(outcomeOf(sea)), name(c.expected)) << c.what;
        EXPECT_LE(sea.blows.size(), 1u) << c.what << ": one blow a step";
        if (c.expected == Outcome::Sunk) {
            EXPECT_TRUE(sea.ship.isSinking()) << c.what;
            EXPECT_EQ(sea.sounds, (std::vector<std::wstring>{L"SFXPunch", L"SFXDrink"})) << c.what;
        }
        if (c.expected == Outcome::Swallowed) {
            EXPECT_TRUE(sea.ship.isSailingOff()) << c.what;
            // Pulled into the lane of his mouth unless it is there already.
            EXPECT_EQ(sea.movedToLane, c.lane == SeaGod::mouthLayer ? -1 : SeaGod::mouthLayer) << c.what;
            EXPECT_EQ(sea.ship.getLane(), SeaGod::mouthLayer) << c.what;
        }
        // The value -1 stands for no lane change asked for; the untouched ship must not have been
        // pulled sideways either.
        if (c.expected == Outcome::Untouched) {
            EXPECT_EQ(sea.movedToLane, -1) << c.what;
        }
    }
}

} // namespace
