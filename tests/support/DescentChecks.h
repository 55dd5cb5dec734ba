#pragma once

// What every frame of the whale's descent must look like, measured in a real frame: one
// scene from the surface to the floor. No near-white row runs across the screen (the old
// seam at the waterline), no flat stretch of empty water covers a third of the screen, and
// the water is nowhere lighter than the night sea the ship sank from.
#include "support/Legibility.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct DescentRgb {
    int r, g, b;
};

// `pixel(x, y)` answers a pixel of a width x height frame, rows from the top.
using DescentPixel = std::function<DescentRgb(int x, int y)>;

// The night sea's luminance in a frame at sea: the median of the sea's blue pixels in the
// rows of the nearer lanes.
inline double nightSeaLuminance(const DescentPixel& pixel, int width, int height) {
    std::vector<double> sea;
    for (int y = height * 2 / 3; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const DescentRgb c = pixel(x, y);
            if (c.b > c.r + 40 && c.b > 80)
                sea.push_back(relativeLuminance(c.r, c.g, c.b));
        }
    if (sea.empty())
        return 0.0;
    std::nth_element(sea.begin(), sea.begin() + long(sea.size() / 2), sea.end());
    return sea[sea.size() / 2];
}

// Empty when the frame passes; otherwise what is wrong with it. The open water lies from
// row waterTop (under the surface; 0 once the surface has gone up out of sight) to row
// waterBottom (the sand's top, or beyond the frame).
inline std::string descentFrameFaults(const DescentPixel& pixel, int width, int height, int waterTop,
                                      int waterBottom, double nightSea) {
    std::string faults;
    // A near-white row across the screen.
    for (int y = 0; y < height; ++y) {
        int pale = 0;
        for (int x = 0; x < width; ++x) {
            const DescentRgb c = pixel(x, y);
            pale += std::min({c.r, c.g, c.b}) > 200 ? 1 : 0;
        }
        if (pale > width * 9 / 10) {
            faults += "a near-white row at y " + std::to_string(y) + "; ";
            break;
        }
    }
    // Flat stretches: the screen in 6 x 6 tiles, a tile flat when no channel varies by more
    // than 6 in it (a plain gradient does not).
    const int tiles = 6;
    int flat = 0;
    for (int ty = 0; ty < tiles; ++ty)
        for (int tx = 0; tx < tiles; ++tx) {
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int y = ty * height / tiles; y < (ty + 1) * height / tiles; ++y)
                for (int x = tx * width / tiles; x < (tx + 1) * width / tiles; ++x) {
                    const DescentRgb c = pixel(x, y);
                    const int v[3] = {c.r, c.g, c.b};
                    for (int i = 0; i < 3; ++i) {
                        lo[i] = std::min(lo[i], v[i]);
                        hi[i] = std::max(hi[i], v[i]);
                    }
                }
            flat += (hi[0] - lo[0] <= 6 && hi[1] - lo[1] <= 6 && hi[2] - lo[2] <= 6) ? 1 : 0;
        }
    if (flat * 3 > tiles * tiles)
        faults += std::to_string(flat) + " of 36 tiles flat; ";
    // The water, row by row on average, no lighter than the night sea.
    for (int y = std::max(0, waterTop); y < std::min(height, waterBottom); ++y) {
        double sum = 0.0;
        for (int x = 0; x < width; x += 2) {
            const DescentRgb c = pixel(x, y);
            sum += relativeLuminance(c.r, c.g, c.b);
        }
        const double mean = sum / (width / 2);
        if (mean > nightSea) {
            faults += "water at y " + std::to_string(y) + " lighter (" + std::to_string(mean) +
                      ") than the night sea (" + std::to_string(nightSea) + "); ";
            break;
        }
    }
    return faults;
}

} // namespace testsupport
