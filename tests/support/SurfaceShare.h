#pragma once

#include <SDL.h>

#include <cstring>

namespace testsupport {

// Share of the pixels in the rectangle x0..x1, y0..y1 of a picture for which
// `test(r, g, b)` holds.
template <typename Test> double shareOf(SDL_Surface* shot, int x0, int y0, int x1, int y1, Test test) {
    int hits = 0;
    int total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Uint8 r, g, b;
            Uint32 pixel = 0;
            const Uint8* p =
                static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel;
            std::memcpy(&pixel, p, shot->format->BytesPerPixel);
            SDL_GetRGB(pixel, shot->format, &r, &g, &b);
            hits += test(r, g, b);
            ++total;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

} // namespace testsupport
