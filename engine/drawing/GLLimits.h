#pragma once

// The widest and tallest picture, in pixels, the current OpenGL context can draw into the
// window: the least of its largest texture, its largest renderbuffer (where it has them) and
// its largest viewport. A window's drawable beyond that would be drawn only in part, at a
// cost in memory the picture never repays. Needs a current context; 0 when it cannot tell.
struct GLDrawableLimit {
    int width = 0;
    int height = 0;
};
GLDrawableLimit glDrawableLimit();

// The window's size (in points) once its drawable (in pixels, more than its points on a
// high-density screen) keeps within `limit`: both sides scaled by one factor, so the window
// keeps its shape, and never below 1. A window that fits, or a size or limit that is not
// known (0 or less), is answered as it is.
struct WindowSize {
    int width = 0;
    int height = 0;
};
WindowSize windowWithinLimit(WindowSize window, WindowSize drawable, GLDrawableLimit limit);
