#include "drawing/NullDrawer.h"

#include "app/AppSettings.h"
#include "drawing/DrawingAreaFit.h"

void NullDrawer::init(int windowWidth, int windowHeight, const AppSettings& settings) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    const TwoFloats area(static_cast<float>(settings.drawingAreaWidth),
                         static_cast<float>(settings.drawingAreaHeight));
    drawingAreaSize = fitDrawingArea(windowSize, area, settings.aspectMode).drawingAreaSize;
}

void NullDrawer::resize(int windowWidth, int windowHeight) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
}

void NullDrawer::readScreenPixels(std::vector<unsigned char>& out) {
    out.assign(static_cast<size_t>(windowSize.x) * static_cast<size_t>(windowSize.y) * 3u, 0);
}
