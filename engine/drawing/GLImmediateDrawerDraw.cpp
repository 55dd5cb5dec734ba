// How GLImmediateDrawer's drawing reaches the screen: immediate-mode quads.
#include "drawing/GLImmediateDrawer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include <GL/glu.h>

#include <cmath>

namespace {

// Colour (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0, 0.5), to suit pictures whose pixels
// are premultiplied as well.
void setPremultipliedColour(const ThreeFloats& colour, float alpha) {
    glColor4f(colour.x * alpha, colour.y * alpha, colour.z * alpha, alpha);
}

// Texture coordinates always go to unit 0.
void vertex(float x, float y, float s, float t) {
    // glVertex2f emits the vertex with the current attributes, so the coordinates must be set
    // first.
    glTexCoord2f(s, t);
    glVertex2f(x, y);
}

} // namespace

void GLImmediateDrawer::bindTexture(GLuint texture) {
    // The shared record in textures stands for GL's real binding. A bind that bypassed it would
    // make this test skip a bind that is needed.
    if (texture == textures.boundTexture())
        return;
    // The pointer is null where the driver has no multitexturing; there is then just one unit and
    // nothing to select.
    if (glActiveTexture != nullptr)
        GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    textures.setBoundTexture(texture);
}

void GLImmediateDrawer::bindTextureKeepUnit(GLuint texture) {
    if (texture == textures.boundTexture())
        return;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    textures.setBoundTexture(texture);
}

// ---------------------------------------------------------------------------------------
// Images

namespace {

// The quad every image operation draws, in the model-view space its transform set up.
void drawTexturedQuad(float w, float h, float s0, float t0, float s1, float t1) {
    // glGetError is not allowed between glBegin and glEnd, so errors are checked once the quad is
    // closed.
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
    // Texture and shader state cannot change inside glBegin, so both are settled before the quad
    // starts.
    bindTexture(texture);
    pointShaderAtUnitZero();
    setPremultipliedColour(colour, alpha);
    drawTexturedQuad(w, h, s0, t0, s1, t1);
}

void GLImmediateDrawer::drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) {
    drawTextureQuad(entry.texture, entry.width, entry.height, entry.texX, entry.texY,
                    entry.texX + entry.texWidth, entry.texY + entry.texHeight, colour, alpha);
}

void GLImmediateDrawer::drawImagePart(const GLImageEntry& entry, const TwoFloats& scale,
                                      const TwoFloats& subPos, const TwoFloats& subSize,
                                      const ThreeFloats& colour, float alpha) {
    // subPos and subSize are fractions of the image, mapped into its own area of the texture. With
    // texX 0.25, texWidth 0.5, subPos.x 0.5 and subSize.x 0.25, s runs from 0.5 to 0.625, and an
    // image 64 units wide gives a quad of 16.
    const float s0 = entry.texX + entry.texWidth * subPos.x;
    const float t0 = entry.texY + entry.texHeight * subPos.y;
    // This multiplies the current model-view matrix and is not undone here, so it lasts until the
    // caller restores the matrix.
    GL_CHECK(glScalef(scale.x, scale.y, 1.0f));
    drawTextureQuad(entry.texture, entry.width * subSize.x, entry.height * subSize.y, s0, t0,
                    s0 + entry.texWidth * subSize.x, t0 + entry.texHeight * subSize.y, colour, alpha);
}

void GLImmediateDrawer::drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                                      const TwoFloats& texStart, const TwoFloats& texEnd,
                                      const ThreeFloats& colour, float alpha) {
    // Unlike the other image quads, this one is placed by pos itself instead of at the origin, and
    // texStart and texEnd go to GL as given, without the entry's texX and texWidth.
    bindTiledTexture(entry.texture);
    pointShaderAtUnitZero();
    setPremultipliedColour(colour, alpha);
    glBegin(GL_QUADS);
    vertex(pos.x, pos.y, texStart.x, texStart.y);
    vertex(pos.x + size.x, pos.y, texEnd.x, texStart.y);
    vertex(pos.x + size.x, pos.y + size.y, texEnd.x, texEnd.y);
    vertex(pos.x, pos.y + size.y, texStart.x, texEnd.y);
    GL_CHECK(glEnd());
}

