/*
 * Runs two seeded voyages through 100000 steps of random key presses and releases, and checks
 * after every step that lanes, positions, page progress, hearts and the writing loop keep their
 * rules. The keys come from a generator of the test's own, seeded like the voyage, so a failing
 * step can be reached again. The sound checks read the fake sounder's growing request list and
 * rebuild from it which loops are playing.
 */
#include "support/VoyageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// A player mashing keys: random presses and releases (releases of keys never pressed
// included), the journal mid-writing, and a leaning to the right so the voyage gets past
// every island and creature. After every step the voyage must still make sense.
TEST(GamePlayStateMonkey, HundredThousandStepsOfMashingKeepTheVoyageSound) {
    // Repetition sets the odds: P1Right fills three of the eleven entries and P1Left one, so right
    // is picked three times as often.
    const wchar_t* const actions[] = {L"P1Up",   L"P1Down",  L"P1Left", L"P1Right",  L"P1Right", L"P1Right",
                                      L"Action", L"Journal", L"Escape", L"Laudanum", L""};
    for (uint32_t seed : {1u, 4242u}) {
        Voyage voyage(seed);
        std::mt19937 keys(seed);
        std::uniform_int_distribution<size_t> pick(0, std::size(actions) - 1);
        std::uniform_int_distribution<int> chance(0, 99);
        std::set<int> playingLoops;
        size_t requestsSeen = 0;

        for (int step = 0; step < 100000; ++step) {
            // Nine steps in ten pass without a key; the rest get one to three events. Draws of 95
            // and then 7 give 1 + 7 % 3 = 2.
            const int events = chance(keys) < 90 ? 0 : 1 + chance(keys) % 3;
            for (int e = 0; e < events; ++e) {
                const std::wstring action = actions[pick(keys)];
                // Escape rarely, so voyages run long; the fake application keeps the state.
                if (action == L"Escape" && chance(keys) < 80)
                    continue;
                if (chance(keys) < 60)
                    voyage.press(action);
                else
                    voyage.release(action);
            }
            voyage.step();
            if (step % 97 == 0)
                voyage.drawFrame();

            const GamePlayState& state = *voyage.state;
            PlayerShip& ship = voyage.ship();
            ASSERT_GE(ship.getLane(), 0) << "step " << step;
            ASSERT_LE(ship.getLane(), 6) << "step " << step;
            ASSERT_EQ(voyage.player().getLane(), ship.getLane()) << "step " << step;
            if (!ship.isSailingOff()) {
                ASSERT_GE(ship.getX(), 0.0f) << "step " << step;
                ASSERT_LE(ship.getX(), 14080.0f) << "step " << step;
            }
            for (float progress : state.getPageProgress()) {
                ASSERT_GE(progress, 0.0f);
                ASSERT_LE(progress, 1.0f);
            }
            ASSERT_TRUE(!state.isWriting() || state.isOnIsland()) << "writing at sea, step " << step;
            ASSERT_FALSE(state.isAskingToLeave() && state.isJournalOpen()) << "step " << step;
            // The ship never stands on an island's land in its lane.
            for (const auto& island : state.getIslands()) {
                // Both comparisons with the land are strict, so a ship resting exactly on a shore,
                // at 0 or 1024, passes. A ship in flight or sinking may be over the land.
                const float x = ship.getX() - island->getX();
                const auto& lane = state.getLayer(ship.getLane()).getEntities();
                const bool inLane = std::find(lane.begin(), lane.end(), island) != lane.end();
                ASSERT_FALSE(inLane && x > 0.0f && x < 1024.0f && !ship.isMovedByTweener() &&
                             !ship.isSinking())
                    << "ship on land at " << ship.getX() << ", step " << step;
            }
            ASSERT_GE(voyage.player().getHearts(), 0);
            ASSERT_LE(voyage.player().getHearts(), 3);

            // The index outlives the step, so a request is counted once and in order; a stop
            // followed by a new start within one step leaves one loop playing.
            for (; requestsSeen < voyage.sounder->requests.size(); ++requestsSeen) {
                const FakeSounder::Request& request = voyage.sounder->requests[requestsSeen];
                if (request.op == L"playLoop") {
                    playingLoops.insert(request.channel);
                } else if (request.op == L"stopLoop") {
                    ASSERT_EQ(playingLoops.erase(request.channel), 1u)
                        << "stopped a loop that was not playing";
                }
            }
            ASSERT_LE(playingLoops.size(), 1u) << "step " << step;
            ASSERT_EQ(playingLoops.size(), state.getWritingChannel() >= 0 ? 1u : 0u);
        }
        // The state goes first, while the sounder still records, so that a loop stopped by its
        // destruction is seen by the count below.
        voyage.state.reset();
        for (; requestsSeen < voyage.sounder->requests.size(); ++requestsSeen)
            if (voyage.sounder->requests[requestsSeen].op == L"stopLoop")
                playingLoops.erase(voyage.sounder->requests[requestsSeen].channel);
        EXPECT_TRUE(playingLoops.empty());
    }
}

} // namespace
