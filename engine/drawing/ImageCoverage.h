#pragma once

#include "drawing/ImageData.h"
#include "drawing/Drawer.h"

#include <vector>

// One band of a picture's rows, [top, bottom), as fractions of its height, and its spans: a
// pixel whose centre falls in the band shows nothing outside the spans, and reads only
// opaque texels in an opaque one. Spans run left to right, as fractions of the width.
struct CoverageSpan {
    float left;
    float right;
    bool opaque;
};
struct CoverageBand {
    float top = 0.0f;
    float bottom = 0.0f;
    std::vector<CoverageSpan> spans;
};

// Where a picture has anything to show, as fractions of its own width and height, measured
// once at load: a renderer may leave out the pixels outside it (they would blend nothing in)
// and skip blending where it is opaque. Each bound keeps a texel of margin, so linear
// filtering at the edges reads nothing else.
struct ImageCoverage {
    float left = 0.0f; // anything non-transparent lies in [left, right] x [top, bottom]
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    float opaqueTop = 1.0f; // rows in [opaqueTop, opaqueBottom] are opaque all across
    float opaqueBottom = 0.0f;
    // The largest opaque rectangle (empty when right <= left).
    float opaqueLeft = 1.0f;
    float opaqueRectTop = 1.0f;
    float opaqueRight = 0.0f;
    float opaqueRectBottom = 0.0f;
    // For a larger picture, its rows in bands from top to bottom (empty for a small one):
    // together they show the outline far more closely than the one rectangle.
    std::vector<CoverageBand> bands;

    // The coverage of the width x height rectangle at (x, y) of an RGBA picture whose rows
    // are stride pixels long.
    static ImageCoverage measure(const unsigned char* pixels, int stride, int x, int y, int width,
                                 int height);
    // The bands of that rectangle (see bands); empty when it is too small to gain.
    static std::vector<CoverageBand> measureBands(const unsigned char* pixels, int stride, int x, int y,
                                                  int width, int height);
    // The coverage of each sub-image of `atlas` in `image`, in table order.
    static std::vector<ImageCoverage> measureAtlas(const ImageData& image, const TextureAtlas& atlas);
};
