// Drawing operations, transforms, viewports and the frame buffer of GLImmediateDrawer.
#include "drawing/GLImmediateDrawer.h"

#include "helper/DebugFile.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

namespace {

void setPremultipliedColour(const ThreeFloats& colour, float alpha) {
    glColor4f(colour.x * alpha, colour.y * alpha, colour.z * alpha, alpha);
}

// Texture coordinates always go to unit 0.
void vertex(float x, float y, float s, float t) {
    glTexCoord2f(s, t);
    glVertex2f(x, y);
}

} // namespace

void GLImmediateDrawer::bindTexture(GLuint texture) {
    if (texture == boundTexture)
        return;
    if (glActiveTexture != nullptr)
        GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    boundTexture = texture;
}

void GLImmediateDrawer::bindTextureKeepUnit(GLuint texture) {
    if (texture == boundTexture)
        return;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    boundTexture = texture;
}

// ---------------------------------------------------------------------------------------
// Images

namespace {

// The quad every image operation draws, in the model-view space its transform set up.
void drawTexturedQuad(float w, float h, float s0, float t0, float s1, float t1) {
    glBegin(GL_QUADS);
    vertex(0.0f, 0.0f, s0, t0);
    vertex(w, 0.0f, s1, t0);
    vertex(w, h, s1, t1);
    vertex(0.0f, h, s0, t1);
    GL_CHECK(glEnd());
}

} // namespace

void GLImmediateDrawer::drawTextureQuad(GLuint texture, float w, float h, float s0, float t0, float s1,
                                        float t1, const ThreeFloats& colour, float alpha) {
    bindTexture(texture);
    pointShaderAtUnitZero();
    setPremultipliedColour(colour, alpha);
    drawTexturedQuad(w, h, s0, t0, s1, t1);
}

void GLImmediateDrawer::drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                                  const ThreeFloats& colour, float alpha) {
    const ImageEntry entry = imageEntry(name);
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glPushMatrix());
    GL_CHECK(glTranslatef(pos.x, pos.y, 0.0f));
    GL_CHECK(glScalef(scale.x, scale.y, 1.0f));
    drawTextureQuad(entry.texture, entry.width, entry.height, entry.texX, entry.texY,
                    entry.texX + entry.texWidth, entry.texY + entry.texHeight, colour, alpha);
    GL_CHECK(glPopMatrix());
}

void GLImmediateDrawer::drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle,
                                         const TwoFloats& pivot, const TwoFloats& scale,
                                         const ThreeFloats& colour, float alpha) {
    const ImageEntry entry = imageEntry(name);
    const float pivotX = pivot.x * scale.x;
    const float pivotY = pivot.y * scale.y;
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glPushMatrix());
    GL_CHECK(glTranslatef(pos.x, pos.y, 0.0f));
    GL_CHECK(glTranslatef(pivotX, pivotY, 0.0f));
    // y points down, so GL's counter-clockwise turn shows clockwise on screen.
    GL_CHECK(glRotatef(angle * degreesPerRadian, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glTranslatef(-pivotX, -pivotY, 0.0f));
    GL_CHECK(glScalef(scale.x, scale.y, 1.0f));
    drawTextureQuad(entry.texture, entry.width, entry.height, entry.texX, entry.texY,
                    entry.texX + entry.texWidth, entry.texY + entry.texHeight, colour, alpha);
    GL_CHECK(glPopMatrix());
}

void GLImmediateDrawer::drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                                     const TwoFloats& subSize, const TwoFloats& scale,
                                     const ThreeFloats& colour, float alpha) {
    const ImageEntry entry = imageEntry(name);
    const float s0 = entry.texX + entry.texWidth * subPos.x;
    const float t0 = entry.texY + entry.texHeight * subPos.y;
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glPushMatrix());
    GL_CHECK(glTranslatef(pos.x, pos.y, 0.0f));
    GL_CHECK(glScalef(scale.x, scale.y, 1.0f));
    drawTextureQuad(entry.texture, entry.width * subSize.x, entry.height * subSize.y, s0, t0,
                    s0 + entry.texWidth * subSize.x, t0 + entry.texHeight * subSize.y, colour, alpha);
    GL_CHECK(glPopMatrix());
}

void GLImmediateDrawer::drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                                       const TwoFloats& texOffset, const TwoFloats& texExtent,
                                       const ThreeFloats& colour, float alpha) {
    const ImageEntry entry = imageEntry(name);
    bindTiledTexture(entry.texture);
    pointShaderAtUnitZero();
    setPremultipliedColour(colour, alpha);
    const float s1 = texOffset.x + texExtent.x;
    const float t1 = texOffset.y + texExtent.y;
    glBegin(GL_QUADS);
    vertex(pos.x, pos.y, texOffset.x, texOffset.y);
    vertex(pos.x + size.x, pos.y, s1, texOffset.y);
    vertex(pos.x + size.x, pos.y + size.y, s1, t1);
    vertex(pos.x, pos.y + size.y, texOffset.x, t1);
    GL_CHECK(glEnd());
}

// ---------------------------------------------------------------------------------------
// Lines and rectangles

void GLImmediateDrawer::drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                                 const ThreeFloats& colour, float alpha) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to be wide across.
    if (length == 0.0f)
        return;
    const float nx = 4.0f * -dy / length;
    const float ny = 4.0f * dx / length;

    bindTextureKeepUnit(lineTexture(imageName));
    pointShaderAtUnitZero();
    setPremultipliedColour(colour, alpha);
    // The texture's horizontal runs across the band, its vertical along it.
    glBegin(GL_QUADS);
    vertex(start.x + nx, start.y + ny, 0.0f, 0.0f);
    vertex(end.x + nx, end.y + ny, 0.0f, 1.0f);
    vertex(end.x - nx, end.y - ny, 1.0f, 1.0f);
    vertex(start.x - nx, start.y - ny, 1.0f, 0.0f);
    GL_CHECK(glEnd());
}

