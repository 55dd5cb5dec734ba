#include "support/VoyageFixture.h"

#include "creatures/BikiniWhale.h"
#include "creatures/Octopus.h"
#include "creatures/Poseidon.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "sky/Sky.h"
#include "undersea/Undersea.h"
#include "ship/Lanes.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Puts the ship at rest in a lane at x, closes the journal and leaves the rest to the
// caller. Lanes are changed before the ship moves, where no island is in the way.
void placeShip(Voyage& voyage, int lane, float x) {
    voyage.closeJournal();
    voyage.steerToLane(lane);
    ASSERT_EQ(voyage.ship().getLane(), lane);
    voyage.ship().setX(x);
}

int hurtSounds(const FakeSounder& sounder) {
    int count = 0;
    const auto shots = sounder.requestsOf(L"playOneShot");
    for (size_t i = 0; i + 1 < shots.size(); ++i) {
        if (shots[i].name == L"SFXPunch" && shots[i + 1].name == L"SFXLoseHeart" && shots[i].pan == 0.5f &&
            shots[i + 1].pan == 0.5f)
            ++count;
    }
    return count;
}

TEST(GamePlayStateEncounters, TheWhaleSinksTheShipOnlyInLane2OnItsWayIn) {
    struct Case {
        int lane;
        float shipX;
        bool sinks;
    };
    // At 2500 the traveller stands where the diving whale comes down; at 2800 the whale
    // passes over the traveller while still right of 2661.
    const Case cases[] = {{2, 2500.0f, true},  {0, 2500.0f, false}, {1, 2500.0f, false}, {3, 2500.0f, false},
                          {4, 2500.0f, false}, {5, 2500.0f, false}, {6, 2500.0f, false}, {2, 2800.0f, false}};
    for (const Case& c : cases) {
        Voyage voyage;
        placeShip(voyage, c.lane, c.shipX);
        int sunkAtStep = -1;
        for (int i = 0; i < 400 && sunkAtStep < 0; ++i) {
            voyage.step();
            if (voyage.ship().isSinking())
                sunkAtStep = i;
        }
        EXPECT_EQ(sunkAtStep >= 0, c.sinks) << "lane " << c.lane << " at " << c.shipX;
        EXPECT_TRUE(voyage.state->getWhale()->isActive());
        if (!c.sinks)
            continue;
        EXPECT_LT(voyage.state->getWhale()->getX(), 2661.0f);
        EXPECT_LT(std::fabs(voyage.state->getWhale()->getX() - voyage.player().getX()), 32.0f);
        // Sunk with a descent of -1, which the same step already carries on to -2.
        EXPECT_EQ(voyage.state->getDescent(), -2.0f);
        EXPECT_EQ(voyage.player().getHearts(), 3);
        // No heart is lost; the blow and the water rushing in are heard, at the centre.
        const auto sounds = voyage.sounder->requestsOf(L"playOneShot");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].name, L"SFXPunch");
        EXPECT_EQ(sounds[1].name, L"SFXDrink");
        EXPECT_EQ(sounds[0].pan, 0.5f);
        EXPECT_EQ(sounds[1].pan, 0.5f);
        // The view follows the ship into the deep for 2047 steps and stays there; the ship
        // no longer answers the helm or the lanes.
        voyage.press(L"P1Right");
        voyage.press(L"P1Up");
        EXPECT_EQ(voyage.ship().getLane(), 2);
        EXPECT_FALSE(voyage.state->isVoyageOver());
        voyage.step(2046);
        EXPECT_EQ(voyage.state->getDescent(), -2048.0f);
        voyage.step(100);
        EXPECT_EQ(voyage.state->getDescent(), -2048.0f);
        // The words say the whale took it to the bottom: the wreck lies on the sand of the
        // last view, its keel (184 down the picture) in the sand, wholly on screen.
        ASSERT_NE(voyage.state->getUndersea(), nullptr);
        const float sandTop = voyage.state->getUndersea()->getSandTop();
        EXPECT_EQ(voyage.ship().getY() + 184.0f, sandTop + 40.0f);
        EXPECT_GT(voyage.ship().getY() + voyage.state->getDescent(), 0.0f);
        EXPECT_LT(voyage.ship().getY() + 224.0f + voyage.state->getDescent(), 720.0f);
        // He sits in the wreck, his legs behind the hull: no waves hide them down here.
        EXPECT_TRUE(voyage.player().isSeated());
        EXPECT_EQ(voyage.player().getY(), voyage.ship().getY() - 79.0f);
        EXPECT_TRUE(voyage.state->isVoyageOver());
        auto frame = voyage.drawFrame();
        const auto texts = frame->callsOf(L"drawTextCached");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].text.find(L"whale"), std::wstring::npos);
        EXPECT_NE(texts[0].text.find(L"Escape"), std::wstring::npos);
        // The picture is moved up by the descent and back for the hearts.
        const auto moves = frame->callsOf(L"translate");
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(moves[0].pos.y, -2048.0f);
        EXPECT_EQ(moves[1].pos.y, 2048.0f);
        // While the last view lasts, the shark-crabs (77 high) swimming to and fro are seen
        // whole, below the closing words' card, or not at all: no stray fin along the top.
        TwoFloats cardAt, cardSize;
        voyage.state->closingCardBounds(TwoFloats(1280.0f, 720.0f), cardAt, cardSize);
        for (int i = 0; i < 1400; i += 10, voyage.step(10)) {
            for (const auto& shark : voyage.drawFrame()->callsOf(L"drawImage")) {
                const float top = shark.pos.y - 2048.0f;
                if (shark.name == picture::AnimalSharkacean) {
                    EXPECT_TRUE(top >= cardAt.y + cardSize.y || top + 77.0f <= 0.0f)
                        << "a shark-crab cut by the top edge or the card at step " << i;
                }
            }
        }
        // Once the voyage is over, one Escape leaves for the title.
        voyage.press(L"Escape");
        EXPECT_EQ(voyage.application.stateChanges, std::vector<std::wstring>{L"TitleScreen"});
    }
}

