// ctest-label: display
// ctest-lock: game-window
// A seeded voyage in the real game: land on the first island, write its page, and find it
// in the journal.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"
#include "support/VoyageFixture.h"
#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testsupport;

namespace {

const uint32_t seed = 2026;

bool logHas(const std::string& text) {
    return newestDebugLog().find(text) != std::string::npos;
}

TEST(VoyageEndToEnd, LandWriteThePageAndReadItInTheJournal) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    const std::string home = std::getenv("HOME");
    removeAll(home + "/.config");
    for (const auto& entry : std::filesystem::directory_iterator(home))
        if (entry.path().filename().string().rfind("VexleyDebugFile-", 0) == 0)
            removeAll(entry.path().string());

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
    waitFor(1, [] { return false; }); // a frame or two of the open journal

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

} // namespace
