// ctest-label: display
// The real game, started as a player would start it.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

using testsupport::newestDebugLog;
using testsupport::ProcessRunner;

namespace {
bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The positions of `messages` in the log, which must all be present and in order.
void expectInOrder(const std::string& log, const std::vector<std::string>& messages) {
    // Each search starts where the last match ended, so a message that turns up only earlier in
    // the log counts as missing. A failed ASSERT leaves this helper alone; the calling test
    // carries on.
    size_t at = 0;
    for (const std::string& message : messages) {
        // The added newline ties the match to the end of a line: "Screen height = 360" does not
        // match a line ending in 3600. The start is left free, so a line may carry a prefix.
        size_t found = log.find(message + "\n", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << message;
        // Stops on the newline rather than after it: a 20-character message found at 100 puts the
        // next search at 120.
        at = found + message.size();
    }
}

class GameProcess : public ::testing::Test {
protected:
    // Clears saved settings before each test, which the exact config check in the windowed run
    // relies on. The whole .config directory goes, so HOME has to be set and point to a throwaway
    // directory.
    void SetUp() override { testsupport::removeAll(std::string(std::getenv("HOME")) + "/.config"); }
};
} // namespace

TEST_F(GameProcess, HelpPrintsUsageWithoutAWindow) {
    // No display at all: --help must not need one.
    ProcessRunner game({"--help"}, {"DISPLAY="});
    EXPECT_EQ(game.wait(30), 0);
    std::string out = game.output();
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(out.rfind("\nSaltmarrow\n\nUsage:\nSaltmarrow.exe -help -w [val]", 0), 0u) << out;
    EXPECT_NE(out.find("--help | -help:\t\t\t\tDisplay this help.\n"), std::string::npos);
}

TEST_F(GameProcess, WindowedDebugRunLogsStartUpAndQuitsOnSigterm) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display";
    ProcessRunner game({"--window", "--debug", "-w", "640", "-h", "360", "--mute"});
    ASSERT_TRUE(testsupport::waitFor(60, [] {
        return newestDebugLog().find("SDL2.0Application: Event loop started.") != std::string::npos;
    })) << newestDebugLog();
    testsupport::waitFor(1, [] { return false; }); // let it run a few frames
    game.signal(SIGTERM);
    // Exit code 0 shows that the signal led to an orderly quit, since SIGTERM's default action
    // would kill the process. The log is read only after this wait, so that the closing messages
    // are in it.
    EXPECT_EQ(game.wait(30), 0);

    std::string log = newestDebugLog();
    // The log switches on while the command line is handled: nothing from before reaches it.
    EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u);
    for (const char* early : {"SDL2.0Main: App started.", "SDL2.0Main: CmdLineParams initialised.",
                              "SDL2.0Application: Initialised AppSettings."})
        EXPECT_EQ(log.find(early), std::string::npos) << early;
    expectInOrder(log, {
                           "SDL2.0Application: Handled all command line params.",
                           "SDL2.0Application: Screen width = 640; Screen height = 360",
                           "SDL2.0Application: SDL Initialised",
                           "SDL2.0Application: Window constructed.",
                           "SDL2.0Application: OpenGL context created.",
                           "SDL2.0Application: Drawer initialised.",
                           "SDL2.0Application: Initialised 0 joysticks.",
                           "SDL2.0Application: Using SDL2.0AudioDevice for sound",
                           "SDL2.0Application: Sounder initialised.",
                           "SDL2.0Application: Audio device started.",
                           "SDL2.0Application: SDL_image initialised.",
                           "SDL2.0Application: Initialisation complete.",
                           "SDL2.0Main: Application initialised.",
                           "SDL2.0Application: Event loop started.",
                           "SDL2.0Application: Event loop finished.",
                           "SDL2.0Main: Quitting.",
                       });
    // The first run leaves its settings behind.
    std::string config = testsupport::readBytes(std::string(std::getenv("HOME")) + "/.config/Saltmarrow/config.txt");
    // The options given above come back as values (--mute as -m 1, --window as -win 1) beside ones
    // never passed, such as -a and -d. Lines are sorted by name, not in command line order.
    EXPECT_EQ(config, "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 1\n-h 360\n-help 0\n-m 1\n-w 640\n-win 1\n");
}
