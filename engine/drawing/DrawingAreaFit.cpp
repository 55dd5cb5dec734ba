/*
 * Works out, from sizes alone, which rectangle of the window shows the drawing area and whether
 * the area's height changes with it. The second function only settles the mode and leaves the
 * arithmetic to the first.
 */
#include "drawing/DrawingAreaFit.h"

#include "drawing/Drawer.h"

DrawingAreaFit fitDrawingArea(const TwoFloats& windowSize, const TwoFloats& drawingAreaSize, int aspectMode) {
    DrawingAreaFit fit;
    fit.drawingAreaSize = drawingAreaSize;
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f || drawingAreaSize.x <= 0.0f ||
        drawingAreaSize.y <= 0.0f)
        return fit;

    const float windowAspect = windowSize.y / windowSize.x;
    const float areaAspect = drawingAreaSize.y / drawingAreaSize.x;
    if (aspectMode == AspectMode::AdjustHeight && windowAspect != areaAspect)
        fit.drawingAreaSize.y = drawingAreaSize.x * windowAspect;

    DrawerViewport& viewport = fit.viewport;
    if (aspectMode == AspectMode::KeepRatio && windowAspect != areaAspect) {
        // Aspects here are height over width, so the larger one is the taller shape. A 1280 x 720
        // area (0.5625) in a 1920 x 800 window (0.4167) is bound by the height: the viewport is
        // 1422.2 wide, with 248.9 left free on each side.
        if (areaAspect > windowAspect) {
            viewport.height = windowSize.y;
            viewport.width = drawingAreaSize.x / drawingAreaSize.y * windowSize.y;
            viewport.x = (windowSize.x - viewport.width) * 0.5f;
            viewport.y = 0.0f;
        } else {
            viewport.width = windowSize.x;
            viewport.height = areaAspect * windowSize.x;
            viewport.x = 0.0f;
            viewport.y = (windowSize.y - viewport.height) * 0.5f;
        }
        fit.letterboxed = true;
    }
    // Sizes are still 0 here unless the letterbox branch set them, so the other modes, and
    // KeepRatio with equal shapes, get the whole window at offset 0.
    if (viewport.width <= 0.0f)
        viewport.width = windowSize.x;
    if (viewport.height <= 0.0f)
        viewport.height = windowSize.y;
    return fit;
}

DrawingAreaFit refitDrawingArea(const TwoFloats& windowSize, const TwoFloats& drawingAreaSize,
                                int aspectMode) {
    const int mode = aspectMode == AspectMode::AdjustHeight ? AspectMode::KeepRatio : aspectMode;
    return fitDrawingArea(windowSize, drawingAreaSize, mode);
}
