// ctest-label: display
// ctest-display: own
// The real game, started as a player would start it.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"
#include "support/WindowShots.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testsupport::newestDebugLog;
using testsupport::ProcessRunner;
using testsupport::shareOf;
using testsupport::shell;

namespace {
bool hasDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

// The positions of `messages` in the log, which must all be present and in order.
void expectInOrder(const std::string& log, const std::vector<std::string>& messages) {
    size_t at = 0;
    for (const std::string& message : messages) {
        size_t found = log.find(message + "\n", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << message;
        at = found + message.size();
    }
}

std::string home() {
    return std::getenv("HOME");
}

// RMS of the last second of 16-bit stereo audio written by SDL's disk driver.
double lastSecondRms(const std::string& path) {
    std::string bytes = testsupport::readBytes(path);
    size_t samples = bytes.size() / 2;
    size_t count = std::min<size_t>(samples, 44100 * 2);
    if (count == 0)
        return 0.0;
    const int16_t* data = reinterpret_cast<const int16_t*>(bytes.data()) + (samples - count);
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += (data[i] / 32768.0) * (data[i] / 32768.0);
    return std::sqrt(sum / count);
}

class GameProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each run starts without settings and without an earlier run's log to mistake for its own.
        testsupport::clearGameFiles();
    }
};
} // namespace

TEST_F(GameProcess, HelpPrintsUsageWithoutAWindow) {
    // No display at all: --help must not need one.
    ProcessRunner game({"--help"}, {"DISPLAY="});
    EXPECT_EQ(game.wait(30), 0);
    std::string out = game.output();
    EXPECT_EQ(out.rfind("\nSaltmarrow\n\nUsage:\nSaltmarrow -help -w [val]", 0), 0u) << out;
    EXPECT_NE(out.find("--help | -help:\t\t\t\tDisplay this help.\n"), std::string::npos);
}

