#pragma once

#include "drawing/Drawer.h"
#include "drawing/DrawingAreaFit.h"

#include <vector>

// A viewport in whole window pixels, bottom-left origin as GL counts.
struct GLPixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a GL drawer draws: the window and drawing-area sizes, the part of the window the
// drawing area is fitted into (see DrawingAreaFit.h), and the GL viewport set last. Log lines
// start with the renderer's prefix.
class GLViewports {
  public:
    explicit GLViewports(const wchar_t* logPrefix) : prefix(logPrefix) {}

    // Stores the window and drawing-area sizes (the drawing area adjusted by the aspect
    // mode) and logs both.
    void setSizes(int windowWidth, int windowHeight, int areaWidth, int areaHeight, int aspectMode);
    // Whole-window viewport, black clear, then the fitted viewport (logged under KeepRatio).
    void applyFit();
    // Fits the same drawing area into the window's new size; the caller sets it.
    void refit(int windowWidth, int windowHeight);
    // The window pixels a drawing-area rectangle covers inside the fitted viewport.
    GLPixelRect subViewportRect(const TwoFloats& pos, const TwoFloats& size) const;

    // Sets and remembers the GL viewport (the window pixels drawing goes to).
    void set(int x, int y, int width, int height);
    void set(const GLPixelRect& rect) { set(rect.x, rect.y, rect.width, rect.height); }
    // The fitted viewport; the whole drawing area from the origin (a frame buffer's).
    void setFitted();
    void setWholeArea();

    // The window's pixels, bottom row first, three bytes (RGB) each.
    void readWindowPixels(std::vector<unsigned char>& out) const;

    const TwoFloats& drawingAreaSize() const { return areaSize; }
    const TwoFloats& windowSize() const { return window; }
    const DrawerViewport& fittedViewport() const { return viewport; }
    const GLPixelRect& inUse() const { return used; }

  private:
    const wchar_t* const prefix;
    TwoFloats areaSize{1280.0f, 720.0f};
    TwoFloats window{1280.0f, 720.0f};
    DrawerViewport viewport;
    GLPixelRect used;      // what set set last
    DrawingAreaFit fitted; // what setSizes worked out, applied by applyFit
    int aspectMode = AspectMode::KeepRatio;
};
