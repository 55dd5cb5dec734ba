#include "support/VoyageFixture.h"

#include "journal/JournalView.h"
#include "ship/Lanes.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Lands the ship on island k by sailing along its lane from just before it.
void landOn(Voyage& voyage, int k) {
    voyage.closeJournal();
    voyage.ship().setX(voyage.islandX(k) - 200.0f);
    voyage.steerToLane(voyage.islandLane(k));
    ASSERT_EQ(voyage.ship().getLane(), voyage.islandLane(k));
    voyage.press(L"P1Right");
    for (int i = 0; i < 600 && !voyage.state->isOnIsland(); ++i)
        voyage.step();
    voyage.release(L"P1Right");
    ASSERT_TRUE(voyage.state->isOnIsland());
}

TEST(GamePlayState, EscapeFirstClosesTheHowToPlayPageThenLeaves) {
    Voyage voyage;
    EXPECT_EQ(voyage.state->getName(), L"GamePlayState");
    EXPECT_TRUE(voyage.state->isJournalOpen());
    EXPECT_EQ(voyage.state->getJournalView().getPage(0).imageName, picture::HowToPlay);
    voyage.press(L"Escape");
    EXPECT_FALSE(voyage.state->isJournalOpen());
    EXPECT_FALSE(voyage.state->isAskingToLeave());
    voyage.press(L"Escape");
    EXPECT_TRUE(voyage.state->isAskingToLeave());
    EXPECT_TRUE(voyage.application.stateChanges.empty());
    voyage.press(L"Escape");
    EXPECT_EQ(voyage.application.stateChanges, std::vector<std::wstring>{L"TitleScreen"});
}

// At sea or ashore the first Escape asks, in a line on screen, for a second one; that
// leaves within three seconds (180 steps), and any other key lets the voyage go on.
TEST(GamePlayState, EscapeAtSeaAsksBeforeLeaving) {
    struct Case {
        const char* what;
        bool ashore;
        int stepsBetween;
        const wchar_t* between; // a key pressed between the two Escapes, or null
        bool leaves;
    };
    const Case cases[] = {
        {"at once", false, 0, nullptr, true},
        {"just within the time", false, 179, nullptr, true},
        {"ashore, within the time", true, 60, nullptr, true},
        {"too late", false, 180, nullptr, false},
        {"another key first", false, 10, L"P1Right", false},
        {"a key no action is bound to", false, 10, L"", false},
        {"the journal opened and shut", false, 10, L"Journal", false},
    };
    for (const Case& c : cases) {
        Voyage voyage;
        if (c.ashore) {
            landOn(voyage, 0);
        } else {
            voyage.closeJournal();
        }
        voyage.press(L"Escape");
        ASSERT_TRUE(voyage.state->isAskingToLeave()) << c.what;
        // The line shows over the voyage, in the journal's hand.
        auto frame = voyage.drawFrame();
        const auto texts = frame->callsOf(L"drawTextCached");
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_NE(texts[0].text.find(L"Escape again"), std::wstring::npos);
        EXPECT_EQ(texts[0].name, L"JournalFont0");
        if (c.between != nullptr) {
            voyage.tap(c.between);
            if (std::wstring(c.between) == L"Journal")
                voyage.tap(c.between);
        }
        voyage.step(c.stepsBetween);
        EXPECT_EQ(voyage.state->isAskingToLeave(), c.leaves) << c.what;
        voyage.press(L"Escape");
        EXPECT_EQ(voyage.application.stateChanges.size(), c.leaves ? 1u : 0u) << c.what;
        if (!c.leaves) {
            // Not leaving, this Escape asks again.
            EXPECT_TRUE(voyage.state->isAskingToLeave()) << c.what;
            EXPECT_TRUE(voyage.drawFrame()->callsOf(L"drawTextCached").size() == 1u);
        }
    }

    // With the journal open Escape only closes it, also while asking.
    Voyage voyage;
    voyage.closeJournal();
    voyage.press(L"Escape");
    voyage.press(L"Journal");
    EXPECT_FALSE(voyage.state->isAskingToLeave());
    voyage.press(L"Escape");
    EXPECT_FALSE(voyage.state->isJournalOpen());
    EXPECT_TRUE(voyage.application.stateChanges.empty());
    EXPECT_TRUE(voyage.drawFrame()->callsOf(L"drawTextCached").empty());
}