TEST(GamePlayStateEncounters, OnlyLanes2And4MeetTheOctopusArms) {
    for (int lane = 0; lane < 7; ++lane) {
        Voyage voyage;
        // Pass the fist in the bottom lane first, where it cannot reach, and island 3.
        placeShip(voyage, 6, 8515.0f);
        voyage.step();
        EXPECT_TRUE(voyage.state->getPunchingHand()->isActive());
        voyage.steerToLane(lane);
        ASSERT_EQ(voyage.ship().getLane(), lane);
        voyage.press(L"P1Right");
        int knocks = 0;
        bool wasKnocked = false;
        for (int i = 0; i < 600 && voyage.ship().getX() < 9000.0f; ++i) {
            voyage.step();
            const bool knocked = !voyage.ship().isKnockFinished();
            knocks += knocked && !wasKnocked ? 1 : 0;
            wasKnocked = knocked;
            // Leave the arm's lane once knocked (the arm, still lashing, may strike again
            // the moment the first knock ends).
            if (knocks > 0 && voyage.ship().getLane() == lane)
                voyage.press(lane == 2 ? L"P1Up" : L"P1Down");
        }
        const bool armLane = lane == 2 || lane == 4;
        EXPECT_EQ(knocks > 0, armLane) << "lane " << lane;
        // A knocked ship can be struck again by the still-lashing arm the moment its knock
        // ends, so one contact may cost more than one heart; every heart has its sounds.
        EXPECT_EQ(voyage.player().getHearts() < 3, armLane) << "lane " << lane;
        EXPECT_EQ(hurtSounds(*voyage.sounder), 3 - voyage.player().getHearts());
        // The arms behind the head never lash.
        EXPECT_FALSE(voyage.state->getOctopusArm(2)->isSwinging());
        EXPECT_FALSE(voyage.state->getOctopusArm(3)->isSwinging());
    }
}