TEST_F(GameProcess, WindowedDebugRunLogsStartUpAndQuitsOnSigterm) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display";
    ProcessRunner game({"--window", "--debug", "-w", "640", "-h", "360", "--mute"});
    ASSERT_TRUE(testsupport::waitFor(60, [] {
        return newestDebugLog().find("SDL2.0Application: Event loop started.") != std::string::npos;
    })) << newestDebugLog();
    // A few frames: the title's fade-in, drawn through.
    ASSERT_TRUE(testsupport::waitFor(60, [] {
        return newestDebugLog().find("TitleScreen: Faded in.") != std::string::npos;
    })) << newestDebugLog();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(30), 0);

    std::string log = newestDebugLog();
    // The log switches on while the command line is handled; what came before is kept
    // and written first.
    EXPECT_EQ(log.rfind("\xEF\xBB\xBFSDL2.0Main: App started.\n", 0), 0u);
    expectInOrder(log, {
                           "SDL2.0Main: App started.",
                           "SDL2.0Main: CmdLineParams initialised.",
                           "SDL2.0Application: Initialised AppSettings.",
                           "SDL2.0Application: Handled all command line params.",
                           "SDL2.0Application: Screen width = 640; Screen height = 360",
                           "SDL2.0Application: SDL Initialised",
                           "SDL2.0Application: Window constructed.",
                           "SDL2.0Application: OpenGL context created.",
                           // No renderer named: the shader one, which Mesa can run.
                           "GLESDrawer: Default shader loaded.",
                           "GLESDrawer: Frame buffer initialised.",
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
    EXPECT_EQ(log.find("Falling back to GLImmediateDrawer"), std::string::npos);
    EXPECT_EQ(log.find("GLImmediateDrawer: "), std::string::npos);
    // The first run leaves its settings behind.
    std::string config =
        testsupport::readBytes(std::string(std::getenv("HOME")) + "/.config/Saltmarrow/config.txt");
    EXPECT_EQ(config, "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 1\n-h 360\n-help 0\n-m 1\n-w 640\n-win 1\n");
}

// The title screen, once with the default renderer and once with the fixed-function one
// asked for by name: both must show the same picture.
struct RendererRun {
    const char* name;
    std::vector<std::string> arguments;
    const char* logLine; // proves which renderer drew
};

class TitleScreenRun : public GameProcess, public ::testing::WithParamInterface<RendererRun> {};

TEST_P(TitleScreenRun, TitleScreenShowsOverTheWavesWithMusicAndEscapeQuits) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display";
    const std::string audio = home() + "/title-audio.raw";
    std::vector<std::string> arguments = {"--window", "--debug", "-w", "1280", "-h", "720"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    ProcessRunner game(arguments, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio});
    ASSERT_TRUE(testsupport::waitFor(120, [] {
        return newestDebugLog().find("SDL2_0Application: New state created: TitleScreen") !=
               std::string::npos;
    })) << newestDebugLog();
    // The one fade-in, and a second of the title's music: SDL's disk driver writes the sound
    // as it plays, so a second more of it in the file is a second played.
    const size_t audioAtTitle = testsupport::readBytes(audio).size();
    ASSERT_TRUE(testsupport::waitFor(120, [&] {
        return newestDebugLog().find("TitleScreen: Faded in.") != std::string::npos &&
               testsupport::readBytes(audio).size() >= audioAtTitle + 44100 * 2 * 2;
    })) << newestDebugLog();

    const std::string window = shell("xdotool search --name '^Saltmarrow$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "the game's window was not found";
    const std::string shotPath = home() + "/title.png";
    ASSERT_EQ(std::system(("import -window " + window + " " + shotPath).c_str()), 0);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load(shotPath.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    // The cream title lettering in the upper middle, blue waves across the lower half.
    double titleCream = shareOf(shot.get(), 300, 80, 1000, 240,
                                [](int r, int g, int b) { return r > 200 && g > 170 && b < 200; });
    double wavesBlue =
        shareOf(shot.get(), 0, 420, 1280, 720, [](int r, int, int b) { return b > 120 && b > r + 40; });
    EXPECT_GT(titleCream, 0.10) << "title lettering";
    EXPECT_GT(wavesBlue, 0.5) << "wave bands";

    EXPECT_GT(lastSecondRms(audio), 0.005) << "the music should be playing";

    shell("xdotool windowfocus --sync " + window + " key Escape");
    EXPECT_EQ(game.wait(30), 0);
    EXPECT_NE(newestDebugLog().find("SDL2.0Main: Quitting."), std::string::npos);
    EXPECT_NE(newestDebugLog().find(GetParam().logLine), std::string::npos) << GetParam().logLine;
}

INSTANTIATE_TEST_SUITE_P(Renderers, TitleScreenRun,
                         ::testing::Values(RendererRun{"Default", {}, "GLESDrawer: Default shader loaded."},
                                           RendererRun{"GLImmediateDrawer",
                                                       {"-d", "GLImmediateDrawer"},
                                                       "GLImmediateDrawer: Frame buffer initialised."}),
                         [](const ::testing::TestParamInfo<RendererRun>& info) { return info.param.name; });

TEST_F(GameProcess, WithoutAWorkingAudioDriverTheGameRunsSilently) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display";
    ProcessRunner game({"--window", "--debug", "-w", "640", "-h", "360"}, {"SDL_AUDIODRIVER=nonexistent"});
    ASSERT_TRUE(testsupport::waitFor(120, [] {
        return newestDebugLog().find("SDL2_0Application: New state created: TitleScreen") !=
               std::string::npos;
    })) << newestDebugLog();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(30), 0);
    std::string log = newestDebugLog();
    EXPECT_NE(log.find("SDL2.0Application: Could not initialise SDL audio: "), std::string::npos);
    EXPECT_NE(log.find("SDL2.0Application: Could not start audio device."), std::string::npos);
}