TEST(GamePlayState, NothingMovesBehindTheJournalButSteeringStillStops) {
    Voyage voyage;
    voyage.closeJournal();
    voyage.press(L"P1Right");
    voyage.step(10);
    const float x = voyage.ship().getX();
    voyage.press(L"Journal");
    voyage.step(50);
    EXPECT_EQ(voyage.ship().getX(), x);
    voyage.release(L"P1Right");
    EXPECT_EQ(voyage.ship().getDirection(), 0);
    voyage.press(L"Journal");
    voyage.step();
    EXPECT_LT(voyage.ship().getVelocity(), 0.1f); // coasting, not accelerating
}

TEST(GamePlayState, LaneChangesStopAtTheEdgesAndUnderIslands) {
    struct Case {
        int from;
        const wchar_t* action;
        int expected;
    };
    const Case cases[] = {
        {0, L"P1Up", 0}, {6, L"P1Down", 6}, {3, L"P1Up", 2}, {3, L"P1Down", 4}, {1, L"P1Up", 0}};
    for (const Case& c : cases) {
        Voyage voyage;
        voyage.closeJournal();
        voyage.steerToLane(c.from);
        ASSERT_EQ(voyage.ship().getLane(), c.from);
        voyage.press(c.action);
        EXPECT_EQ(voyage.ship().getLane(), c.expected) << "from lane " << c.from;
        EXPECT_EQ(voyage.player().getLane(), c.expected);
        // Ship and traveller stand in the lane's layer, the ship in front.
        const auto& entities = voyage.state->getLayer(c.expected).getEntities();
        ASSERT_GE(entities.size(), 2u);
        EXPECT_EQ(entities[entities.size() - 2], voyage.state->getPlayer());
        EXPECT_EQ(entities.back(), voyage.state->getShip());
    }

    // Beside an island (its whole picture) the ship cannot turn into its lane; past it, it can.
    Voyage voyage;
    voyage.closeJournal();
    const int islandLane = voyage.islandLane(0);
    voyage.steerToLane(islandLane + 1);
    voyage.ship().setX(voyage.islandX(0) + 300.0f);
    voyage.press(L"P1Up");
    EXPECT_EQ(voyage.ship().getLane(), islandLane + 1);
    voyage.ship().setX(voyage.islandX(0) + 1100.0f);
    voyage.press(L"P1Up");
    EXPECT_EQ(voyage.ship().getLane(), islandLane);
}

TEST(GamePlayState, LandsOnlyInTheIslandsLaneAsSoonAsTheShipPassesItsEdge) {
    for (int lane = 0; lane < 7; ++lane) {
        Voyage voyage;
        voyage.closeJournal();
        voyage.steerToLane(lane);
        voyage.ship().setX(voyage.islandX(0) - 100.0f);
        voyage.press(L"P1Right");
        float landedAt = -1.0f;
        for (int i = 0; i < 1200 && landedAt < 0.0f; ++i) {
            voyage.step();
            if (voyage.state->isOnIsland())
                landedAt = voyage.ship().getX();
        }
        if (lane == voyage.islandLane(0)) {
            // The ship comes to rest at the shore it reached.
            EXPECT_EQ(landedAt, voyage.islandX(0));
            EXPECT_EQ(voyage.state->getCurrentIsland(), 0);
            EXPECT_EQ(voyage.player().getX(), voyage.islandX(0) + 128.0f);
            EXPECT_EQ(voyage.ship().getDirection(), 0);
        } else {
            EXPECT_LT(landedAt, 0.0f) << "landed from lane " << lane;
        }
    }
}

