// ctest-label: display
// ctest-display: own
// ctest-timeout: 1200
// Seeded voyages in the real game: land on the first island, write its page, and find it
// in the journal; and a recorded voyage replayed to the whale's ending.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"
#include "support/VoyageFixture.h"
#include "support/Legibility.h"
#include "support/DescentChecks.h"
#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

using namespace testsupport;

namespace {

const uint32_t seed = 2026;

TEST(VoyageEndToEnd, LandWriteThePageAndReadItInTheJournal) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    clearGameFiles();
    const std::string home = std::getenv("HOME");

    // The same seed builds the same world here as in the game.
    const int lane = Voyage(seed).islandLane(0);

    ProcessRunner game({"--window", "--debug", "--mute", "-w", "1280", "-h", "720"},
                       {"SALTMARROW_SEED=" + std::to_string(seed)});
    ASSERT_TRUE(waitFor(120, [] { return logHas("New state created: TitleScreen"); })) << newestDebugLog();
    std::string window;
    ASSERT_TRUE(waitFor(30, [&window] { return !(window = gameWindow()).empty(); }));

    sendKeys(window, "key space");
    ASSERT_TRUE(waitFor(30, [] { return logHas("New state created: GamePlayState"); }));
    sendKeys(window, "key Escape"); // the how-to-play page
    for (int i = lane; i < 3; ++i)
        sendKeys(window, "key Up");
    for (int i = 3; i < lane; ++i)
        sendKeys(window, "key Down");
    sendKeys(window, "keydown Right");
    const bool landed = waitFor(180, [] { return logHas("GamePlayState: Landed on island 0."); });
    sendKeys(window, "keyup Right");
    ASSERT_TRUE(landed) << newestDebugLog();

    sendKeys(window, "key space");
    ASSERT_TRUE(waitFor(120, [] { return logHas("GamePlayState: Page 0 written: Lioningo."); }));
    // The journal opens on the new page; taken once its first frame is on screen.
    ASSERT_TRUE(waitFor(60, [] { return logHas("JournalView: Open at \"Lioningo\""); })) << newestDebugLog();

    Surface shot = screenshot(window, home + "/journal.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    // The book fills the middle; dark ink lines the right page where the text stands.
    auto ink = [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; };
    const double textInk = shareOf(shot.get(), 670, 110, 1000, 330, ink);
    EXPECT_GT(textInk, 0.02) << "the page's text";
    EXPECT_LT(textInk, 0.5);
    // The title over the left page.
    EXPECT_GT(shareOf(shot.get(), 320, 95, 620, 140, ink), 0.01) << "the page's title";
    // The Lioningo's picture in the middle of the left page: its tawny mane and pink legs
    // stand out against the pale paper.
    const double picture = shareOf(shot.get(), 330, 260, 590, 560, [](int r, int g, int b) {
        return (r > 150 && b < 120 && r > g + 20) || (r > 180 && b > 120 && r > g + 40);
    });
    EXPECT_GT(picture, 0.03) << "the animal's picture";

    sendKeys(window, "key Escape"); // close the journal
    sendKeys(window, "key Escape"); // asks whether to leave the voyage
    sendKeys(window, "key Escape"); // and leaves for the title screen
    ASSERT_TRUE(waitFor(30, [] {
        const std::string log = newestDebugLog();
        return log.find("New state created: TitleScreen", log.find("New state created: GamePlayState")) !=
               std::string::npos;
    }));
    EXPECT_TRUE(logHas("GamePlayState: Voyage ended: hearts 3"));
    sendKeys(window, "key Escape");
    EXPECT_EQ(game.wait(30), 0);
}

// A recorded voyage, played back: from the title straight to sea, up into the whale's lane
// and full sail to the right, until the whale takes the ship down; the view sinks past the
// sea's creatures to the sand and the closing words, Escape returns to the title and Escape
// there quits. Its frames are kept beside the test's output.
TEST(VoyageEndToEnd, ARecordedVoyageSinksWithTheWhaleToTheSeaFloor) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    clearGameFiles();
    const std::string home = std::getenv("HOME");
    // The voyage is played through here first, step by step as the game will, to find when
    // to take the wind out of the sails so the whale comes down on the ship.
    Voyage voyage(seed);
    ASSERT_NE(voyage.islandLane(0), 2) << "the first island must not lie in the whale's lane";
    int step = 0;
    auto stepTo = [&](int target) {
        voyage.step(target - step);
        step = target;
    };
    stepTo(1);
    voyage.press(L"Escape");
    stepTo(2);
    voyage.press(L"P1Up");
    stepTo(3);
    voyage.press(L"P1Right");
    while (voyage.ship().getX() < 2480.0f && step < 3000)
        stepTo(step + 1);
    const int reef = step;
    voyage.release(L"P1Right");
    while (!voyage.ship().isSinking() && step < 4000)
        stepTo(step + 1);
    ASSERT_TRUE(voyage.ship().isSinking());
    // The closing words stay 15 s before Escape: a quick machine reaches them soon after
    // the pictures of the way down, and the words must still be there to be looked at.
    const int back = step + 2047 + 900;

    const std::string recording = home + "/whale.rec";
    auto at = [](int state, int when, const std::string& what) {
        return std::to_string(state) + "\t" + std::to_string(when) + "\t" + what + "\n";
    };
    writeBytes(recording,
               "# Saltmarrow input recording\nseed " + std::to_string(seed) + "\n" +
                   at(1, 30, "keyDown\tAction\tSpace\t0") + at(1, 30, "changeState\tGamePlayState") +
                   at(2, 1, "keyDown\tEscape\tEscape\t0") + at(2, 2, "keyDown\tP1Up\tUp\t0") +
                   at(2, 3, "keyDown\tP1Right\tRight\t0") + at(2, reef, "keyUp\tP1Right\tRight\t0") +
                   at(2, back, "keyDown\tEscape\tEscape\t0") + at(2, back, "changeState\tTitleScreen") +
                   at(3, 30, "keyDown\tEscape\tEscape\t0") + at(3, 30, "quit"));

