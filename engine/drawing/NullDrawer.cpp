/*
 * Tracks the window size and, from init, the drawing area fitted into it; resize changes only the
 * window size, from which readScreenPixels sizes its black picture.
 */
#include "drawing/NullDrawer.h"

#include "drawing/DrawingAreaFit.h"

void NullDrawer::init(int windowWidth, int windowHeight, const DrawingArea& area) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    const TwoFloats areaSize(static_cast<float>(area.width), static_cast<float>(area.height));
    drawingAreaSize = fitDrawingArea(windowSize, areaSize, area.aspectMode).drawingAreaSize;
}

void NullDrawer::resize(int windowWidth, int windowHeight) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
}

void NullDrawer::readScreenPixels(std::vector<unsigned char>& out) {
    // Three bytes a pixel, multiplied as integers: 1280 x 720 gives 2764800 zeros.
    out.assign(static_cast<size_t>(windowSize.x) * static_cast<size_t>(windowSize.y) * 3u, 0);
}
