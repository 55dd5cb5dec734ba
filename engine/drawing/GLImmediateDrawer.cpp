#include "drawing/GLImmediateDrawer.h"

#include "platform/Platform.h"
#include "helper/DebugFile.h"

#include <GL/glew.h>
#include <GL/glu.h>

GLImmediateDrawer::GLImmediateDrawer() : GLDrawerBase(L"GLImmediateDrawer: ") {
    // The empty name stands for "no shader": program 0, the fixed-function pipeline.
    shaders.emplace(std::wstring(), ShaderEntry());
}

GLImmediateDrawer::~GLImmediateDrawer() {
    // Without a current context the context's end has taken these along (see the base).
    if (!platform::glContextIsCurrent()) {
        for (auto& shader : shaders)
            shader.second.program.abandon();
        frameBuffer.abandon();
        frameBufferDepth.abandon();
    }
    shaders.clear();
}

void GLImmediateDrawer::init(int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                             int aspectMode) {
    setSizes(windowWidth, windowHeight, areaWidth, areaHeight, aspectMode);
    startGlew(prefix);

    GLint maxTextureSize = 0;
    GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize));
    LOG(L"GLImmediateDrawer: GL_MAX_TEXTURE_SIZE = " << maxTextureSize);
    GLint proxyWidth = 0;
    GL_CHECK(
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth));
    LOG(L"GLImmediateDrawer: GL_TEXTURE_WIDTH = " << proxyWidth);

    applyViewportFit();
    createFrameBuffer();

    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(0.0, drawingAreaSize.x, drawingAreaSize.y, 0.0));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(glShadeModel(GL_SMOOTH));
    GL_CHECK(glClearDepth(1.0));
    GL_CHECK(glDisable(GL_DEPTH_TEST));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST));
    GL_CHECK(glEnable(GL_TEXTURE_2D));
    // Everything is premultiplied, so the source colour is taken as it is.
    GL_CHECK(glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CHECK(glEnable(GL_BLEND));

    if (images.find(defaultLineImageName) == images.end())
        loadDefaultLineImage();
}

void GLImmediateDrawer::createFrameBuffer() {
    const GLsizei width = static_cast<GLsizei>(drawingAreaSize.x);
    const GLsizei height = static_cast<GLsizei>(drawingAreaSize.y);
    if (glGenFramebuffersEXT == nullptr || glGenRenderbuffersEXT == nullptr) {
        LOG(L"GLImmediateDrawer: Could not create frame buffer.");
        return;
    }
    frameBuffer = GLFramebuffer::create();
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer.get()));

    frameBufferDepth = GLRenderbuffer::create();
    GL_CHECK(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, frameBufferDepth.get()));
    GL_CHECK(glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height));
    GL_CHECK(glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                          frameBufferDepth.get()));

    const GLuint texture = createFrameBufferTexture();
    GL_CHECK(
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0));

    GLenum status = 0;
    GL_CHECK(status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
        LOG(L"GLImmediateDrawer: Frame buffer initialised.");
    else
        LOG(L"GLImmediateDrawer: Could not create frame buffer.");

    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    GL_CHECK(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0));
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0));
    forgetBoundTexture();
}

// ---------------------------------------------------------------------------------------
// Frame

void GLImmediateDrawer::beginFrame() {
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
}

void GLImmediateDrawer::endFrame() {
    boundTexture = 0;
}

void GLImmediateDrawer::drawTextCached(const std::wstring& text, const std::wstring& fontName,
                                       std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                                       int32_t alignment, float scale, const ThreeFloats& colour,
                                       float alpha) {
    auto found = fonts.find(fontName);
    if (found == fonts.end())
        return;
    if (cache.empty())
        TextLayout::layoutInto(cache, text, found->second.glyphs, maxWidth, scale, alignment, fontName, this);
    drawPlacedGlyphs(cache, pos, scale, colour, alpha);
}
