/*
 * Turns the desktop's display mode into OpenGL attributes, which must be set before the window is
 * made, and later compares the window's drawable with the driver's limit, shrinking the window if
 * needed. Attributes that SDL refuses are logged and the set-up goes on. The driver check and the
 * error text hand back strings and leave the decision to the caller.
 */
#include "SDL2.0Backend/SDL2.0VideoSetUp.h"

#include "drawing/GLLimits.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include <algorithm>

std::wstring sdlErrorText() {
    std::wstring text;
    if (!UTF8File::tryCharToWstring(SDL_GetError(), text))
        text = L"(unreadable error text)";
    return text;
}

void requestGLPixelFormat() {
    // Zeroed first: if the query fails, the format stays 0, which counts as 0 bits per pixel, and
    // the 16-bit branch is taken.
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    auto request = [](SDL_GLattr attribute, int value, const wchar_t* what) {
        if (SDL_GL_SetAttribute(attribute, value) != 0)
            LOG(L"SDL2.0Application: Could not set " << what << L" pixel size to " << value << L".");
    };
    // SDL counts a format with an unused fourth byte, such as RGB888, as 24 bits, so a test for 32
    // would send it to the 16-bit branch.
    if (SDL_BITSPERPIXEL(mode.format) >= 24) {
        LOG(L"SDL2.0Application: Display is 32bit.");
        request(SDL_GL_RED_SIZE, 8, L"red");
        request(SDL_GL_GREEN_SIZE, 8, L"green");
        request(SDL_GL_BLUE_SIZE, 8, L"blue");
        request(SDL_GL_ALPHA_SIZE, 8, L"alpha");
    } else {
        LOG(L"SDL2.0Application: Display is 16bit.");
        request(SDL_GL_RED_SIZE, 5, L"red");
        request(SDL_GL_GREEN_SIZE, 5, L"green");
        request(SDL_GL_BLUE_SIZE, 5, L"blue");
    }
    if (SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16) != 0)
        LOG(L"SDL2.0Application: Could not set depth size to 16.");
    if (SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) != 0)
        LOG(L"SDL2.0Application: Could not set double buffering.");
}

std::wstring unseenVideoDriverReason() {
    // The game would run unseen at full speed and never end, so the drivers that draw into
    // memory are only for a player (or a test) who asks for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    // A non-empty SDL_VIDEODRIVER accepts whichever driver is current. Without it, just the two
    // memory drivers are refused; a null driver becomes "" and passes.
    if ((chosen && *chosen) || (name != "offscreen" && name != "dummy"))
        return L"";
    std::wstring wideName;
    UTF8File::tryCharToWstring(name, wideName);
    return L"A graphical display (X11 or Wayland) is needed; SDL found none and offered its \"" + wideName +
           L"\" video driver.";
}

void fitWindowToDriver(SDL_Window* window, int& width, int& height) {
    const GLDrawableLimit limit = glDrawableLimit();
    int drawableWidth = width, drawableHeight = height;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // If either side comes back as zero, the window's size in points stands in for its pixels, as
    // on a screen with one pixel per point.
    if (w > 0 && h > 0) {
        drawableWidth = w;
        drawableHeight = h;
    }
    // The drawable may have more pixels than the window has points (a high-density screen).
    const WindowSize fit = windowWithinLimit({width, height}, {drawableWidth, drawableHeight}, limit);
    if (fit.width == width && fit.height == height)
        return;
    const int fitWidth = fit.width, fitHeight = fit.height;
    LOG(L"SDL2.0Application: The window's "
        << drawableWidth << L"x" << drawableHeight << L" pixels are more than the OpenGL driver draws ("
        << limit.width << L"x" << limit.height << L"); the window is made " << fitWidth << L"x" << fitHeight
        << L".");
    SDL_SetWindowSize(window, fitWidth, fitHeight);
    width = fitWidth;
    height = fitHeight;
}
