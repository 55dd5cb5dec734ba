// The Drawer operations both GL renderers share the shape of: init's order, frames, drawing,
// transforms, viewports, the frame buffer and the feature questions. What reaches GL is each
// renderer's (the primitives of GLDrawerBackEnd.h); images, shaders and fonts are the stores'.
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLImagePreparation.h"

#include <algorithm>
#include <cmath>

// Turns each drawing request into a prepared call on a renderer primitive: it looks up the image
// or font, builds the placement on the shared matrix stack, then hands over the quad, line, fill
// or text. The matrix stack, the remembered bound texture and the current viewport carry over from
// one call to the next. Operations that change the viewport or render target, or that draw fills,
// text or connected lines, therefore first finish what the renderer holds back; single images and
// lines go straight to their primitives. Textures must be declared before fonts in the class,
// because the font store is constructed with a reference to the texture store.
GLDrawerBase::GLDrawerBase(const wchar_t* logPrefix, GLModelview& modelview, GLShaderCalls& shaderCalls,
                           const UniformNames& uniformNames, const std::wstring& emptyShaderName)
    : matrices(modelview), prefix(logPrefix), textures(logPrefix),
      shaders(logPrefix, shaderCalls, uniformNames, emptyShaderName), fonts(logPrefix, textures),
      viewports(logPrefix), blendModes(logPrefix) {}

// The application lets go of the drawer while its context is still current, so every owner
// deletes its GL object as usual.
GLDrawerBase::~GLDrawerBase() = default;

// ---------------------------------------------------------------------------------------
// Set-up and frames

void GLDrawerBase::init(int windowWidth, int windowHeight, int areaWidth, int areaHeight, int mode) {
    viewports.setSizes(windowWidth, windowHeight, areaWidth, areaHeight, mode);
    startGL();
    GLint maxTextureSize = 0;
    GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize));
    LOG(prefix << L"GL_MAX_TEXTURE_SIZE = " << maxTextureSize);
    viewports.applyFit();
    setUpPipeline();
    // With no depth test, what is drawn later covers what was drawn earlier, so the order of calls
    // decides what lies on top.
    GL_CHECK(glDisable(GL_DEPTH_TEST));
    // Everything is premultiplied, so the source colour is taken as it is.
    GL_CHECK(glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CHECK(glEnable(GL_BLEND));
    // Loaded only when the name is not registered yet, so an image already there under that name
    // is kept.
    if (textures.find(GLTextureStore::defaultLineImageName) == nullptr)
        textures.loadDefaultLineImage();
    pipelineReady();
}

void GLDrawerBase::beginFrame() {
    // Draws still held from before must go out ahead of the clear; issued after it, they would
    // show up in the new frame.
    finishHeldDraws();
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    frameBegun();
    // Transforms set during the previous frame end here, so callers set theirs again after each
    // beginFrame.
    matrices.loadIdentity();
}

void GLDrawerBase::endFrame() {
    finishHeldDraws();
    // The next frame's first bind then really reaches GL, instead of being skipped because the
    // store still remembers that texture as bound.
    textures.forgetBoundTexture();
    frameEnded();
}

bool GLDrawerBase::canSupport(DrawerFeature feature) {
    const bool answer = featureSupported(feature);
    const wchar_t* asked = nullptr;
    switch (feature) {
    case DrawerFeature::Shaders:
        asked = L"Shaders";
        break;
    case DrawerFeature::FrameBuffer:
        asked = L"FrameBuffer";
        break;
    case DrawerFeature::VertexArrayObjects:
        asked = L"VertexArrayObjects";
        break;
    }
    // A value outside the three named features gives false and no log line, whatever the renderer
    // answered.
    if (asked == nullptr)
        return false;
    LOG(prefix << L"canSupport(" << asked << L"): " << yesNo(answer));
    return answer;
}

// ---------------------------------------------------------------------------------------
// Images

void GLDrawerBase::drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                             const ThreeFloats& colour, float alpha) {
    const GLImageEntry& entry = textures.entry(name);
    matrices.push();
    // Translating before scaling keeps pos out of the scale: at pos (100, 50) with scale 2 the
    // corner stays at (100, 50) and only the picture doubles.
    matrices.translate(pos.x, pos.y);
    if (scale.x != 1.0f || scale.y != 1.0f)
        matrices.scale(scale.x, scale.y, 1.0f);
    drawImageQuad(entry, colour, alpha);
    matrices.pop();
}

