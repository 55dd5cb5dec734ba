// Fitting the drawing area into the window, and the GL viewport.
#include "drawing/GLViewports.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLCheck.h"

// Works out which part of the window the drawing area fills, and sets and remembers the GL
// viewport. The sizes come first: the fit computed here waits in `fitted` until applyFit puts it
// to use, while a later refit changes `viewport` and leaves GL alone until setFitted. Viewport
// changes pass through set, so `used` mirrors the last one made here.
void GLViewports::setSizes(int windowWidth, int windowHeight, int areaWidth, int areaHeight, int mode) {
    window = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    aspectMode = mode;
    fitted = fitDrawingArea(window, TwoFloats(static_cast<float>(areaWidth), static_cast<float>(areaHeight)),
                            mode);
    areaSize = fitted.drawingAreaSize;
    LOG(prefix << L"Window dimensions: " << windowWidth << L"x" << windowHeight);
    LOG(prefix << L"Drawing area dimensions: " << areaSize.x << L"x" << areaSize.y);
}

void GLViewports::applyFit() {
    set(0, 0, static_cast<int>(window.x), static_cast<int>(window.y));
    GL_CHECK(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));
    viewport = fitted.viewport;
    // Without letterboxing the whole-window viewport set above stays in use.
    if (fitted.letterboxed) {
        LOG(prefix << L"KeepRatio; setting viewport to: " << viewport.x << L"x" << viewport.y << L" : "
                   << viewport.width << L"x" << viewport.height);
        setFitted();
    }
}

void GLViewports::refit(int windowWidth, int windowHeight) {
    window = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    // Fits `areaSize` as the aspect mode already adjusted it, not the size first asked for.
    viewport = refitDrawingArea(window, areaSize, aspectMode).viewport;
    LOG(prefix << L"Window resized to " << windowWidth << L"x" << windowHeight << L"; viewport " << viewport.x
               << L"x" << viewport.y << L" : " << viewport.width << L"x" << viewport.height);
}

GLPixelRect GLViewports::subViewportRect(const TwoFloats& pos, const TwoFloats& size) const {
    const float W = areaSize.x;
    const float H = areaSize.y;
    GLPixelRect rect;
    rect.height = static_cast<int>(viewport.height * size.y / H);
    rect.x = static_cast<int>(pos.x / W * viewport.width) + static_cast<int>(viewport.x);
    // Drawing-area y counts down from the top, GL's up from the bottom. With a 1280x720 area in a
    // viewport of the same size at y 40, a rectangle at y 180 and 360 high gets 40 + 720 - 180 -
    // 360 = 220.
    rect.y = static_cast<int>(viewport.y) + static_cast<int>(viewport.height) -
             static_cast<int>(pos.y / H * viewport.height) - rect.height;
    rect.width = static_cast<int>(viewport.width * size.x / W);
    return rect;
}

void GLViewports::set(int x, int y, int width, int height) {
    GL_CHECK(glViewport(x, y, width, height));
    used = GLPixelRect{x, y, width, height};
}

void GLViewports::setFitted() {
    set(static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
        static_cast<int>(viewport.height));
}

void GLViewports::setWholeArea() {
    set(0, 0, static_cast<int>(areaSize.x), static_cast<int>(areaSize.y));
}

void GLViewports::readWindowPixels(std::vector<unsigned char>& out) const {
    const GLsizei width = static_cast<GLsizei>(window.x);
    const GLsizei height = static_cast<GLsizei>(window.y);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Read as RGBA, the one format every GL answers (OpenGL ES and WebGL read nothing else
    // for certain), and packed down to RGB here.
    std::vector<unsigned char> rgba(pixels * 4u, 0);
    // Waits until all drawing issued so far is done.
    GL_CHECK(glFinish());
    // Four-byte pixels also keep rows free of padding under GL's default pack alignment of 4; RGB
    // rows 5 pixels wide would take 16 bytes, not 15.
    GL_CHECK(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    out.resize(pixels * 3u);
    for (size_t i = 0; i < pixels; ++i) {
        // Alpha is dropped: pixel 2 moves from bytes 8 to 10 into bytes 6 to 8.
        out[3 * i] = rgba[4 * i];
        out[3 * i + 1] = rgba[4 * i + 1];
        out[3 * i + 2] = rgba[4 * i + 2];
    }
}