TEST(GamePlayStateEncounters, TheFistThrowsTheShipInLanes0To3OncePerContact) {
    for (int lane = 0; lane < 7; ++lane) {
        Voyage voyage;
        // At rest just inside the fist's reach.
        placeShip(voyage, lane, 6830.0f);
        int throws = 0;
        bool wasFlying = false;
        for (int i = 0; i < 700; ++i) {
            voyage.step();
            const bool flying = !voyage.ship().isThrowFinished() || !voyage.ship().isLandFinished();
            throws += flying && !wasFlying ? 1 : 0;
            wasFlying = flying;
            if (i == 0) {
                // Reaching the fist costs the heart at once.
                EXPECT_TRUE(voyage.state->getPunchingHand()->isActive());
                EXPECT_EQ(voyage.player().getHearts(), lane < 4 ? 2 : 3) << "lane " << lane;
            }
        }
        EXPECT_EQ(throws, lane < 4 ? 1 : 0) << "lane " << lane;
        EXPECT_EQ(hurtSounds(*voyage.sounder), lane < 4 ? 1 : 0);
        EXPECT_EQ(voyage.ship().getX(), lane < 4 ? 6830.0f + 384.0f : 6830.0f);
        EXPECT_EQ(voyage.ship().getY(), laneY(lane, 720.0f) - 64.0f);
        // The traveller stays on deck through the throw.
        EXPECT_FLOAT_EQ(voyage.player().getY(), voyage.ship().getY() - 8.0f);
    }
}

// Thrown through the air, the traveller sits down in the hull: in every frame of the throw
// the sitting picture's crossed legs end above the ship's keel, where the hull hides them,
// and back on the water the traveller stands again.
TEST(GamePlayStateEncounters, AThrownTravellerSitsInTheHullWithNoLegsBelowIt) {
    Voyage voyage;
    placeShip(voyage, 2, 6830.0f);
    int flyingFrames = 0;
    for (int i = 0; i < 700; ++i) {
        voyage.step();
        const bool flying = !voyage.ship().isThrowFinished() || !voyage.ship().isLandFinished();
        const auto frame = voyage.drawFrame();
        for (const auto& call : frame->calls) {
            if (call.name == picture::IlvaneStanding) {
                EXPECT_FALSE(flying) << "step " << i << ": standing in a flying ship";
            } else if (call.name == picture::IlvaneCrosslegged) {
                ++flyingFrames;
                // The crossed legs end 157 down the sitting picture; the keel 184 down the ship's.
                EXPECT_LE(call.pos.y + 157.0f, voyage.ship().getY() + 184.0f) << "step " << i;
                EXPECT_TRUE(flying) << "step " << i;
            }
        }
    }
    EXPECT_GT(flyingFrames, 100);
}

TEST(GamePlayStateEncounters, SailingBackIntoTheFistThrowsAgain) {
    Voyage voyage;
    placeShip(voyage, 1, 6850.0f);
    voyage.step(200);
    EXPECT_EQ(voyage.player().getHearts(), 2);
    voyage.press(L"P1Left");
    for (int i = 0; i < 400 && voyage.player().getHearts() == 2; ++i)
        voyage.step();
    EXPECT_EQ(voyage.player().getHearts(), 1);
}