    ProcessRunner game({"--window", "--debug", "--mute", "-w", "1280", "-h", "720"},
                       {"SALTMARROW_REPLAY=" + recording});
    ASSERT_TRUE(waitFor(120, [] { return logHas("New state created: GamePlayState"); })) << newestDebugLog();
    ASSERT_TRUE(waitFor(300, [] { return logHas("GamePlayState: The ship sinks to the sea floor."); }))
        << newestDebugLog();
    std::string window;
    ASSERT_TRUE(waitFor(30, [&window] { return !(window = gameWindow()).empty(); }));
    // The way down lasts until the closing words show; the shots of it are spaced through it.
    const auto downBelow = [] { return logHas("GamePlayState: The closing words show: the whale."); };

    // The first seconds of the way down, as the game draws them: the surface's underside,
    // no pale seam, water no lighter than the night sea it sank from, never empty.
    {
        Surface first = screenshot(window, home + "/whale-sinking.png");
        ASSERT_TRUE(first);
        auto pixel = [&first](int x, int y) {
            Uint8 r = 0, g = 0, b = 0;
            colourAt(first.get(), x, y, r, g, b);
            return DescentRgb{r, g, b};
        };
        const double nightSea = nightSeaLuminance(pixel, 1280, 720);
        // Each shot waits until the view has sunk far enough to show open water under the
        // surface (a slow machine draws the first seconds later): the waves alone, still
        // filling the frame, have nothing under them to judge yet.
        int checked = 0;
        for (int attempt = 0; attempt < 120 && checked < 4; ++attempt) {
            waitFor(checked == 0 ? 0.5 : 2, downBelow);
            Surface frame = screenshot(window, home + "/whale-way-down-" + std::to_string(checked) + ".png");
            ASSERT_TRUE(frame);
            auto at = [&frame](int x, int y) {
                Uint8 r = 0, g = 0, b = 0;
                colourAt(frame.get(), x, y, r, g, b);
                return DescentRgb{r, g, b};
            };
            // The open water begins under the last row with the waves' foam in it (the
            // surface's underside hangs its crests down), wherever the view has sunk to.
            int waterTop = 0;
            for (int y = 0; y < 720; ++y) {
                int foam = 0;
                for (int x = 0; x < 1280; x += 2) {
                    const DescentRgb c = at(x, y);
                    foam += std::min({c.r, c.g, c.b}) > 200 ? 1 : 0;
                }
                waterTop = foam > 640 / 50 ? y + 6 : waterTop;
            }
            if (checked == 0 && waterTop > 720 - 120)
                continue;
            EXPECT_EQ(descentFrameFaults(at, 1280, 720, waterTop, 720, nightSea), "") << "shot " << checked;
            ++checked;
        }
        EXPECT_EQ(checked, 4) << "the view never sank below the surface";
    }

    // On the way down: creatures in the water, not an empty gradient.
    auto creature = [](int r, int g, int b) {
        const bool shark = b > 120 && r > 90 && g > 100 && std::abs(r - g) < 30;
        const bool turtle = g > 80 && g > r + 15 && g >= b - 10;
        return shark || turtle;
    };
    // A shot every eight seconds from here to the bottom (two or three on a quick machine),
    // however long a loaded machine takes over the way down; the one with the most creatures
    // in it counts.
    double creatures = 0.0;
    int shots = 0;
    for (; shots < 60 && !downBelow(); ++shots) {
        if (waitFor(8, downBelow))
            break; // the ending, not the way down
        Surface frame = screenshot(window, home + "/whale-descent-" + std::to_string(shots) + ".png");
        ASSERT_TRUE(frame);
        creatures = std::max(creatures, shareOf(frame.get(), 0, 0, 1280, 720, creature));
    }
    EXPECT_GT(creatures, 0.002) << "the shark-crabs and the turtle on the way down";

    // However slowly a loaded machine runs the way down, the words come once it is over.
    ASSERT_TRUE(waitFor(300, downBelow)) << newestDebugLog();
    // The words fade in on their card: photographed once the card's frame stands in its own
    // brown, no longer blended with the water behind it.
    Surface ending = screenshotWhen(window, home + "/whale-ending.png", 60, [](SDL_Surface* shot) {
        return borderShows(shot, 210, 48, 860, 190, 4, 84, 56, 33, 2);
    });
    ASSERT_TRUE(ending);
    // The sand along the bottom, dim this deep.
    EXPECT_GT(
        shareOf(ending.get(), 0, 670, 1280, 720,
                [](int r, int g, int b) { return r > 60 && b > 45 && r > b + 5 && std::abs(r - g) < 15; }),
        0.5);
    // The closing words on their card across the upper middle.
    const Legibility words = measureLegibility(
        220, 58, 1060, 228, [&ending](int x, int y) { return luminanceOf(ending.get(), x, y); });
    EXPECT_GE(words.contrast, 4.5) << "ink " << words.ink << ", backdrop " << words.backdrop;
    EXPECT_GT(words.calmShare, 0.85);

    // The words stay 900 steps before the recorded Escape: a minute and more where a loaded
    // machine draws a dozen frames a second.
    EXPECT_EQ(game.wait(300), 0) << newestDebugLog();
    EXPECT_TRUE(logHas("GamePlayState: Voyage ended: hearts 3, ship "));
    EXPECT_TRUE(logHas(" sunk, traveller "));
}

} // namespace
