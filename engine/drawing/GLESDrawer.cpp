#include "drawing/GLESDrawer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

const std::wstring GLESDrawer::defaultShaderName = L"-default-shader-";

namespace {

// GLEW is started at most once per process by this renderer: the factory's support test,
// init and canSupport all share the one start.
bool glewStarted = false;

bool vertexArraysAvailable() {
    return glewStarted && glapi::hasVertexArrays();
}

} // namespace

// The empty shader name has no program; setShader sends it to the built-in one.
GLESDrawer::GLESDrawer()
    : GLDrawerBase(L"GLESDrawer: ", programs, programs, GLESPrograms::uniformNames(), defaultShaderName) {
    textures.setGeometry(this);
    textures.setShortNoPixelsText(true);
    layoutAtUnitScale = true;
}

GLESDrawer::~GLESDrawer() {
    textCache.clear();
}

bool GLESDrawer::startGlewOnce() {
    if (!glewStarted)
        glewStarted = startGlew(L"GLESDrawer: ");
    return glewStarted;
}

bool GLESDrawer::isSupported() {
    if (!startGlewOnce())
        return false;
    return glVersionAtLeast2() && glapi::hasVertexArrays();
}

bool GLESDrawer::featureSupported(DrawerFeature feature) {
    startGlewOnce();
    switch (feature) {
    case DrawerFeature::Shaders:
    case DrawerFeature::FrameBuffer:
        return glVersionAtLeast2();
    case DrawerFeature::VertexArrayObjects:
        return glewStarted && glapi::hasVertexArrays();
    }
    return false;
}

void GLESDrawer::startGL() {
    startGlewOnce();
}

void GLESDrawer::setUpPipeline() {
    LOG(L"GLESDrawer: Loading default shader.");
    if (loadShader(defaultVertexShader, defaultFragmentShader, defaultShaderName)) {
        LOG(L"GLESDrawer: Default shader loaded.");
        setShader(defaultShaderName);
        programs.buildLeanPrograms(shaders);
    } else {
        LOG(L"GLESDrawer: Could not load default shader. Will not be able to draw anything :(");
    }

    if (vertexArraysAvailable()) {
        arrays.createUnitQuadArrays();
        arrays.createConnectedLineArray();
    }
    // The core frame-buffer objects of OpenGL 2.0 and later.
    if (canSupport(DrawerFeature::FrameBuffer))
        createFrameBuffer({glGenFramebuffers, glBindFramebuffer, GLCoreFramebufferTraits::destroy,
                           glGenRenderbuffers, glBindRenderbuffer, GLCoreRenderbufferTraits::destroy,
                           glRenderbufferStorage, glFramebufferRenderbuffer, glFramebufferTexture2D,
                           glCheckFramebufferStatus});

    resetViewport(); // the viewport the fit chose, remembered; and the projection
}

void GLESDrawer::pipelineReady() {
    warmUpRasteriser();
}

void GLESDrawer::warmUpRasteriser() {
    // A software rasteriser compiles its code for each kind of draw the first time it meets
    // one: on a slow machine tens of milliseconds a kind, which froze the loading screen's
    // spinning grid for a frame or two. Each common kind is drawn once here, before the first
    // frame: fills and pictures, blended and not, clamped and repeating. The first
    // beginFrame clears what this leaves.
    if (arrays.quad() == 0 || !programs.leanReady())
        return;
    beginFrame();
    untouched = false;
    // Drawn at once: held back, they would all come out blended at the end.
    heldDraws.setHolding(false);
    const ThreeFloats grey(0.5f, 0.5f, 0.5f);
    const TwoFloats corner(0.0f, 0.0f);
    const TwoFloats one(1.0f, 1.0f);
    fillRect(corner, TwoFloats(2.0f, 2.0f), grey, 1.0f);
    fillRect(corner, TwoFloats(2.0f, 2.0f), grey, 0.5f);
    drawImage(GLTextureStore::defaultLineImageName, corner, one, grey, 0.5f);
    GL_CHECK(glDisable(GL_BLEND));
    drawImage(GLTextureStore::defaultLineImageName, corner, one, grey, 1.0f);
    GL_CHECK(glEnable(GL_BLEND));
    drawTiledImage(GLTextureStore::defaultLineImageName, corner, TwoFloats(2.0f, 2.0f), corner,
                   TwoFloats(2.0f, 1.0f), grey, 0.5f);
    fillGradientRect(corner, TwoFloats(2.0f, 2.0f), grey, grey, 1.0f, 1.0f);
    fillGradientRect(corner, TwoFloats(2.0f, 2.0f), grey, grey, 1.0f, 0.5f);
    GL_CHECK(glFinish());
    heldDraws.setHolding(true);
    beginFrame();
    // Back to the state init leaves: the selected program in use.
    programs.activate(programs.selected());
}

// ---------------------------------------------------------------------------------------
// Per-image geometry

bool GLESDrawer::makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                                   GLuint& vertexBuffer) {
    return vertexArraysAvailable() && arrays.makeImageGeometry(quads, vertexArray, vertexBuffer);
}

void GLESDrawer::releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) {
    arrays.releaseImageGeometry(vertexArray, vertexBuffer);
}

void GLESDrawer::textureDeleted(GLuint texture) {
    // The name may come back for a new texture, which clamps until drawn tiled.
    repeatingTextures.erase(texture);
    // A cached text drawing with a texture that is gone (its font was released) would draw
    // with whatever gets that name next; it is laid out again from its vector instead.
    textCache.textureDeleted(texture);
}

// ---------------------------------------------------------------------------------------
// Frame

void GLESDrawer::frameBegun() {
    heldDraws.resetPixelsLeftOut();
    untouched = !toFrameBuffer;
}

void GLESDrawer::frameEnded() {
    programs.modelview.dropSaved();
    // A text not drawn for textCacheFrames frames lets its vertices go; its vector still
    // holds the layout, so a later draw builds them again.
    textCache.frameEnded(textCacheFrames);
}