// A ship comes ashore only at an island's left shore, sailing right; from the right it
// runs aground at the far shore, and it never stands on the land.
TEST(GamePlayState, ShipsLandOnlyAtTheLeftShoreAndNeverSailOverLand) {
    struct Case {
        const char* what;
        float startOffset; // from the island's x
        const wchar_t* helm;
        bool lands;
        float restOffset; // where the ship comes to rest, from the island's x
    };
    const Case cases[] = {
        {"from the left, sailing right", -100.0f, L"P1Right", true, 0.0f},
        {"from the right, sailing left", 1100.0f, L"P1Left", false, 1024.0f},
    };
    for (const Case& c : cases) {
        Voyage voyage;
        voyage.closeJournal();
        voyage.steerToLane(voyage.islandLane(0));
        const float islandX = voyage.islandX(0);
        voyage.ship().setX(islandX + c.startOffset);
        voyage.press(c.helm);
        for (int i = 0; i < 600 && !voyage.state->isOnIsland(); ++i) {
            voyage.step();
            const float x = voyage.ship().getX();
            ASSERT_FALSE(x > islandX && x < islandX + 1024.0f) << c.what << ": over the land at " << x;
        }
        EXPECT_EQ(voyage.state->isOnIsland(), c.lands) << c.what;
        EXPECT_EQ(voyage.ship().getX(), islandX + c.restOffset) << c.what;
        EXPECT_EQ(voyage.ship().getVelocity(), 0.0f) << c.what;
        if (c.lands) {
            EXPECT_EQ(voyage.player().getX(), islandX + 128.0f);
        } else {
            EXPECT_FALSE(voyage.player().isOnLand());
            EXPECT_EQ(voyage.player().getX(), islandX + c.restOffset - 48.0f);
        }
    }
}

// A ship that comes into an island's lane from the right stops at the far shore: the first
// time, a slip says how to land (for four seconds, or until it has gone), and Right, Up and
// Down sail it off as usual; Left only leans on the shore. The hint changes nothing of the
// voyage and is given once.
TEST(GamePlayState, ComingFromTheRightTheFirstTimeAHintSaysToLandFromTheLeftShore) {
    Voyage voyage(2026);
    voyage.closeJournal();
    const int lane = voyage.islandLane(0);
    voyage.steerToLane(lane);
    const float islandX = voyage.islandX(0);
    voyage.ship().setX(islandX + 1100.0f);
    voyage.press(L"P1Left");
    for (int i = 0; i < 200 && voyage.ship().getX() > islandX + 1024.0f; ++i)
        voyage.step();
    voyage.step();
    ASSERT_EQ(voyage.ship().getX(), islandX + 1024.0f);
    EXPECT_TRUE(voyage.state->isHintingAtTheLeftShore());
    auto slipText = [&voyage] {
        const auto frame = voyage.drawFrame();
        for (const auto& call : frame->calls)
            if (call.op == L"drawTextCached")
                return call.text;
        return std::wstring();
    };
    EXPECT_EQ(slipText(), L"Land from the left shore");
    voyage.step(60);
    EXPECT_EQ(voyage.ship().getX(), islandX + 1024.0f) << "Left leans on the shore";
    voyage.release(L"P1Left");
    // Up and Down leave the lane, Right sails off.
    for (const wchar_t* helm : {L"P1Up", L"P1Down"}) {
        voyage.tap(helm);
        EXPECT_NE(voyage.ship().getLane(), lane) << std::string(helm, helm + 4);
        voyage.steerToLane(lane);
    }
    voyage.press(L"P1Right");
    voyage.step(60);
    voyage.release(L"P1Right");
    EXPECT_GT(voyage.ship().getX(), islandX + 1024.0f);
    voyage.step(240);
    EXPECT_FALSE(voyage.state->isHintingAtTheLeftShore());
    EXPECT_EQ(slipText(), L"");
    // Once a voyage.
    voyage.press(L"P1Left");
    for (int i = 0; i < 400 && voyage.ship().getX() > islandX + 1024.0f; ++i)
        voyage.step();
    EXPECT_EQ(voyage.ship().getX(), islandX + 1024.0f);
    EXPECT_FALSE(voyage.state->isHintingAtTheLeftShore());
}

