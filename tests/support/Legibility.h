#pragma once

// How well words read against what lies behind them, measured in a rectangle of a real
// frame: the darkest strokes (the 0.5th percentile of luminance) against the backdrop (the
// median), as WCAG's contrast ratio, and how calm the backdrop is (the share of pixels
// whose luminance lies within 0.12 of the median; the words themselves cover little).
#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

struct Legibility {
    double ink = 0.0;
    double backdrop = 0.0;
    double contrast = 0.0;
    double calmShare = 0.0;
};

// WCAG's relative luminance of an 8-bit sRGB colour.
inline double relativeLuminance(int r, int g, int b) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// `luminanceAt(x, y)` answers the relative luminance of one pixel.
template <typename LuminanceAt>
Legibility measureLegibility(int x0, int y0, int x1, int y1, LuminanceAt luminanceAt) {
    std::vector<double> lum;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            lum.push_back(luminanceAt(x, y));
    Legibility result;
    if (lum.empty())
        return result;
    std::sort(lum.begin(), lum.end());
    result.ink = lum[lum.size() / 200];
    result.backdrop = lum[lum.size() / 2];
    result.contrast = (result.backdrop + 0.05) / (result.ink + 0.05);
    const double backdrop = result.backdrop;
    result.calmShare = double(std::count_if(lum.begin(), lum.end(),
                                            [backdrop](double l) { return std::abs(l - backdrop) < 0.12; })) /
                       double(lum.size());
    return result;
}

} // namespace testsupport
