#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLObjects.h"

#include <functional>

// The frame buffer a GL drawer can draw into instead of the window: of the drawing area's
// size, with a depth buffer and a colour texture that is drawn as an image.
class GLFrameBuffer {
  public:
    // The entry points of one frame-buffer interface, EXT or core: the calls and their
    // constants are the same in both, and how the objects are deleted goes with them. In
    // this order, so that a renderer can name its set in one brace list.
    struct Calls {
        PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
        PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
        GLDynamicHandle::Destroy deleteFramebuffer = nullptr;
        PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
        PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
        GLDynamicHandle::Destroy deleteRenderbuffer = nullptr;
        PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
        PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
        PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
        PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    };

    // Makes the buffer of `size` through `calls`, its colour texture from makeTexture (bound
    // and unbound by it); logs with `prefix` whether it is complete. Leaves nothing bound.
    void create(const wchar_t* prefix, const Calls& calls, const TwoFloats& size,
                const std::function<GLuint()>& makeTexture);
    explicit operator bool() const { return static_cast<bool>(frameBuffer); }
    // Drawing goes into the buffer (it exists) or to the window again.
    void bind();
    void unbind();

  private:
    Calls calls; // what the buffer was made with
    GLDynamicHandle frameBuffer;
    GLDynamicHandle depth;
};