void GLDrawerBase::drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle,
                                    const TwoFloats& pivot, const TwoFloats& scale, const ThreeFloats& colour,
                                    float alpha) {
    const GLImageEntry& entry = textures.entry(name);
    // The pivot is given in the picture's unscaled units, while the rotation below happens outside
    // the scale, so it has to be scaled here. A pivot of (16, 16) at scale (2, 2) turns the
    // picture about pos + (32, 32).
    const float pivotX = pivot.x * scale.x;
    const float pivotY = pivot.y * scale.y;
    matrices.push();
    matrices.translate(pos.x, pos.y);
    // The calls apply to a vertex last one first: scale, move the pivot to the origin, rotate,
    // move it back, then go to pos. Scaling before the rotation keeps an uneven scale along the
    // picture's own axes, so it doesn't skew.
    matrices.translate(pivotX, pivotY);
    matrices.rotate(angle);
    matrices.translate(-pivotX, -pivotY);
    if (scale.x != 1.0f || scale.y != 1.0f)
        matrices.scale(scale.x, scale.y, 1.0f);
    drawImageQuad(entry, colour, alpha);
    matrices.pop();
}

void GLDrawerBase::drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                                const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                                float alpha) {
    const GLImageEntry& entry = textures.entry(name);
    matrices.push();
    matrices.translate(pos.x, pos.y);
    // Only the position goes on the matrix stack here; the scale is passed on for the primitive to
    // apply to the part.
    drawImagePart(entry, scale, subPos, subSize, colour, alpha);
    matrices.pop();
}

void GLDrawerBase::drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                                  const TwoFloats& texOffset, const TwoFloats& texExtent,
                                  const ThreeFloats& colour, float alpha) {
    const GLImageEntry& entry = textures.entry(name);
    // The primitive takes start and end texture coordinates, not an extent: offset 0.25 with
    // extent 2 ends at 2.25.
    const TwoFloats texEnd(texOffset.x + texExtent.x, texOffset.y + texExtent.y);
    drawTiledQuad(entry, pos, size, texOffset, texEnd, colour, alpha);
}

// ---------------------------------------------------------------------------------------
// Lines and rectangles

void GLDrawerBase::drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                            const ThreeFloats& colour, float alpha) {
    const TwoFloats d(end.x - start.x, end.y - start.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A line without length has no direction to be wide across.
    if (length == 0.0f)
        return;
    // The difference and length go along so the primitive need not work them out again: (10, 10)
    // to (13, 14) gives d = (3, 4) and length 5.
    drawLineBand(imageName, start, end, d, length, colour, alpha);
}

void GLDrawerBase::drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                                      const std::vector<float>& widths,
                                      const std::vector<ThreeFloats>& colours,
                                      const std::vector<float>& alphas) {
    finishHeldDraws();
    const size_t count = points.size();
    // The first and last point only steer the ends, so fewer than four draw nothing.
    if (count <= 3)
        return;
    if (!connectedLineListsMatch(count, widths.size(), colours.size(), alphas.size()))
        return;
    drawLineStrip(imageName, points, widths, colours, alphas);
}

void GLDrawerBase::fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                            float alpha) {
    finishHeldDraws();
    // Null in place of per-corner colours means the one colour and alpha hold for the whole quad.
    drawUntexturedQuad(pos, size, nullptr, colour, alpha);
}

void GLDrawerBase::fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                                    const ThreeFloats& bottomColour, float topAlpha, float bottomAlpha) {
    finishHeldDraws();
    // The blend function takes the source colour as it is, so alpha is multiplied in here: white
    // at alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5).
    const float top[4] = {topColour.x * topAlpha, topColour.y * topAlpha, topColour.z * topAlpha, topAlpha};
    const float bottom[4] = {bottomColour.x * bottomAlpha, bottomColour.y * bottomAlpha,
                             bottomColour.z * bottomAlpha, bottomAlpha};
    float colours[16];
    for (int v = 0; v < 4; ++v) {
        // The corners alternate top, bottom, top, bottom, so 0 and 2 take the top colour and 1 and
        // 3 the bottom one. The primitive's vertex order must match, or the gradient runs the
        // wrong way.
        const float* from = v % 2 == 0 ? top : bottom;
        std::copy(from, from + 4, colours + v * 4);
    }
    drawUntexturedQuad(pos, size, colours, topColour, topAlpha);
}

// ---------------------------------------------------------------------------------------
// Text

void GLDrawerBase::drawTextCached(const std::wstring& text, const std::wstring& fontName,
                                  std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                                  int32_t alignment, float scale, const ThreeFloats& colour, float alpha) {
    finishHeldDraws();
    GlyphMap* glyphs = fonts.glyphsOf(fontName);
    // The cache is left as it was, so a later call can still lay the text out once the font is
    // there.
    if (glyphs == nullptr)
        return;
    // An empty cache is the only sign that layout is needed. A caller that changes the text, font,
    // width or alignment must clear it, or the old glyphs are drawn again. The flag also tells the
    // renderer that the glyphs are new.
    const bool laidOut = cache.empty();
    if (laidOut)
        TextLayout::layoutInto(cache, text, *glyphs, maxWidth, layoutAtUnitScale ? 1.0f : scale, alignment,
                               fontName, &fonts);
    drawCachedText(cache, laidOut, pos, scale, colour, alpha);
}

