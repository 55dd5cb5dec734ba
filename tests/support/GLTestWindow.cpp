/*
 * Opens a hidden OpenGL window, puts one of the two renderers on it and lets a test check the
 * pixels it drew. A test calls openDrawer, draws, calls readBack to fill the pixel buffer, then
 * asks pixelAt or pixelNear about it. Failing to open is reported rather than thrown: the window
 * keeps a reason, openDrawer hands it on as the skip reason and returns false. Solid test pictures
 * and a watch on newly written log text complete the helpers.
 */
#include "support/GLTestWindow.h"

#include "platform/Platform.h"

#include "drawing/GLESDrawer.h"
#include "drawing/GLImmediateDrawer.h"
#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <cstring>

namespace testsupport {

// Each failed step stores its reason and returns with the context still null, which is what isOpen
// tests. The destructor then undoes just the steps that were reached.
GLTestWindow::GLTestWindow(int width, int height) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        failure = "no display (run the display tests under xvfb-run)";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("SDL video could not start: ") + SDL_GetError();
        return;
    }
    // Set before the window is tried, so that the destructor still shuts the video subsystem down
    // when the window or context fails.
    videoStarted = true;
    // SDL reads these attributes when it creates the window, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("Saltmarrow test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        failure = std::string("no OpenGL window: ") + SDL_GetError();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        failure = std::string("no OpenGL context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    platform::keepLoadedLibrariesResident();
}

// Releases in reverse order of creation, since the context belongs to the window and both need the
// video subsystem.
GLTestWindow::~GLTestWindow() {
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* drawerKindName(DrawerKind kind) {
    return kind == DrawerKind::Shader ? "GLESDrawer" : "GLImmediateDrawer";
}

std::string drawerKindParamName(const ::testing::TestParamInfo<DrawerKind>& info) {
    return drawerKindName(info.param);
}

std::string GLDrawerTest::logPrefix() const {
    return std::string(drawerKindName(kind)) + ": ";
}

bool GLDrawerTest::openDrawer(int width, int height, int areaWidth, int areaHeight, int aspectMode) {
    window = std::make_unique<GLTestWindow>(width, height);
    if (!window->isOpen()) {
        skipReason = window->error();
        return false;
    }
    windowWidth = width;
    windowHeight = height;
    DrawingArea area;
    // Zero or a negative size means the window's own, separately per side: openDrawer(64, 64, 32)
    // gives an area of 32 by 64.
    area.width = areaWidth > 0 ? areaWidth : width;
    area.height = areaHeight > 0 ? areaHeight : height;
    area.aspectMode = aspectMode;
    if (kind == DrawerKind::Shader) {
        if (!GLESDrawer::isSupported()) {
            skipReason = "this OpenGL cannot run the shader renderer";
            return false;
        }
        drawer = std::make_shared<GLESDrawer>();
    } else {
        drawer = std::make_shared<GLImmediateDrawer>();
    }
    // The error count is a running total, so TearDown compares against this value. Taking it
    // before init makes errors during init count too.
    glErrorsBefore = glcheck::errorCount;
    drawer->init(width, height, area);
    return true;
}

void GLDrawerTest::TearDown() {
    // Debug builds count every GL error the drawer's checked calls ran into.
    if (drawer) {
        // A test skipped before a drawer was made has no starting count to compare with.
        EXPECT_EQ(glcheck::errorCount, glErrorsBefore) << "GL errors were logged";
    }
    drawer.reset();
    window.reset();
}

void GLDrawerTest::readBack() {
    drawer->readScreenPixels(pixels);
}

Rgb GLDrawerTest::pixelAt(int x, int y) const {
    // readScreenPixels answers the bottom row first.
    const size_t row = static_cast<size_t>(windowHeight - 1 - y);
    // Rows are packed without padding, three bytes a pixel: in a 64 by 64 window, pixel (2, 0)
    // starts at (63 * 64 + 2) * 3 = 12102.
    const unsigned char* p =
        pixels.data() + (row * static_cast<size_t>(windowWidth) + static_cast<size_t>(x)) * 3u;
    return Rgb{p[0], p[1], p[2]};
}

::testing::AssertionResult GLDrawerTest::pixelNear(int x, int y, Rgb expected, int tolerance) const {
    // The size test also catches a forgotten readBack, when the buffer is still empty.
    if (x < 0 || y < 0 || x >= windowWidth || y >= windowHeight ||
        pixels.size() != static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight) * 3u)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") not read back";
    const Rgb actual = pixelAt(x, y);
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << actual.r << ", "
                                         << actual.g << ", " << actual.b << "), expected (" << expected.r
                                         << ", " << expected.g << ", " << expected.b << ") +-" << tolerance;
}

ImageData solidImage(int width, int height, Rgb colour, int alpha) {
    std::unique_ptr<unsigned char[]> data(new unsigned char[static_cast<size_t>(width) * height * 4]);
    const unsigned char a = static_cast<unsigned char>(alpha);
    for (int i = 0; i < width * height; ++i) {
        data[i * 4 + 0] = premultiplyChannel(static_cast<unsigned char>(colour.r), a);
        data[i * 4 + 1] = premultiplyChannel(static_cast<unsigned char>(colour.g), a);
        data[i * 4 + 2] = premultiplyChannel(static_cast<unsigned char>(colour.b), a);
        data[i * 4 + 3] = a;
    }
    return ImageData(std::move(data), width, height);
}

LogWatch::LogWatch() {
    DebugFile::instance().setActive(true);
    // Measured after the log is switched on, so text already there by now is left out of text().
    start = newestDebugLog().size();
}

std::string LogWatch::text() const {
    const std::string all = newestDebugLog();
    // The guard matters when the newest log is shorter than the starting length, because substr
    // throws for a start past the end.
    return all.size() > start ? all.substr(start) : std::string();
}

} // namespace testsupport