// A ship thrown by the fist or knocked by the octopus never lands while it flies, and is
// set down at the shore, not on the land.
TEST(GamePlayState, AThrownOrKnockedShipComesDownAtTheShore) {
    struct Case {
        const char* what;
        float shipX;
        std::vector<int> lanes; // the lanes island 3 must lie in for the blow to reach it
        float restX;            // where the ship comes to rest, from island 3's x
        int laneChange;         // and in which lane, from island 3's
        bool thrownByTest;      // thrown here, with no allowance made for the island
    };
    const Case cases[] = {
        // Thrown 384 on, from inside the fist's reach, towards the middle of the island:
        // it comes down at the island's shore.
        {"thrown", 7150.0f, {2, 3}, 0.0f, 0, false},
        // The same throw out of the fist's lanes, with nothing to shorten it: it lands on
        // the land, and only then is the ship put back at the nearer shore.
        {"thrown onto the land", 7150.0f, {4}, 0.0f, 0, true},
        // Knocked 256 back by the arm in front of the octopus, from just past the island:
        // it is knocked past the island in the lane in front, out of the arm's reach (at
        // the island's shore it would be struck again and again).
        {"knocked", 8530.0f, {2, 4}, 8530.0f - 256.0f - 7488.0f, 1, false},
    };
    for (const Case& c : cases) {
        // A seeded world with island 3 where the blow can reach it.
        uint32_t seed = 1;
        for (; seed < 200; ++seed) {
            Voyage probe(seed);
            const int lane = probe.islandLane(3);
            if (std::find(c.lanes.begin(), c.lanes.end(), lane) != c.lanes.end())
                break;
        }
        Voyage voyage(seed);
        voyage.closeJournal();
        voyage.steerToLane(voyage.islandLane(3));
        const float islandX = voyage.islandX(3);
        // The fist has already risen and the arm lies at rest.
        voyage.ship().setX(c.shipX);
        if (c.thrownByTest)
            voyage.ship().throwUp();
        bool moved = false;
        for (int i = 0; i < 300; ++i) {
            voyage.step();
            moved = moved || voyage.ship().isMovedByTweener();
            ASSERT_FALSE(voyage.state->isOnIsland()) << c.what << " step " << i;
        }
        ASSERT_TRUE(moved) << c.what;
        EXPECT_EQ(voyage.ship().getX(), islandX + c.restX) << c.what;
        EXPECT_EQ(voyage.ship().getLane(), voyage.islandLane(3) + c.laneChange) << c.what;
        EXPECT_EQ(voyage.player().getLane(), voyage.ship().getLane());
        EXPECT_EQ(voyage.ship().getY(), laneY(voyage.ship().getLane(), 720.0f) - 64.0f) << c.what;
        EXPECT_EQ(voyage.player().getHearts(), c.thrownByTest ? 3 : 2) << c.what;
        if (c.laneChange == 0) {
            // Down at the left shore, a push to the right brings the traveller ashore.
            voyage.press(L"P1Right");
            voyage.step(3);
            EXPECT_TRUE(voyage.state->isOnIsland()) << c.what;
        }
    }
}