TEST(GamePlayStateEncounters, TheMoonEaterCrossesTheSkyFromIsland2) {
    Voyage voyage;
    placeShip(voyage, 6, 4400.0f);
    voyage.step(5);
    EXPECT_FALSE(voyage.state->getMoonEater().isActive());
    voyage.ship().setX(4417.0f);
    voyage.step();
    EXPECT_TRUE(voyage.state->getMoonEater().isActive());
    // 2 a step from -141: the moon is bitten when the eater reaches 1080.
    voyage.step(609);
    EXPECT_EQ(voyage.state->getMoon().imageName, picture::Moon);
    voyage.step(2);
    EXPECT_EQ(voyage.state->getMoon().imageName, picture::MoonEaten);
    voyage.step(1200);
    // Every star near the eater's path is gone; the others stay, in order.
    std::vector<SkyItem> expected;
    for (const SkyItem& star : makeStars())
        if (std::fabs(star.y - 116.0f) >= 100.0f)
            expected.push_back(star);
    ASSERT_EQ(voyage.state->getStars().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(voyage.state->getStars()[i].x, expected[i].x);
        EXPECT_EQ(voyage.state->getStars()[i].y, expected[i].y);
    }
}

// A player who waits before the sea god sees his jaw drop open and stay open; it shuts only
// once the ship has sailed into the mouth, and the voyage ends with it shut over the ship.
TEST(GamePlayStateEncounters, TheSeaGodsJawWaitsOpenForTheShipAndShutsOverIt) {
    Voyage voyage(2026);
    const float p = voyage.state->getPoseidonHead()->getX();
    const TwoFloats open(p - 131.0f, 266.0f + PoseidonChin::jawDrop);
    // Stopped in a lane below the fist, with the jaw on screen.
    placeShip(voyage, 4, p - 600.0f);
    for (int i = 0; i < 1500; ++i) {
        voyage.step();
        voyage.drawFrame();
    }
    EXPECT_FALSE(voyage.ship().isSailingOff());
    EXPECT_EQ(voyage.state->getPoseidonChin()->getPosition().x, open.x) << "open, waiting";
    EXPECT_EQ(voyage.state->getPoseidonChin()->getPosition().y, open.y);

    voyage.press(L"P1Right");
    int inside = -1, closing = -1;
    for (int i = 0; i < 3000 && !voyage.state->isVoyageOver(); ++i) {
        voyage.step();
        voyage.drawFrame();
        if (inside < 0 && voyage.ship().getX() - 128.0f > p + 14.0f)
            inside = i;
        if (closing < 0 && voyage.state->getPoseidonChin()->getPosition().y < open.y)
            closing = i;
    }
    ASSERT_TRUE(voyage.state->isVoyageOver());
    EXPECT_TRUE(voyage.state->getPoseidonChin()->hasClosed());
    ASSERT_GE(inside, 0);
    EXPECT_GE(closing, inside) << "the jaw shuts after the ship has gone in";
}

