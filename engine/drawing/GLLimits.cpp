#include "drawing/GLLimits.h"

#include "drawing/GLApi.h"

#include <algorithm>
#include <cstdint>

GLDrawableLimit glDrawableLimit() {
    // Asked before the renderer sets up GLEW, so only OpenGL 1.1's own calls; a query the
    // driver does not know leaves its value at 0 and an error, cleared here so that no later
    // check reports it as its own.
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    auto least = [](GLint a, GLint b) { return a <= 0 ? b : b <= 0 ? a : std::min(a, b); };
    GLDrawableLimit limit;
    limit.width = least(least(texture, renderbuffer), viewport[0]);
    limit.height = least(least(texture, renderbuffer), viewport[1]);
    return limit;
}

WindowSize windowWithinLimit(WindowSize window, WindowSize drawable, GLDrawableLimit limit) {
    if (limit.width <= 0 || limit.height <= 0 || drawable.width <= 0 || drawable.height <= 0 ||
        (drawable.width <= limit.width && drawable.height <= limit.height))
        return window;
    // One factor for both sides, the tighter side's, kept as a fraction so that a drawable of
    // the window's own size comes out at the limit exactly, never a pixel short.
    const bool widthDecides = static_cast<int64_t>(limit.width) * drawable.height <=
                              static_cast<int64_t>(limit.height) * drawable.width;
    const int64_t numerator = widthDecides ? limit.width : limit.height;
    const int64_t denominator = widthDecides ? drawable.width : drawable.height;
    auto scaled = [&](int side) {
        return static_cast<int>(std::max<int64_t>(1, side * numerator / denominator));
    };
    return {scaled(window.width), scaled(window.height)};
}
