// ctest-label: display
// The real game on a desktop of its own (an X server with a window manager, since full
// screen is the window manager's business): Alt+Enter to full screen and back, F12
// screenshots into the pictures folder, and no more frames than the display shows when
// vertical sync is not to be had.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"
#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>
#include <unistd.h>

using testsupport::newestDebugLog;
using testsupport::occurrences;
using testsupport::ProcessRunner;
using testsupport::shareOf;

namespace {

std::string home() {
    return std::getenv("HOME");
}

bool black(int r, int g, int b) {
    return r < 8 && g < 8 && b < 8;
}
bool seaBlue(int r, int, int b) {
    return b > 90 && b > r + 30;
}

using testsupport::Surface;

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/evilwm", X_OK) != 0 ||
            access("/usr/bin/xdotool", X_OK) != 0)
            GTEST_SKIP() << "needs Xvfb, evilwm and xdotool (tools/install-deps.sh)";
        testsupport::clearGameFiles();
        testsupport::removeAll(home() + "/Pictures");

        // -displayfd: the server picks a free display and says which.
        xserver = std::make_unique<ProcessRunner>(
            ProcessRunner::Program(), "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"});
        ASSERT_TRUE(testsupport::waitFor(30, [this] {
            return xserver->output().find('\n') != std::string::npos;
        })) << "the X server did not start";
        display = ":" + xserver->output().substr(0, xserver->output().find('\n'));
        // The window manager has taken the desktop once it has put up its mark on the root
        // window (_NET_SUPPORTING_WM_CHECK): from then on it manages every window made. Now
        // and then, on a loaded machine, one never gets that far; another takes its place.
        const std::string mark = "DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>&1";
        auto marked = [&] { return testsupport::shell(mark).find("window id") != std::string::npos; };
        std::string failures;
        for (int attempt = 0; attempt < 3 && !marked(); ++attempt) {
            if (windowManager)
                failures += "running " + std::to_string(windowManager->running()) + ", said \"" +
                            windowManager->errorOutput() + "\"; ";
            windowManager.reset();
            windowManager = std::make_unique<ProcessRunner>(ProcessRunner::Program(), "/usr/bin/evilwm",
                                                            std::vector<std::string>{"-fn", "fixed"},
                                                            std::vector<std::string>{"DISPLAY=" + display});
            testsupport::waitFor(30, marked);
        }
        ASSERT_TRUE(marked()) << "the window manager did not start: " << testsupport::shell(mark) << "\n"
                              << failures << windowManager->errorOutput();
    }

    void TearDown() override {
        if (game && game->running()) {
            game->signal(SIGTERM);
            game->wait(30);
        }
        game.reset();
        windowManager.reset();
        if (xserver) {
            xserver->signal(SIGTERM);
            xserver->wait(10);
        }
    }

    void startGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> environment = env;
        environment.push_back("DISPLAY=" + display);
        environment.push_back("LIBGL_ALWAYS_SOFTWARE=1");
        game = std::make_unique<ProcessRunner>(args, environment);
    }

    bool waitForLog(const std::string& text, size_t count = 1, double seconds = 120) {
        return testsupport::waitFor(seconds, [&] { return occurrences(newestDebugLog(), text) >= count; });
    }

    // xdotool on this desktop, aimed at the game's window.
    int keys(const std::string& keyNames) {
        const std::string command = "DISPLAY=" + display +
                                    " xdotool search --sync --name '^Saltmarrow$' windowfocus --sync key " +
                                    keyNames + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    // Presses F12 and answers the screenshot the game wrote.
    Surface screenshot(std::string& path) {
        const size_t before = occurrences(newestDebugLog(), "SDL2.0Application: Screenshot saved to ");
        EXPECT_EQ(keys("F12"), 0);
        Surface none(nullptr, SDL_FreeSurface);
        if (!waitForLog("SDL2.0Application: Screenshot saved to ", before + 1, 60))
            return none;
        const std::string log = newestDebugLog();
        const std::string marker = "SDL2.0Application: Screenshot saved to ";
        const size_t at = log.rfind(marker) + marker.size();
        path = log.substr(at, log.find('\n', at) - at);
        return Surface(IMG_Load(path.c_str()), SDL_FreeSurface);
    }

    std::unique_ptr<ProcessRunner> xserver;
    std::unique_ptr<ProcessRunner> windowManager;
    std::unique_ptr<ProcessRunner> game;
    std::string display;
};

} // namespace