// A whole voyage steered by script: round every island in lane 5, meet the whale in lane 3,
// the fist in lane 3 and the octopus in whichever of its lanes has no island beside it (a
// knock back there carries the ship past the island), then let the sea god take the helm.
TEST(GamePlayStateEncounters, AScriptedVoyageMeetsEveryHazardAndSailsOff) {
    for (uint32_t seed : {1u, 8u, 2026u}) {
        Voyage voyage(seed);
        voyage.closeJournal();
        voyage.press(L"P1Right");
        int knocks = 0, throws = 0;
        bool wasKnocked = false, wasFlying = false;
        const int octopusLane = voyage.islandLane(3) == 4 ? 2 : 4;
        auto wantedLane = [&voyage, &knocks, octopusLane](float x) {
            for (int k = 0; k < 6; ++k)
                if (x > voyage.islandX(k) - 400.0f && x < voyage.islandX(k) + 900.0f)
                    return 5;
            if (x > 6400.0f && x < 7400.0f)
                return 3;
            if (x > 8300.0f && x < 9000.0f && knocks == 0)
                return octopusLane;
            return x < 6400.0f ? 3 : 6;
        };
        int steps = 0;
        for (; steps < 20000 && !voyage.ship().isSailingOff(); ++steps) {
            const int lane = wantedLane(voyage.ship().getX());
            if (voyage.ship().getLane() != lane)
                voyage.press(voyage.ship().getLane() > lane ? L"P1Up" : L"P1Down");
            voyage.step();
            ASSERT_FALSE(voyage.state->isOnIsland()) << "landed at " << voyage.ship().getX();
            ASSERT_FALSE(voyage.ship().isSinking());
            const bool knocked = !voyage.ship().isKnockFinished();
            knocks += knocked && !wasKnocked ? 1 : 0;
            wasKnocked = knocked;
            const bool flying = !voyage.ship().isThrowFinished() || !voyage.ship().isLandFinished();
            throws += flying && !wasFlying ? 1 : 0;
            wasFlying = flying;
        }
        ASSERT_TRUE(voyage.ship().isSailingOff()) << "seed " << seed << ", ship at " << voyage.ship().getX()
                                                  << " in lane " << voyage.ship().getLane();
        EXPECT_EQ(throws, 1);
        EXPECT_GE(knocks, 1);
        const int blows = hurtSounds(*voyage.sounder);
        EXPECT_GE(blows, throws + knocks);
        EXPECT_EQ(voyage.player().getHearts(), std::max(0, 3 - blows));
        EXPECT_GT(voyage.ship().getX(), 12660.0f);
        EXPECT_EQ(voyage.ship().getLane(), 2);

        // In lane 2 the ship passes in front of the sea god's mouth and behind his head.
        const auto& lane2 = voyage.state->getLayer(2).getEntities();
        int mouth = -1, ship = -1;
        for (size_t i = 0; i < lane2.size(); ++i) {
            mouth = lane2[i]->getName() == L"PoseidonHead" ? static_cast<int>(i) : mouth;
            ship = lane2[i] == voyage.state->getShip() ? static_cast<int>(i) : ship;
        }
        EXPECT_LT(mouth, ship);

        // The helm is gone: it sails on at 1.5 a step whatever is pressed.
        voyage.press(L"P1Left");
        voyage.press(L"P1Up");
        const float x = voyage.ship().getX();
        voyage.step(10);
        EXPECT_FLOAT_EQ(voyage.ship().getX(), x + 15.0f);
        EXPECT_EQ(voyage.ship().getLane(), 2);
        EXPECT_FALSE(voyage.state->isVoyageOver());
        voyage.step(1000);
        // Out of sight in the mouth, but the voyage ends only when the jaw, which moves with
        // the frames drawn, has shut over it.
        EXPECT_FALSE(voyage.state->isVoyageOver());
        for (int i = 0; i < 2000 && !voyage.state->isVoyageOver(); ++i) {
            voyage.drawFrame();
            voyage.step();
        }
        EXPECT_TRUE(voyage.state->isVoyageOver());
        EXPECT_TRUE(voyage.state->getPoseidonChin()->hasClosed());
        EXPECT_EQ(voyage.state->getMoon().imageName, picture::MoonEaten);
        EXPECT_LT(voyage.state->getStars().size(), 45u);
        auto frame = voyage.drawFrame();
        ASSERT_EQ(frame->callsOf(L"drawTextCached").size(), 1u);
        const std::wstring words = frame->callsOf(L"drawTextCached")[0].text;
        EXPECT_NE(words.find(L"mouth"), std::wstring::npos) << "what the player saw";
        // Counts in words: the handwriting's digits read as letters.
        EXPECT_NE(words.find(L"Pages written: none of six."), std::wstring::npos);
        EXPECT_EQ(words.find_first_of(L"0123456789"), std::wstring::npos);
        const auto images = frame->callsOf(L"drawImage");
        EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](const auto& c) {
            return c.name == picture::MoonEnd;
        })) << "the bitten moon, close";
        voyage.press(L"Escape");
        EXPECT_EQ(voyage.application.stateChanges, std::vector<std::wstring>{L"TitleScreen"});
    }
}

} // namespace