// A direction held as the ship comes ashore walks the traveller on over the island, and
// held as he steps back off, sails the ship on.
TEST(GamePlayState, AHeldDirectionWalksOnAfterLanding) {
    Voyage voyage;
    voyage.closeJournal();
    voyage.steerToLane(voyage.islandLane(0));
    voyage.ship().setX(voyage.islandX(0) - 100.0f);
    voyage.press(L"P1Right");
    for (int i = 0; i < 600 && !voyage.state->isOnIsland(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.state->isOnIsland());
    voyage.step(20);
    EXPECT_EQ(voyage.player().getX(), voyage.islandX(0) + 128.0f + 40.0f);
    voyage.release(L"P1Right");
    voyage.press(L"P1Left");
    voyage.step(25);
    EXPECT_FALSE(voyage.state->isOnIsland());
    EXPECT_EQ(voyage.ship().getDirection(), -1);
    EXPECT_LT(voyage.ship().getX(), voyage.islandX(0) - 16.0f);
}

TEST(GamePlayState, WalkingOffTheLandingPointReturnsToTheShip) {
    Voyage voyage;
    landOn(voyage, 0);
    voyage.press(L"P1Right");
    voyage.step(30);
    EXPECT_TRUE(voyage.state->isOnIsland());
    voyage.release(L"P1Right");
    voyage.press(L"P1Left");
    voyage.step(31);
    EXPECT_FALSE(voyage.state->isOnIsland());
    EXPECT_EQ(voyage.ship().getX(), voyage.islandX(0) - 16.0f);
    EXPECT_FALSE(voyage.player().isOnLand());
}

TEST(GamePlayState, WritingCompletesOnThe201stStepAndOpensTheJournal) {
    Voyage voyage;
    landOn(voyage, 0);
    voyage.press(L"Action");
    EXPECT_TRUE(voyage.state->isWriting());
    EXPECT_TRUE(voyage.player().isSeated());
    ASSERT_EQ(voyage.sounder->requestsOf(L"playLoop").size(), 1u);
    EXPECT_EQ(voyage.sounder->requestsOf(L"playLoop")[0].name, L"SFXWriting");
    EXPECT_EQ(voyage.sounder->requestsOf(L"playLoop")[0].pan, 0.5f);

    // Walking is ignored while the pen moves.
    voyage.press(L"P1Left");
    voyage.step(200);
    EXPECT_LT(voyage.state->getPageProgress()[0], 1.0f);
    EXPECT_FALSE(voyage.state->isJournalOpen());
    EXPECT_TRUE(voyage.state->isOnIsland());
    voyage.step();
    EXPECT_EQ(voyage.state->getPageProgress()[0], 1.0f);
    EXPECT_FALSE(voyage.state->isWriting());
    EXPECT_FALSE(voyage.player().isSeated());
    EXPECT_TRUE(voyage.state->isJournalOpen());
    const JournalView& journal = voyage.state->getJournalView();
    EXPECT_EQ(journal.getPageCount(), 2);
    EXPECT_EQ(journal.getCurrentPage(), 1);
    EXPECT_EQ(journal.getPage(1).title, L"Lioningo");
    EXPECT_EQ(journal.getPage(1).imageName, picture::BigAnimalLioningo);
    ASSERT_EQ(voyage.sounder->requestsOf(L"stopLoop").size(), 1u);
    EXPECT_EQ(voyage.sounder->requestsOf(L"stopLoop")[0].channel,
              voyage.sounder->requestsOf(L"playLoop")[0].channel);

    // Pages turn within the journal's ends.
    const int turns[][2] = {{1, 1}, {-1, 0}, {-1, 0}, {1, 1}};
    for (const auto& turn : turns) {
        voyage.press(turn[0] < 0 ? L"P1Left" : L"P1Right");
        EXPECT_EQ(journal.getCurrentPage(), turn[1]);
    }

    // A finished page is not written again.
    voyage.press(L"Escape");
    voyage.press(L"Action");
    EXPECT_FALSE(voyage.state->isWriting());
    EXPECT_EQ(voyage.sounder->requestsOf(L"playLoop").size(), 1u);
}

TEST(GamePlayState, TheWritingLoopPlaysOnlyWhileThePenMovesInSight) {
    Voyage voyage;
    landOn(voyage, 0);
    auto playing = [&voyage] {
        return voyage.sounder->requestsOf(L"playLoop").size() -
               voyage.sounder->requestsOf(L"stopLoop").size();
    };
    voyage.press(L"Action");
    voyage.step(50);
    EXPECT_EQ(playing(), 1u);

    // A second Action puts the pen down: progress stops, the traveller stands up.
    voyage.press(L"Action");
    const float progress = voyage.state->getPageProgress()[0];
    voyage.step(20);
    EXPECT_EQ(voyage.state->getPageProgress()[0], progress);
    EXPECT_FALSE(voyage.player().isSeated());
    EXPECT_EQ(playing(), 0u);
    EXPECT_EQ(voyage.state->getWritingChannel(), -1);

    // And a further one takes it up again with a fresh loop.
    voyage.press(L"Action");
    EXPECT_TRUE(voyage.player().isSeated());
    EXPECT_EQ(playing(), 1u);

    // The journal freezes the world, and the pen falls silent behind it.
    voyage.press(L"Journal");
    EXPECT_EQ(playing(), 0u);
    voyage.press(L"Journal");
    EXPECT_EQ(playing(), 1u);
    EXPECT_EQ(voyage.sounder->requestsOf(L"playLoop").size(), 3u);

    // Leaving for the title screen (asked, then confirmed) stops it.
    voyage.press(L"Escape");
    EXPECT_EQ(playing(), 1u);
    voyage.press(L"Escape");
    EXPECT_EQ(playing(), 0u);
    EXPECT_EQ(voyage.application.stateChanges.size(), 1u);

    // So does the end of the voyage while writing.
    Voyage other;
    landOn(other, 0);
    other.press(L"Action");
    other.step(5);
    other.state.reset();
    EXPECT_EQ(other.sounder->requestsOf(L"stopLoop").size(), 1u);
}

TEST(GamePlayState, TheBackgroundChangesEvery11StepsWhileWritingThenFadesToBlack) {
    Voyage voyage;
    landOn(voyage, 0);
    voyage.press(L"Action");
    std::vector<ThreeFloats> colours;
    for (int i = 0; i < 45; ++i) {
        voyage.step();
        colours.push_back(voyage.state->getBackgroundColour());
    }
    // Step 1 restarts the idle tweener; each move then takes 10 steps, and the step after
    // it finished starts the next: the colour rests at steps 11, 22, 33...
    for (int restStep : {11, 22, 33}) {
        const ThreeFloats& rest = colours[static_cast<size_t>(restStep - 1)];
        const ThreeFloats& next = colours[static_cast<size_t>(restStep)];
        EXPECT_EQ(rest.x, next.x) << restStep;
        EXPECT_EQ(rest.y, next.y);
        EXPECT_EQ(rest.z, next.z);
        // Every colour has saturation 0.75 and lightness 0.66.
        const float high = std::max({rest.x, rest.y, rest.z});
        const float low = std::min({rest.x, rest.y, rest.z});
        EXPECT_NEAR(high, 0.915f, 1e-4f);
        EXPECT_NEAR(low, 0.405f, 1e-4f);
        const ThreeFloats& moving = colours[static_cast<size_t>(restStep + 1)];
        EXPECT_TRUE(moving.x != next.x || moving.y != next.y || moving.z != next.z) << restStep;
    }
    voyage.press(L"Action");
    voyage.step(22);
    const ThreeFloats& after = voyage.state->getBackgroundColour();
    EXPECT_EQ(after.x, 0.0f);
    EXPECT_EQ(after.y, 0.0f);
    EXPECT_EQ(after.z, 0.0f);

    // A page that completes mid-flash: the sky settles back to black behind the journal,
    // and stays so when the journal is closed again.
    voyage.press(L"Action");
    for (int i = 0; i < 400 && !voyage.state->isJournalOpen(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.state->isJournalOpen());
    voyage.step(22);
    auto frame = voyage.drawFrame();
    ASSERT_FALSE(frame->calls.empty());
    EXPECT_EQ(frame->calls[0].op, L"fillRect");
    EXPECT_EQ(frame->calls[0].colour.x, 0.0f);
    EXPECT_EQ(frame->calls[0].colour.y, 0.0f);
    EXPECT_EQ(frame->calls[0].colour.z, 0.0f);
    voyage.press(L"Escape");
    voyage.step(30);
    EXPECT_EQ(voyage.state->getBackgroundColour().x, 0.0f);
    EXPECT_EQ(voyage.state->getBackgroundColour().y, 0.0f);
    EXPECT_EQ(voyage.state->getBackgroundColour().z, 0.0f);
}

TEST(GamePlayState, TheCameraFollowsTheShipBetweenTheStartAndTheSeaGod) {
    struct Case {
        float shipX;
        float camera;
    };
    const Case cases[] = {{0.0f, 0.0f},         {640.0f, 0.0f},       {700.0f, 60.0f},     {5000.0f, 4360.0f},
                          {13000.0f, 12360.0f}, {13300.0f, 12604.0f}, {14080.0f, 12604.0f}};
    Voyage voyage;
    for (const Case& c : cases) {
        voyage.ship().setX(c.shipX);
        EXPECT_EQ(voyage.state->cameraX(1280.0f), c.camera) << c.shipX;
    }
    // On an island the camera follows the traveller instead.
    Voyage ashore;
    landOn(ashore, 1);
    ashore.press(L"P1Right");
    ashore.step(100);
    EXPECT_EQ(ashore.state->cameraX(1280.0f), ashore.player().getX() - 640.0f);
}

TEST(GamePlayState, DrawsSkyLayersHeartsAndJournalInOrder) {
    Voyage voyage;
    auto frame = voyage.drawFrame();
    ASSERT_FALSE(frame->calls.empty());
    EXPECT_EQ(frame->calls[0].op, L"fillRect");
    EXPECT_EQ(frame->calls[0].size.x, 1280.0f);
    auto indexOf = [&frame](const std::wstring& name) {
        for (size_t i = 0; i < frame->calls.size(); ++i)
            if (frame->calls[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(indexOf(picture::Moon), indexOf(picture::Waves));
    EXPECT_LT(indexOf(picture::Waves), indexOf(picture::Ship));
    EXPECT_LT(indexOf(picture::Ship), indexOf(picture::HeartsBacking));
    EXPECT_LT(indexOf(picture::HeartsBacking), indexOf(picture::Heart))
        << "the hearts stand on their patch of night";
    EXPECT_LT(indexOf(picture::Heart), indexOf(picture::WeeJournalClosed));
    EXPECT_LT(indexOf(picture::WeeJournalClosed), indexOf(picture::Journal));
    int hearts = 0;
    for (const auto& call : frame->calls)
        hearts += call.name == picture::Heart ? 1 : 0;
    EXPECT_EQ(hearts, 3);
    // The hearts (45 x 64) keep clear of the moon (128 x 129) rising at the start.
    const auto& moon = frame->calls[static_cast<size_t>(indexOf(picture::Moon))];
    for (const auto& call : frame->calls) {
        if (call.name != picture::Heart)
            continue;
        const bool apart = call.pos.x + 45.0f <= moon.pos.x || moon.pos.x + 128.0f <= call.pos.x ||
                           call.pos.y + 64.0f <= moon.pos.y || moon.pos.y + 129.0f <= call.pos.y;
        EXPECT_TRUE(apart) << "a heart at " << call.pos.x << " over the moon at " << moon.pos.x;
    }

    // On an island the little journal is open and fills in as the page is written.
    landOn(voyage, 0);
    voyage.press(L"Action");
    voyage.step(100);
    frame = voyage.drawFrame();
    const auto subImages = frame->callsOf(L"drawSubImage");
    ASSERT_EQ(subImages.size(), 1u);
    EXPECT_EQ(subImages[0].name, picture::WeeJournalText);
    EXPECT_EQ(subImages[0].pos.x, 1180.0f);
    EXPECT_EQ(subImages[0].pos.y, 646.0f);
    EXPECT_NEAR(subImages[0].texExtent.y, 0.5f, 1e-4f);
    EXPECT_EQ(indexOf(picture::Journal), -1);
}

TEST(GamePlayState, UnknownAndUnusedActionsChangeNothing) {
    Voyage voyage;
    voyage.closeJournal();
    const std::wstring before = voyage.state->describeVoyage();
    for (const wchar_t* action : {L"Laudanum", L"SeaWater", L"", L"Nonsense"}) {
        voyage.press(action);
        voyage.release(action);
    }
    EXPECT_EQ(voyage.state->describeVoyage(), before);
    EXPECT_TRUE(voyage.application.stateChanges.empty());
}

} // namespace