TEST_F(Desktop, AltEnterGoesFullScreenLetterboxedAndBackAndF12SavesTheFrame) {
    std::filesystem::create_directories(home() + "/.config");
    std::filesystem::create_directories(home() + "/Pictures");
    testsupport::writeBytes(home() + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");

    startGame({"--window", "--debug", "-w", "1280", "-h", "720", "--mute"});
    ASSERT_TRUE(waitForLog("SDL2_0Application: New state created: TitleScreen")) << newestDebugLog();
    ASSERT_TRUE(waitForLog("TitleScreen: Faded in.")) << newestDebugLog();

    // Full screen on a 1920 x 1200 desktop: the 16:9 picture with bars above and below.
    ASSERT_EQ(keys("alt+Return"), 0);
    ASSERT_TRUE(waitForLog("GLESDrawer: Window resized to 1920x1200; viewport 0x60 : 1920x1080", 1, 60))
        << newestDebugLog();
    std::string path;
    Surface full = screenshot(path);
    ASSERT_TRUE(full) << IMG_GetError();
    EXPECT_EQ(path.rfind(home() + "/Pictures/Saltmarrow-", 0), 0u) << path;
    ASSERT_EQ(full->w, 1920);
    ASSERT_EQ(full->h, 1200);
    EXPECT_GT(shareOf(full.get(), 0, 0, 1920, 58, black), 0.99) << "bar above";
    EXPECT_GT(shareOf(full.get(), 0, 1142, 1920, 1200, black), 0.99) << "bar below";
    // The waves fill the lower part of the picture, scaled by 1.5 to the full width.
    EXPECT_GT(shareOf(full.get(), 0, 60 + 630, 1920, 1130, seaBlue), 0.5) << "waves across the width";
    EXPECT_GT(shareOf(full.get(), 0, 1100, 1920, 1138, seaBlue), 0.3) << "waves down to the bar";

    // And back to the window it was, the picture filling it again.
    ASSERT_EQ(keys("alt+Return"), 0);
    ASSERT_TRUE(waitForLog("GLESDrawer: Window resized to 1280x720; viewport 0x0 : 1280x720", 1, 60))
        << newestDebugLog();
    Surface windowed = screenshot(path);
    ASSERT_TRUE(windowed) << IMG_GetError();
    ASSERT_EQ(windowed->w, 1280);
    ASSERT_EQ(windowed->h, 720);
    EXPECT_GT(shareOf(windowed.get(), 0, 690, 1280, 720, seaBlue), 0.3) << "no bar below in the window";

    // F11 does the same as Alt+Enter; neither started a voyage.
    ASSERT_EQ(keys("F11"), 0);
    ASSERT_TRUE(waitForLog("SDL2.0Application: Switched to full screen.", 2, 60));
    EXPECT_EQ(newestDebugLog().find("New state created: GamePlayState"), std::string::npos);

    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(30), 0);
}

TEST_F(Desktop, WithoutVerticalSyncTheTitleScreenDrawsNoFasterThanTheDisplay) {
    startGame({"--window", "--debug", "-w", "640", "-h", "360", "--mute"});
    ASSERT_TRUE(waitForLog("SDL2_0Application: New state created: TitleScreen")) << newestDebugLog();
    const std::string start = newestDebugLog();
    if (start.find("SDL2.0Application: Could not set vertical sync.") == std::string::npos)
        GTEST_SKIP() << "this display has vertical sync, which paces the game itself";
    std::smatch cap;
    ASSERT_TRUE(std::regex_search(start, cap, std::regex("drawing at most ([0-9.]+) frames per second")));
    const double refreshRate = std::stod(cap[1]);

    // The span the frames are counted over: a measurement, with nothing to wait for.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(30), 0);

    std::smatch drew;
    const std::string log = newestDebugLog();
    ASSERT_TRUE(
        std::regex_search(log, drew, std::regex("TitleScreen drew ([0-9]+) frames in ([0-9.]+) seconds")))
        << log;
    const double rate = std::stod(drew[1]) / std::stod(drew[2]);
    RecordProperty("frames_per_second", std::to_string(rate));
    std::printf("title screen: %.1f frames per second, display %.0f Hz\n", rate, refreshRate);
    EXPECT_LE(rate, refreshRate * 1.05);
    EXPECT_GT(std::stod(drew[1]), 0.0);
}

TEST_F(Desktop, AHiddenWindowDrawsNothingUntilItIsShownAgain) {
    startGame({"--window", "--debug", "-w", "640", "-h", "360", "--mute"});
    ASSERT_TRUE(waitForLog("SDL2_0Application: New state created: TitleScreen")) << newestDebugLog();
    const std::string find = "DISPLAY=" + display + " xdotool search --sync --name '^Saltmarrow$' ";
    ASSERT_EQ(std::system((find + "windowunmap --sync >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(waitForLog("SDL2.0Application: Window hidden; drawing stops until it is shown.", 1, 30));
    // Hidden for two seconds, in which no frame may be drawn: a span, with nothing to wait for.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(std::system((find + "windowmap --sync >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(waitForLog("SDL2.0Application: Window shown; drawing again.", 1, 30));

    // The count logged when the window came back covers the hidden time: no frames at all.
    const std::string log = newestDebugLog();
    const size_t shown = log.find("SDL2.0Application: Window shown; drawing again.");
    const size_t count = log.rfind("SDL2.0Application: TitleScreen drew ", shown);
    ASSERT_NE(count, std::string::npos) << log;
    std::smatch hidden;
    const std::string line = log.substr(count, log.find('\n', count) - count);
    ASSERT_TRUE(std::regex_search(line, hidden, std::regex("drew ([0-9]+) frames in ([0-9.]+) seconds")))
        << line;
    EXPECT_EQ(std::stoi(hidden[1]), 0) << line;
    EXPECT_GE(std::stod(hidden[2]), 1.9) << line;

    // And it draws again once shown: F12 takes its picture from a frame drawn, so a
    // screenshot saved is a frame drawn.
    std::string path;
    ASSERT_TRUE(screenshot(path)) << newestDebugLog();
    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(30), 0);
    std::smatch after;
    const std::string end = newestDebugLog().substr(shown);
    ASSERT_TRUE(std::regex_search(end, after, std::regex("TitleScreen drew ([0-9]+) frames"))) << end;
    EXPECT_GT(std::stoi(after[1]), 0);
}
