// ctest-label: sanitizer
// Where F12's picture goes when the folder or the disk will not take it: no cut file, no
// link followed, and the home folder when the pictures folder cannot be written.
#include "SDL2.0Backend/SDL2.0Screenshot.h"

#include "SDL2.0Backend/SDL2.0Thread.h"
#include "helper/Thread.h"

#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

ScreenPixels noise(int width, int height) {
    ScreenPixels pixels;
    pixels.width = width;
    pixels.height = height;
    uint32_t state = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        state = state * 1664525u + 1013904223u;
        pixels.rgb.push_back(static_cast<unsigned char>(state >> 24));
    }
    return pixels;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(Screenshot, NeverFollowsALinkAndFallsBackToTheNextFolder) {
    testsupport::TempDir dir("screenshotFolders");
    const std::time_t when = 1700000000;
    const std::string name = screenshotFileName(when);
    fs::create_symlink(dir.file("elsewhere.png"), dir.file(name + ".png"));
    ScreenshotResult result =
        writeScreenshot(noise(16, 8), {dir.path() + "/no such folder", dir.path()}, when);
    EXPECT_EQ(result.path, dir.file(name + "-2.png")) << result.error;
    EXPECT_FALSE(fs::exists(dir.file("elsewhere.png")));
    const std::string png = testsupport::readBytes(result.path);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// A full disk (here: a limit on file sizes below the picture's) is reported, and neither
// a cut picture nor a temporary file is left.
TEST(Screenshot, AFullDiskLeavesNoFileAndSaysSo) {
    testsupport::TempDir dir("screenshotFull");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ScreenshotResult result = writeScreenshot(noise(64, 32), {dir.path()}, std::time(nullptr));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(result.path, "");
    EXPECT_NE(result.error, "");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{});
}

// Written on a thread of its own when one is available, on the caller's otherwise.
TEST(Screenshot, TheWriterReportsWhenDone) {
    testsupport::TempDir dir("screenshotWriter");
    ScreenshotWriter writer(noise(16, 8), {dir.path()}, std::time(nullptr));
    writer.begin();
    ASSERT_TRUE(testsupport::waitFor(10, [&] { return writer.isDone(); }));
    EXPECT_EQ(entries(dir.path()).size(), 1u) << writer.getResult().error;
}

// A writer let go while its thread still writes (the game quitting just after F12) joins the
// thread before the members it uses go, which only the sanitizers can see; the picture is
// still written whole.
TEST(ScreenshotUnderSanitizers, AWriterLetGoWhileWritingJoinsItsThreadFirst) {
    static SDL2_0Thread::SDL2_0Creator creator;
    Thread::setCreator(&creator);
    testsupport::TempDir dir("screenshotWriterLetGo");
    {
        ScreenshotWriter writer(noise(640, 360), {dir.path()}, std::time(nullptr));
        writer.begin();
    }
    EXPECT_EQ(entries(dir.path()).size(), 1u);
}
