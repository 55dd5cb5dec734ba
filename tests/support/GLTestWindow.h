#pragma once

#include "drawing/GLDrawerBase.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A real SDL window with an OpenGL (compatibility) context, hidden so it works the same on
// a desktop and under Xvfb with Mesa's software renderer. isOpen() is false, with a reason
// in error(), when there is no display or no GL; tests then skip.
class GLTestWindow {
  public:
    GLTestWindow(int width, int height);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool isOpen() const { return context != nullptr; }
    const std::string& error() const { return failure; }
    SDL_Window* sdlWindow() const { return window; }
    void swap() { SDL_GL_SwapWindow(window); }

  private:
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// An RGBA picture of premultiplied pixels, every pixel the same.
ImageData solidImage(int width, int height, Rgb colour, int alpha = 255);

// The two OpenGL renderers, for suites that run the same checks against both.
enum class DrawerKind { Immediate, Shader };
const char* drawerKindName(DrawerKind kind);
// Every renderer, for INSTANTIATE_TEST_SUITE_P; and a name generator for its instances.
inline auto allDrawerKinds() {
    return ::testing::Values(DrawerKind::Immediate, DrawerKind::Shader);
}
std::string drawerKindParamName(const ::testing::TestParamInfo<DrawerKind>& info);

// Base for tests that draw real pixels: opens a window, makes and initialises a drawer
// (the fixed-function one unless `kind` says otherwise), and reads the picture back with
// readScreenPixels. Use as
//   if (!openDrawer(64, 64)) GTEST_SKIP() << skipReason;
// The drawer is destroyed before its window (and so before the context). A shader drawer
// on a context that cannot run it skips the test.
class GLDrawerTest : public ::testing::Test {
  protected:
    // The log prefix of the drawer under test, "GLImmediateDrawer: " or "GLESDrawer: ".
    std::string logPrefix() const;

    // Drawing area defaults to the window size; aspectMode is an AspectMode value.
    bool openDrawer(int windowWidth, int windowHeight, int areaWidth = -1, int areaHeight = -1,
                    int aspectMode = AspectMode::KeepRatio);
    void TearDown() override;

    // Reads the window back (after glFinish) into `pixels`.
    void readBack();
    // The pixel at window column x, row y counted from the top, of the last readBack.
    Rgb pixelAt(int x, int y) const;
    // Success when every channel of the pixel is within `tolerance` of `expected`.
    ::testing::AssertionResult pixelNear(int x, int y, Rgb expected, int tolerance) const;

    std::unique_ptr<GLTestWindow> window;
    DrawerKind kind = DrawerKind::Immediate;
    std::shared_ptr<GLDrawerBase> drawer;
    std::vector<unsigned char> pixels;
    std::string skipReason;
    int windowWidth = 0;
    int windowHeight = 0;
    int glErrorsBefore = 0;
};

// Log text written since construction; switches the debug log on.
class LogWatch {
  public:
    LogWatch();
    std::string text() const;
    bool contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }

  private:
    size_t start = 0;
};

} // namespace testsupport