void GLImmediateDrawer::drawConnectedLines(const std::wstring& imageName,
                                           const std::vector<TwoFloats>& points,
                                           const std::vector<float>& widths,
                                           const std::vector<ThreeFloats>& colours,
                                           const std::vector<float>& alphas) {
    const size_t count = points.size();
    // The first and last point only steer the ends, so fewer than four draw nothing.
    if (count <= 3)
        return;
    if (!connectedLineListsMatch(count, widths.size(), colours.size(), alphas.size()))
        return;

    bindTextureKeepUnit(lineTexture(imageName));
    pointShaderAtUnitZero();

    TwoFloats prev = normalBetween(points[0], points[1]);
    glBegin(GL_QUADS);
    for (size_t i = 1; i + 2 < count; ++i) {
        const TwoFloats next = normalBetween(points[i + 1], points[i + 2]);
        // Skip the joint where the strip would fold straight back on itself.
        const float turn = std::atan2(next.x - prev.x, next.y - prev.y);
        if (std::fabs(turn) < 3.141592f) {
            const TwoFloats& a = points[i];
            const TwoFloats& b = points[i + 1];
            const float wa = widths[i];
            const float wb = widths[i + 1];
            setPremultipliedColour(colours[i], alphas[i]);
            vertex(a.x - prev.x * wa, a.y - prev.y * wa, 0.0f, 0.0f);
            setPremultipliedColour(colours[i + 1], alphas[i + 1]);
            vertex(b.x - next.x * wb, b.y - next.y * wb, 0.0f, 1.0f);
            vertex(b.x + next.x * wb, b.y + next.y * wb, 1.0f, 1.0f);
            setPremultipliedColour(colours[i], alphas[i]);
            vertex(a.x + prev.x * wa, a.y + prev.y * wa, 1.0f, 0.0f);
        }
        prev = next;
    }
    GL_CHECK(glEnd());
}

void GLImmediateDrawer::fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                                 float alpha) {
    if (glActiveTexture != nullptr)
        GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    boundTexture = 0;
    setPremultipliedColour(colour, alpha);
    glBegin(GL_QUADS);
    vertex(pos.x, pos.y, 0.0f, 0.0f);
    vertex(pos.x + size.x, pos.y, 1.0f, 0.0f);
    vertex(pos.x + size.x, pos.y + size.y, 1.0f, 1.0f);
    vertex(pos.x, pos.y + size.y, 0.0f, 1.0f);
    GL_CHECK(glEnd());
}

void GLImmediateDrawer::fillGradientRect(const TwoFloats& pos, const TwoFloats& size,
                                         const ThreeFloats& topColour, const ThreeFloats& bottomColour,
                                         float topAlpha, float bottomAlpha) {
    if (glActiveTexture != nullptr)
        GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    boundTexture = 0;
    glBegin(GL_QUADS);
    setPremultipliedColour(topColour, topAlpha);
    glVertex2f(pos.x, pos.y);
    glVertex2f(pos.x + size.x, pos.y);
    setPremultipliedColour(bottomColour, bottomAlpha);
    glVertex2f(pos.x + size.x, pos.y + size.y);
    glVertex2f(pos.x, pos.y + size.y);
    GL_CHECK(glEnd());
}

// ---------------------------------------------------------------------------------------
// Transforms

void GLImmediateDrawer::translate(const TwoFloats& offset) {
    GL_CHECK(glTranslatef(offset.x, offset.y, 0.0f));
}

void GLImmediateDrawer::scale(const TwoFloats& factors) {
    GL_CHECK(glScalef(factors.x, factors.y, 0.0f));
}

void GLImmediateDrawer::rotate(float angle, const TwoFloats& centre) {
    GL_CHECK(glTranslatef(centre.x, centre.y, 0.0f));
    GL_CHECK(glRotatef(angle * degreesPerRadian, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glTranslatef(-centre.x, -centre.y, 0.0f));
}

// ---------------------------------------------------------------------------------------
// Viewports and the frame buffer

void GLImmediateDrawer::setSubViewport(const TwoFloats& pos, const TwoFloats& size) {
    const PixelRect rect = subViewportRect(pos, size);
    GL_CHECK(glViewport(rect.x, rect.y, rect.width, rect.height));
    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(0.0, size.x, size.y, 0.0));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
}

void GLImmediateDrawer::resetViewport() {
    GL_CHECK(glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                        static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height)));
    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(0.0, drawingAreaSize.x, drawingAreaSize.y, 0.0));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
}

void GLImmediateDrawer::startDrawingToFrameBuffer() {
    if (!frameBuffer) {
        LOG(L"GLImmediateDrawer: No frame buffer to draw into.");
        return;
    }
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer.get()));
    GL_CHECK(glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT));
    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(
        glViewport(0, 0, static_cast<GLsizei>(drawingAreaSize.x), static_cast<GLsizei>(drawingAreaSize.y)));
    // y runs up here, against the window: the texture's first row is GL's bottom row, and
    // drawing the frame-buffer image with y down then shows it upright.
    GL_CHECK(gluOrtho2D(0.0, drawingAreaSize.x, 0.0, drawingAreaSize.y));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
}

void GLImmediateDrawer::stopDrawingToFrameBuffer() {
    if (glBindFramebufferEXT != nullptr)
        GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0));
    resetViewport();
}
