// ctest-label: display
// ctest-display: own
// ctest-timeout: 1200
// A recorded voyage to the sea god (tests/data/recordings/seagod-2026.rec), played back eight
// steps a frame: past five islands to the last one, ashore there, where Duver's page is
// written and shown; then on into the sea god's open mouth, his jaw closing over the ship,
// and the closing words under the bitten moon. Its frames are kept beside the test's output.
// The player lingers on the closing words (a few minutes of steps) before Escape takes them
// to the title, so the ending waits on screen for the pictures on a slow machine too.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"
#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace testsupport;

namespace {

TEST(VoyageSeaGod, TheLastPageIsWrittenAndTheSeaGodSwallowsTheShipUnderTheBittenMoon) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    clearGameFiles();
    const std::string home = std::getenv("HOME");

    ProcessRunner game({"--window", "--debug", "--mute", "-w", "1280", "-h", "720"},
                       {"SALTMARROW_REPLAY=" + sourceDir() + "/tests/data/recordings/seagod-2026.rec",
                        "SALTMARROW_REPLAY_SPEED=8"});
    ASSERT_TRUE(waitFor(120, [] { return logHas("New state created: GamePlayState"); })) << newestDebugLog();
    std::string window;
    ASSERT_TRUE(waitFor(30, [&window] { return !(window = gameWindow()).empty(); }));

    // The sixth page, open in the journal: ink on both pages, the title and picture on the
    // left, the passage on the right.
    ASSERT_TRUE(waitFor(400, [] { return logHas("GamePlayState: Page 5 written: Duver."); }))
        << newestDebugLog();
    // Eight steps a frame keep the page up for some 1.6 s at full speed, longer on a loaded
    // machine (the steps are the frame's): taken as soon as its first frame is on screen.
    ASSERT_TRUE(waitFor(60, [] { return logHas("JournalView: Open at \"Duver\""); })) << newestDebugLog();
    Surface page = screenshot(window, home + "/duver-page.png");
    ASSERT_TRUE(page);
    auto ink = [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; };
    const double text = shareOf(page.get(), 670, 110, 1000, 330, ink);
    EXPECT_GT(text, 0.02) << "the passage on the right page";
    EXPECT_LT(text, 0.5);
    EXPECT_GT(shareOf(page.get(), 400, 75, 540, 112, ink), 0.02) << "the title over the left page";

    ASSERT_TRUE(waitFor(400, [] { return logHas("GamePlayState: The closing words show: the sea god."); }))
        << newestDebugLog();
    // The words fade in on their card with the night: photographed once the card's frame
    // stands in its own brown, no longer blended with the sea behind it.
    Surface ending = screenshotWhen(window, home + "/seagod-ending.png", 60, [](SDL_Surface* shot) {
        return borderShows(shot, 210, 482, 860, 190, 4, 84, 56, 33, 2);
    });
    ASSERT_TRUE(ending);
    // The night has closed over the sea, with the bitten moon's pale face high in it.
    EXPECT_GT(shareOf(ending.get(), 0, 0, 1280, 470, [](int r, int g, int b) { return r + g + b < 90; }), 0.4)
        << "the night sky";
    EXPECT_GT(shareOf(ending.get(), 300, 0, 1100, 470,
                      [](int r, int g, int b) { return r > 170 && g > 170 && b > 120; }),
              0.03)
        << "the moon";
    // The closing words on their card below the moon.
    const Legibility words = measureLegibility(
        220, 492, 1060, 662, [&ending](int x, int y) { return luminanceOf(ending.get(), x, y); });
    EXPECT_GE(words.contrast, 4.5) << "ink " << words.ink << ", backdrop " << words.backdrop;
    EXPECT_GT(words.calmShare, 0.85);

    // Closed as a desktop closes a window; the voyage's end is logged either way.
    if (game.running())
        game.signal(SIGTERM);
    EXPECT_EQ(game.wait(120), 0) << newestDebugLog();
    EXPECT_TRUE(logHas("GamePlayState: Voyage ended: hearts "));
    EXPECT_TRUE(logHas(" sailing off, traveller ")) << "the ship went into the sea god's mouth";
    EXPECT_TRUE(logHas(", journal 2, ")) << "how to play, and Duver's page";
    EXPECT_TRUE(logHas("moon bitten"));
    // Eight steps a frame, the voyage still keeps to its recording at every change of screen.
    EXPECT_FALSE(logHas("The replay has gone its own way")) << newestDebugLog();
}

} // namespace
