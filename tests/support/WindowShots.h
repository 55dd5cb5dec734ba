#pragma once

#include "support/Legibility.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Runs a shell command and returns its first line of output.
std::string shell(const std::string& command);

// The game's window id (from xdotool), or "" when it has none yet.
std::string gameWindow();

// Sends keys to the game's window through xdotool, e.g. "key Escape" or "keydown Right".
void sendKeys(const std::string& window, const std::string& xdotoolArguments);

// A screenshot of the window, written to `path` and loaded; empty on failure.
Surface screenshot(const std::string& window, const std::string& path);

// Photographs the window again and again, for up to `seconds`, until `ready` holds for the
// shot: for a picture that comes about gradually (a fade), whose end only the picture tells.
// Answers the first shot that was ready, else the last one taken (empty if none could be).
Surface screenshotWhen(const std::string& window, const std::string& path, double seconds,
                       const std::function<bool(SDL_Surface*)>& ready);

// The colour of one pixel of a screenshot.
inline void colourAt(SDL_Surface* shot, int x, int y, Uint8& r, Uint8& g, Uint8& b) {
    Uint32 pixel = 0;
    const Uint8* p =
        static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel;
    std::memcpy(&pixel, p, shot->format->BytesPerPixel);
    SDL_GetRGB(pixel, shot->format, &r, &g, &b);
}

// The relative luminance (0 to 1) of one pixel of a screenshot.
inline double luminanceOf(SDL_Surface* shot, int x, int y) {
    Uint8 r, g, b;
    colourAt(shot, x, y, r, g, b);
    return relativeLuminance(r, g, b);
}

// Share of the pixels in a rectangle for which `test(r, g, b)` holds.
template <typename Test> double shareOf(SDL_Surface* shot, int x0, int y0, int x1, int y1, Test test) {
    int hits = 0;
    int total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Uint8 r, g, b;
            colourAt(shot, x, y, r, g, b);
            hits += test(r, g, b);
            ++total;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

// Whether the border, `width` pixels wide, of the rectangle at (x, y) of size w x h shows the
// colour (r, g, b) all round, each channel within `tolerance`: a frame drawn fully opaque, not
// yet blended with what lies behind it.
inline bool borderShows(SDL_Surface* shot, int x, int y, int w, int h, int width, int r, int g, int b,
                        int tolerance) {
    auto near = [&](int pr, int pg, int pb) {
        return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
               std::abs(pb - b) <= tolerance;
    };
    return shareOf(shot, x, y, x + w, y + width, near) == 1.0 &&
           shareOf(shot, x, y + h - width, x + w, y + h, near) == 1.0 &&
           shareOf(shot, x, y, x + width, y + h, near) == 1.0 &&
           shareOf(shot, x + w - width, y, x + w, y + h, near) == 1.0;
}

} // namespace testsupport
