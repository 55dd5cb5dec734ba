// What both OpenGL renderers share: set-up arithmetic, the Drawer operations on images,
// shaders and fonts (kept by the texture store, shader registry and font store), blend
// modes and reading the screen back. Drawing is in GLDrawerBaseDraw.cpp.
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLImagePreparation.h"

#include <cmath>
#include <utility>

GLDrawerBase::GLDrawerBase(const wchar_t* logPrefix, GLShaderCalls& shaderCalls,
                           const UniformNames& uniformNames, const std::wstring& emptyShaderName)
    : prefix(logPrefix), textures(logPrefix), shaders(logPrefix, shaderCalls, uniformNames, emptyShaderName),
      fonts(logPrefix, textures), viewports(logPrefix), blendModes(logPrefix) {}

// The application lets go of the drawer while its context is still current, so every owner
// deletes its GL object as usual.
GLDrawerBase::~GLDrawerBase() = default;

void GLDrawerBase::init(int windowWidth, int windowHeight, const DrawingArea& area) {
    init(windowWidth, windowHeight, area.width, area.height, area.aspectMode);
}

void GLDrawerBase::notify(uint32_t) {}

void GLDrawerBase::resize(int windowWidth, int windowHeight) {
    finishHeldDraws();
    viewports.refit(windowWidth, windowHeight);
    resetViewport();
}

// ---------------------------------------------------------------------------------------
// Frame

void GLDrawerBase::readScreenPixels(std::vector<unsigned char>& out) {
    finishHeldDraws();
    viewports.readWindowPixels(out);
}

// ---------------------------------------------------------------------------------------
// Blend modes

void GLDrawerBase::setBlendMode(int32_t mode) {
    finishHeldDraws();
    blendModes.set(mode);
}

void GLDrawerBase::addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) {
    finishHeldDraws();
    blendModes.add(mode, blendMode);
}

// ---------------------------------------------------------------------------------------
// Images, shaders and fonts: the stores keep them; what may be held back is drawn first.

void GLDrawerBase::loadSingleImage(ImageData image, const std::wstring& name) {
    finishHeldDraws();
    textures.loadSingleImage(std::move(image), name);
}

void GLDrawerBase::loadTextureAtlas(ImageData image, const TextureAtlas& atlas) {
    finishHeldDraws();
    textures.loadTextureAtlas(std::move(image), atlas);
}

void GLDrawerBase::prepareImage(ImageData& image, const TextureAtlas* atlas) const {
    GLImagePreparation::prepare(image, atlas);
}

void GLDrawerBase::releaseImage(const std::wstring& name) {
    finishHeldDraws();
    textures.releaseImage(name);
}

const ImageEntry* GLDrawerBase::getImage(const std::wstring& name) {
    return textures.find(name);
}

std::wstring GLDrawerBase::getFrameBufferImageName() {
    return GLTextureStore::frameBufferImageName;
}

bool GLDrawerBase::loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                              const std::wstring& name) {
    finishHeldDraws();
    return shaders.loadShader(vertexSource, fragmentSource, name);
}

void GLDrawerBase::addShaderUniform(const std::wstring& uniformName) {
    finishHeldDraws();
    shaders.addShaderUniform(uniformName);
}

void GLDrawerBase::releaseShader(const std::wstring& name) {
    finishHeldDraws();
    shaders.releaseShader(name);
}

void GLDrawerBase::setShader(const std::wstring& name) {
    finishHeldDraws();
    shaders.setShader(name);
}

void GLDrawerBase::setShaderUniform(const std::wstring& uniformName, float value) {
    finishHeldDraws();
    shaders.setShaderUniform(uniformName, value);
}

void GLDrawerBase::loadFont(const std::wstring& faceName, float size, const std::wstring& name) {
    finishHeldDraws();
    fonts.loadFont(faceName, size, name);
}

void GLDrawerBase::releaseFont(const std::wstring& name) {
    finishHeldDraws();
    fonts.releaseFont(name);
}

std::wstring GLDrawerBase::takeNotice() {
    return fonts.takeNotice();
}

void GLDrawerBase::drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                            float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                            float alpha) {
    finishHeldDraws();
    if (const std::vector<PlacedGlyph>* placed = fonts.layoutText(text, fontName, maxWidth, alignment, scale))
        drawPlacedGlyphs(*placed, pos, scale, colour, alpha);
}

void GLDrawerBase::drawPlacedGlyphs(const std::vector<PlacedGlyph>& placed, const TwoFloats& pos, float scale,
                                    const ThreeFloats& colour, float alpha) {
    const TwoFloats glyphScale(scale, scale);
    for (const PlacedGlyph& glyph : placed)
        drawImage(glyph.imageName, TwoFloats(pos.x + glyph.x, pos.y + glyph.y), glyphScale, colour, alpha);
}

// ---------------------------------------------------------------------------------------
// Helpers

void GLDrawerBase::bindTiledTexture(GLuint texture) {
    if (texture == textures.boundTexture())
        return;
    bindTexture(texture);
    // Only on a fresh bind: a texture that is already bound keeps its wrap mode.
    if (texture != 0) {
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT));
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT));
    }
}

TwoFloats GLDrawerBase::normalBetween(const TwoFloats& a, const TwoFloats& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return TwoFloats(0.0f, 0.0f);
    return TwoFloats(dy / length, -dx / length);
}

bool GLDrawerBase::connectedLineListsMatch(size_t count, size_t widths, size_t colours, size_t alphas) const {
    if (widths >= count && colours >= count && alphas >= count)
        return true;
    LOG(prefix << L"drawConnectedLines() needs a width, colour and alpha for each of its " << count
               << L" points; drawing nothing.");
    return false;
}
