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