// ---------------------------------------------------------------------------------------
// Transforms

void GLDrawerBase::translate(const TwoFloats& offset) {
    matrices.translate(offset.x, offset.y);
    // The public transforms outlast the call, so the matrix stack is told of them; the image draws
    // above undo theirs with pop and don't report it.
    matrices.changed();
}

void GLDrawerBase::scale(const TwoFloats& factors) {
    matrices.scale(factors.x, factors.y, 0.0f);
    matrices.changed();
}

void GLDrawerBase::rotate(float angle, const TwoFloats& centre) {
    // Moves the centre to the origin for the turn and back again, so the centre itself stays put.
    // The change is reported once, after all three steps.
    matrices.translate(centre.x, centre.y);
    matrices.rotate(angle);
    matrices.translate(-centre.x, -centre.y);
    matrices.changed();
}

// ---------------------------------------------------------------------------------------
// Viewports and the frame buffer

void GLDrawerBase::setSubViewport(const TwoFloats& pos, const TwoFloats& size) {
    // Held draws were meant for the old viewport and projection, so they go out before either
    // changes.
    finishHeldDraws();
    viewports.set(viewports.subViewportRect(pos, size));
    // Inside the sub-viewport, coordinates start again at (0, 0) in its top-left corner, with y
    // running down to size.y.
    matrices.setProjection(0.0f, size.x, size.y, 0.0f);
}

void GLDrawerBase::resetViewport() {
    finishHeldDraws();
    viewports.setFitted();
    const TwoFloats& area = viewports.drawingAreaSize();
    matrices.setProjection(0.0f, area.x, area.y, 0.0f);
}

void GLDrawerBase::createFrameBuffer(const GLFrameBuffer::Calls& calls) {
    const TwoFloats& area = viewports.drawingAreaSize();
    frameBuffer.create(prefix, calls, area,
                       [this, &area] { return textures.createFrameBufferTexture(area); });
    // Making the texture can change GL's binding, and a stale remembered one would let
    // bindTiledTexture skip a bind it needs.
    textures.forgetBoundTexture();
}

void GLDrawerBase::startDrawingToFrameBuffer() {
    finishHeldDraws();
    // Without a frame buffer, the target, viewport and projection stay as they are, so what
    // follows is drawn where it was going before.
    if (!frameBuffer) {
        LOG(prefix << L"No frame buffer to draw into.");
        return;
    }
    frameBuffer.bind();
    frameBufferBound(true);
    viewports.setWholeArea();
    const TwoFloats& area = viewports.drawingAreaSize();
    // y runs up here, against the window: the texture's first row is GL's bottom row, so
    // drawing the frame-buffer image with y down then shows it upright, and both renderers
    // give the same picture.
    matrices.setProjection(0.0f, area.x, 0.0f, area.y);
}

void GLDrawerBase::stopDrawingToFrameBuffer() {
    // Must come before the unbind, or pictures held for the frame buffer would land in the window.
    finishHeldDraws();
    frameBuffer.unbind();
    frameBufferBound(false);
    // Brings back the fitted viewport and the projection with y running down; a sub-viewport set
    // before the frame buffer was started is not restored.
    resetViewport();
}

void GLDrawerBase::init(int windowWidth, int windowHeight, const DrawingArea& area) {
    init(windowWidth, windowHeight, area.width, area.height, area.aspectMode);
}

void GLDrawerBase::notify(uint32_t) {}

void GLDrawerBase::resize(int windowWidth, int windowHeight) {
    finishHeldDraws();
    viewports.refit(windowWidth, windowHeight);
    // The new fit takes effect at once, and any sub-viewport in use is dropped.
    resetViewport();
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
    // The scale applies to the glyph pictures only; offsets are added as they are. The glyphs must
    // therefore have been laid out at this same scale, or their spacing won't match their size.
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
        // These parameters go to whichever texture is bound, so the bind has to come first.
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
    // From (0, 0) to (3, 4) the length is 5 and the result (0.8, -0.6). Equal points return
    // earlier, which avoids dividing by zero.
    return TwoFloats(dy / length, -dx / length);
}

bool GLDrawerBase::connectedLineListsMatch(size_t count, size_t widths, size_t colours, size_t alphas) const {
    // Longer lists are accepted; only one shorter than the points is refused, since reading it per
    // point would run past its end.
    if (widths >= count && colours >= count && alphas >= count)
        return true;
    LOG(prefix << L"drawConnectedLines() needs a width, colour and alpha for each of its " << count
               << L" points; drawing nothing.");
    return false;
}