// ---------------------------------------------------------------------------------------
// Lines and rectangles

void GLImmediateDrawer::drawLineBand(const std::wstring& imageName, const TwoFloats& start,
                                     const TwoFloats& end, const TwoFloats& d, float length,
                                     const ThreeFloats& colour, float alpha) {
    // The normal of the line, scaled to 4 units, so the band is 8 units wide in all. For d = (3,
    // 4) and length 5 it is (-3.2, 2.4). The length is a divisor and must not be zero.
    const float nx = 4.0f * -d.y / length;
    const float ny = 4.0f * d.x / length;

    bindTextureKeepUnit(textures.lineTexture(imageName));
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

// Draws one quad for each pair of neighbouring points except the first and last pair; the end
// points only give direction. Five points give the quads 1-2 and 2-3, and fewer than four give
// none, though two must exist for the first normal. Widths, colours and alphas are read at the
// same indices as the points.
void GLImmediateDrawer::drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                                      const std::vector<float>& widths,
                                      const std::vector<ThreeFloats>& colours,
                                      const std::vector<float>& alphas) {
    const size_t count = points.size();
    bindTextureKeepUnit(textures.lineTexture(imageName));
    pointShaderAtUnitZero();

    TwoFloats prev = normalBetween(points[0], points[1]);
    glBegin(GL_QUADS);
    for (size_t i = 1; i + 2 < count; ++i) {
        // The far edge takes the normal of the segment after it. The next quad starts at the same
        // point with the same normal and width, so neighbouring quads share an edge and leave no
        // gap at a bend.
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
            // Each end has its own colour and alpha, which smooth shading blends along the
            // segment. The current colour persists, so the first point's must be set again for the
            // last corner.
            setPremultipliedColour(colours[i + 1], alphas[i + 1]);
            vertex(b.x - next.x * wb, b.y - next.y * wb, 0.0f, 1.0f);
            vertex(b.x + next.x * wb, b.y + next.y * wb, 1.0f, 1.0f);
            setPremultipliedColour(colours[i], alphas[i]);
            vertex(a.x + prev.x * wa, a.y + prev.y * wa, 1.0f, 0.0f);
        }
        // Moves on even when the quad was skipped, so the following one starts from the normal at
        // its own first point.
        prev = next;
    }
    GL_CHECK(glEnd());
}

void GLImmediateDrawer::drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size,
                                           const float* vertexColours, const ThreeFloats& colour,
                                           float alpha) {
    // Texturing stays enabled, but with texture 0 bound, and as long as that has no image, the
    // quad shows its plain vertex colours. Unit and binding are set without asking the record,
    // which is then updated so the next bindTexture binds again.
    if (glActiveTexture != nullptr)
        GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    textures.setBoundTexture(0);
    if (vertexColours == nullptr) {
        setPremultipliedColour(colour, alpha);
        glBegin(GL_QUADS);
        vertex(pos.x, pos.y, 0.0f, 0.0f);
        vertex(pos.x + size.x, pos.y, 1.0f, 0.0f);
        vertex(pos.x + size.x, pos.y + size.y, 1.0f, 1.0f);
        vertex(pos.x, pos.y + size.y, 0.0f, 1.0f);
        GL_CHECK(glEnd());
        return;
    }
    // A gradient: the top colour for the top edge, the bottom one for the bottom edge.
    glBegin(GL_QUADS);
    // Two RGBA colours, eight floats in all, are sent as they stand: the colour and alpha
    // parameters have no effect on a gradient.
    glColor4fv(vertexColours);
    glVertex2f(pos.x, pos.y);
    glVertex2f(pos.x + size.x, pos.y);
    glColor4fv(vertexColours + 4);
    glVertex2f(pos.x + size.x, pos.y + size.y);
    glVertex2f(pos.x, pos.y + size.y);
    GL_CHECK(glEnd());
}

void GLImmediateDrawer::drawCachedText(const std::vector<PlacedGlyph>& cache, bool, const TwoFloats& pos,
                                       float scale, const ThreeFloats& colour, float alpha) {
    // The unnamed laidOut flag changes nothing here; the whole cache is handed on at each call.
    drawPlacedGlyphs(cache, pos, scale, colour, alpha);
}
