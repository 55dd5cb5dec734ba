// Set-up, frame buffer and matrices of GLImmediateDrawer: the GL matrix stacks and the EXT
// frame-buffer object.
#include "drawing/GLImmediateDrawer.h"

#include "helper/DebugFile.h"
#include "platform/Platform.h"

#include <GL/glew.h>
#include <GL/glu.h>

GLImmediateDrawer::GLImmediateDrawer() : GLDrawerBase(L"GLImmediateDrawer: ") {
    uniformNames.sampler = "base";
}

GLImmediateDrawer::~GLImmediateDrawer() {
    // Without a current context the context's end has taken these along (see the base).
    if (!platform::glContextIsCurrent()) {
        frameBuffer.abandon();
        frameBufferDepth.abandon();
    }
}

void GLImmediateDrawer::initGlew() {
    startGlew(prefix);
}

void GLImmediateDrawer::probeTextureSizes() {
    GLint proxyWidth = 0;
    GL_CHECK(
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth));
    LOG(L"GLImmediateDrawer: GL_TEXTURE_WIDTH = " << proxyWidth);
}

void GLImmediateDrawer::initPipeline() {
    createFrameBuffer();
    setProjection(0.0f, drawingAreaSize.x, drawingAreaSize.y, 0.0f);
    GL_CHECK(glLoadIdentity());
    GL_CHECK(glShadeModel(GL_SMOOTH));
    GL_CHECK(glClearDepth(1.0));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST));
    GL_CHECK(glEnable(GL_TEXTURE_2D));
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

bool GLImmediateDrawer::bindFrameBuffer(bool on) {
    if (!on) {
        if (glBindFramebufferEXT != nullptr)
            GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0));
        return true;
    }
    if (!frameBuffer)
        return false;
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer.get()));
    GL_CHECK(glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT));
    return true;
}

// ---------------------------------------------------------------------------------------
// The GL matrix stacks; everything but setProjection leaves the model-view one current.

void GLImmediateDrawer::pushModelview() {
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glPushMatrix());
}

void GLImmediateDrawer::popModelview() {
    GL_CHECK(glPopMatrix());
}

void GLImmediateDrawer::loadIdentityModelview() {
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
}

void GLImmediateDrawer::translateModelview(float x, float y) {
    GL_CHECK(glTranslatef(x, y, 0.0f));
}

void GLImmediateDrawer::scaleModelview(float x, float y, float z) {
    GL_CHECK(glScalef(x, y, z));
}

void GLImmediateDrawer::rotateModelview(float angle) {
    // y points down, so GL's counter-clockwise turn shows clockwise on screen.
    GL_CHECK(glRotatef(angle * degreesPerRadian, 0.0f, 0.0f, 1.0f));
}

void GLImmediateDrawer::setProjection(float left, float right, float bottom, float top) {
    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(left, right, bottom, top));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
}
