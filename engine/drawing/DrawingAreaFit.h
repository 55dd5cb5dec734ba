#pragma once

#include "Types.h"

// The part of the window the drawing area is shown in, bottom-left origin as GL counts.
struct DrawerViewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// How a drawing area sits in a window of a given size. Every renderer fits its drawing area
// with these two functions, at start-up and again whenever the window changes size, so the
// picture is placed the same way whichever renderer draws it.
struct DrawingAreaFit {
    TwoFloats drawingAreaSize; // AdjustHeight may change the height; otherwise as given
    DrawerViewport viewport;
    bool letterboxed = false; // KeepRatio with bars on two sides
};

// Fits `drawingAreaSize` into `windowSize` (pixels of the drawable, which on a high-density
// screen is larger than the window's size in points) by the aspect mode:
//   KeepRatio     the largest rectangle of the area's shape that fits, centred;
//   AdjustHeight  the area's height follows the window's shape, the viewport is the window;
//   other values  the area is stretched over the whole window.
// A window side of 0 or less (minimised on some systems) gives an empty viewport and leaves
// the drawing area alone, so nothing downstream divides by zero.
DrawingAreaFit fitDrawingArea(const TwoFloats& windowSize, const TwoFloats& drawingAreaSize, int aspectMode);

// After start-up the game has laid itself out for the drawing area it was given, so a new
// window size must not change it: AdjustHeight then keeps the area and letterboxes it like
// KeepRatio; Stretch still stretches.
DrawingAreaFit refitDrawingArea(const TwoFloats& windowSize, const TwoFloats& drawingAreaSize,
                                int aspectMode);
