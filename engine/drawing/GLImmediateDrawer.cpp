// Set-up and matrices of GLImmediateDrawer: the GL matrix stacks, the EXT frame buffer.
#include "drawing/GLImmediateDrawer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLLegacyObjects.h"
#include <GL/glu.h>

namespace {

UniformNames immediateUniformNames() {
    UniformNames names;
    names.sampler = "base";
    return names;
}

} // namespace

// The base is constructed before glMatrices and arbShaders, which are members of this class, so
// its constructor may keep references to them but must not call them.
GLImmediateDrawer::GLImmediateDrawer()
    : GLDrawerBase(L"GLImmediateDrawer: ", glMatrices, arbShaders, immediateUniformNames()) {}

GLImmediateDrawer::~GLImmediateDrawer() = default;

void GLImmediateDrawer::startGL() {
    startGlew(prefix);
    // A proxy texture allocates nothing: GL only works out whether 2048 x 2048 RGBA would fit and
    // reports a width of 0 if not. The answer is just logged.
    GLint proxyWidth = 0;
    GL_CHECK(
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth));
    LOG(L"GLImmediateDrawer: GL_TEXTURE_WIDTH = " << proxyWidth);
}

void GLImmediateDrawer::setUpPipeline() {
    // The frame-buffer objects of GL_EXT_framebuffer_object.
    createFrameBuffer({glGenFramebuffersEXT, glBindFramebufferEXT, GLFramebufferTraits::destroy,
                       glGenRenderbuffersEXT, glBindRenderbufferEXT, GLRenderbufferTraits::destroy,
                       glRenderbufferStorageEXT, glFramebufferRenderbufferEXT, glFramebufferTexture2DEXT,
                       glCheckFramebufferStatusEXT});
    // Bottom and top are swapped to put the origin at the top left: for an 800 x 600 area, y = 0
    // is the upper edge and y = 600 the lower. The call leaves the model-view matrix current, so
    // the glLoadIdentity after it resets that one.
    glMatrices.setProjection(0.0f, getDrawingAreaSize().x, getDrawingAreaSize().y, 0.0f);
    GL_CHECK(glLoadIdentity());
    GL_CHECK(glShadeModel(GL_SMOOTH));
    GL_CHECK(glClearDepth(1.0));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST));
    GL_CHECK(glEnable(GL_TEXTURE_2D));
}

void GLImmediateDrawer::frameBufferBound(bool on) {
    if (on)
        GL_CHECK(glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT));
}

// ---------------------------------------------------------------------------------------
// The GL matrix stacks

void GLFixedFunctionMatrices::push() {
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glPushMatrix());
}

// Relies on the model-view stack still being current, and needs a matching push before it.
void GLFixedFunctionMatrices::pop() {
    GL_CHECK(glPopMatrix());
}

void GLFixedFunctionMatrices::loadIdentity() {
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
}

void GLFixedFunctionMatrices::translate(float x, float y) {
    GL_CHECK(glTranslatef(x, y, 0.0f));
}

void GLFixedFunctionMatrices::scale(float x, float y, float z) {
    GL_CHECK(glScalef(x, y, z));
}

void GLFixedFunctionMatrices::rotate(float angle) {
    // y points down, so GL's counter-clockwise turn shows clockwise on screen.
    const float degreesPerRadian = 57.295776f;
    // An angle of 1.5708 radians becomes about 90 degrees.
    GL_CHECK(glRotatef(angle * degreesPerRadian, 0.0f, 0.0f, 1.0f));
}

void GLFixedFunctionMatrices::setProjection(float left, float right, float bottom, float top) {
    GL_CHECK(glMatrixMode(GL_PROJECTION));
    // gluOrtho2D multiplies the current matrix, so without the reset a second call would combine
    // both projections.
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(left, right, bottom, top));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
}
