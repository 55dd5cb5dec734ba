// How GLESDrawer's drawing reaches the screen: quads of vertex arrays, cached texts, matrices
// of its own, the core frame buffer.
#include "drawing/GLESDrawer.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------
// Images

void GLESDrawer::drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) {
    // The program only: the matrix, colour, texture and vertices go with the held draw, and
    // drawHeld sets them when the draw is made.
    programs.activate(programs.forTextured(plainDrawing()));
    // An image never loaded has no vertices and nothing to show.
    if (entry.vertexArray != 0) {
        GLESHeldDraws::HeldDraw draw = heldDraws.make(entry.texture, colour, alpha);
        draw.vertexArray = entry.vertexArray;
        draw.firstVertex = entry.firstVertex;
        heldDraws.drawCovered(entry.coverage, entry.width, entry.height, true, 0.0f, 1.0f, 0.0f, 1.0f, alpha,
                              draw);
    }
}

void GLESDrawer::drawSubImageQuad(const GLImageEntry& entry, const float texCoords[8], bool trimX, float u0,
                                  float u1, float v0, float v1, const ThreeFloats& colour, float alpha) {
    // As drawImageQuad: drawHeld streams the texture coordinates in with the rest.
    programs.activate(programs.forTextured(plainDrawing()));
    if (arrays.sub() != 0) {
        GLESHeldDraws::HeldDraw draw = heldDraws.make(entry.texture, colour, alpha);
        draw.vertexArray = arrays.sub();
        draw.streamed = true;
        std::copy(texCoords, texCoords + 8, draw.texCoords);
        heldDraws.drawCovered(entry.coverage, 1.0f, 1.0f, trimX, u0, u1, v0, v1, alpha, draw);
    }
}

void GLESDrawer::drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                               const TwoFloats& subSize, const ThreeFloats& colour, float alpha) {
    const float s0 = entry.texX + entry.texWidth * subPos.x;
    const float t0 = entry.texY + entry.texHeight * subPos.y;
    const float s1 = entry.texX + entry.texWidth * (subPos.x + subSize.x);
    const float t1 = entry.texY + entry.texHeight * (subPos.y + subSize.y);
    const float texCoords[8] = {s0, t0, s0, t1, s1, t0, s1, t1};
    // The unit quad of the sub-image array, stretched to the part's size.
    programs.modelview.scale(scale.x * entry.width * subSize.x, scale.y * entry.height * subSize.y, 1.0f);
    drawSubImageQuad(entry, texCoords, true, subPos.x, subPos.x + subSize.x, subPos.y, subPos.y + subSize.y,
                     colour, alpha);
}

void GLESDrawer::drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                               const TwoFloats& texStart, const TwoFloats& texEnd, const ThreeFloats& colour,
                               float alpha) {
    // Repeating is the texture's own state: draws held back from before it repeated must
    // be made while it still clamps.
    if (entry.texture != 0 && repeatingTextures.insert(entry.texture).second)
        heldDraws.drawHeld();
    bindTiledTexture(entry.texture);
    const float texCoords[8] = {texStart.x, texStart.y, texStart.x, texEnd.y,
                                texEnd.x,   texStart.y, texEnd.x,   texEnd.y};
    programs.modelview.push();
    programs.modelview.translate(pos.x, pos.y, 0.0f);
    programs.modelview.scale(size.x, size.y, 1.0f);
    // Rows of the picture are rows of its texture only when it fills the texture.
    const bool fillsTexture = entry.texY == 0.0f && entry.texHeight == 1.0f;
    drawSubImageQuad(entry, texCoords, false, 0.0f, 1.0f, fillsTexture ? texStart.y : -1.0f, texEnd.y, colour,
                     alpha);
    programs.pop();
}

// ---------------------------------------------------------------------------------------
// Lines and rectangles

void GLESDrawer::drawLineBand(const std::wstring& imageName, const TwoFloats& start, const TwoFloats&,
                              const TwoFloats& d, float length, const ThreeFloats& colour, float alpha) {
    const GLImageEntry* image = textures.lineImage(imageName);
    if (image == nullptr)
        return;
    // The image's strip turned to run from start to end and stretched along the line; its
    // width (8 units for the default line) lies across it, centred on the line.
    programs.modelview.push();
    programs.modelview.translate(start.x - 4.0f, start.y, 0.0f);
    programs.modelview.translate(4.0f, 0.0f, 0.0f);
    programs.modelview.rotate(std::atan2(d.x, d.y), 0.0f, 0.0f, 1.0f);
    programs.modelview.translate(-4.0f, 0.0f, 0.0f);
    programs.modelview.scale(1.0f, length / 8.0f, 0.0f);
    drawImageQuad(*image, colour, alpha);
    programs.pop();
}

void GLESDrawer::drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                               const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                               const std::vector<float>& alphas) {
    // Unlike the fixed-function renderer, which draws from the second point to the last
    // but one and leaves out sharp reversals, this strip runs from the first point to the
    // last but two, every joint included. Both are what the game was tuned with.
    if (arrays.line() == 0)
        return;
    programs.modelview.push();
    programs.activate(programs.selected());
    programs.uploadModelview();
    bindTexture(textures.lineTexture(imageName));
    const GLsizei vertices = arrays.streamLineStrip(points, widths, colours, alphas);
    // The shader mixes the colour uniform into the vertex colours at weight 0, which can still
    // round by what the uniform holds: zero makes the strip independent of the draw before.
    programs.setColourUniform(ThreeFloats(0.0f, 0.0f, 0.0f), 0.0f);
    programs.setUseVertexColour(true);
    untouched = false;
    GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, 0, vertices));
    programs.setUseVertexColour(false);
    programs.modelview.pop();
    programs.uploadModelview();
}

void GLESDrawer::drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                                    const ThreeFloats& colour, float alpha) {
    // Black, at any alpha, over a window that still holds only the black clear changes no
    // pixel: the title screen's first fill costs nothing.
    if (vertexColours == nullptr && untouched && plainDrawing() && colour.x * alpha == 0.0f &&
        colour.y * alpha == 0.0f && colour.z * alpha == 0.0f)
        return;
    // Opaque fills replace what is below: blending would give the same pixels, dearer. A
    // gradient is opaque when all four corners are.
    const bool opaqueCorners =
        vertexColours == nullptr
            ? alpha >= 1.0f
            : std::min({vertexColours[3], vertexColours[7], vertexColours[11], vertexColours[15]}) >= 1.0f;
    const bool opaque = opaqueCorners && plainDrawing();
    if (opaque && vertexColours == nullptr && untouched &&
        heldDraws.clearViewportIfCovered(pos, size, colour, alpha))
        return;
    programs.activate(vertexColours == nullptr ? programs.forFill(plainDrawing())
                                               : programs.forGradient(plainDrawing()));
    programs.modelview.push();
    programs.modelview.translate(pos.x, pos.y, 0.0f);
    programs.modelview.scale(size.x, size.y, 1.0f);
    programs.uploadModelview();
    if (textures.boundTexture() != 0) {
        GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
        textures.setBoundTexture(0);
    }
    programs.setColourUniform(colour, alpha);
    if (arrays.quad() != 0) {
        arrays.bindVertexArray(arrays.quad());
        if (vertexColours != nullptr)
            arrays.streamQuadColours(vertexColours);
        programs.setTextureExists(false);
        programs.setUseVertexColour(vertexColours != nullptr);
        untouched = false;
        if (opaque)
            GL_CHECK(glDisable(GL_BLEND));
        GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
        if (opaque)
            GL_CHECK(glEnable(GL_BLEND));
        programs.setTextureExists(true);
        if (vertexColours != nullptr)
            programs.setUseVertexColour(false);
    }
    programs.modelview.pop();
    programs.uploadModelview();
}

// ---------------------------------------------------------------------------------------
// The frame buffer

void GLESDrawer::frameBufferBound(bool on) {
    // The shortcuts must know where they draw: the buffer is the drawing area's size
    // wherever the window puts the area, and it still holds the last frame drawn into it.
    toFrameBuffer = on;
    if (!on)
        return;
    untouched = false;
    programs.loadIdentity();
}

bool GLESDrawer::plainDrawing() const {
    return pixelShortcuts && blendModes.initial() && programs.selected() != nullptr &&
           shaders.currentName() == defaultShaderName;
}

void GLESDrawer::toWindow(float x, float y, float& windowX, float& windowY) const {
    programs.toWindow(x, y, viewportInUse(), windowX, windowY);
}

// ---------------------------------------------------------------------------------------
// Textures and cached text

void GLESDrawer::bindTexture(GLuint texture) {
    if (texture == textures.boundTexture())
        return;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    textures.setBoundTexture(texture);
    if (!programs.texturing())
        programs.setTextureExists(true);
}

void GLESDrawer::drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                                float scale, const ThreeFloats& colour, float alpha) {
    // Laid out at scale 1 (layoutAtUnitScale); the whole layout is scaled when drawn.
    GLESTextCache::Entry* entry = textCache.entryFor(cache, laidOut, textures);
    if (entry == nullptr)
        return;
    programs.modelview.push();
    programs.modelview.translate(pos.x, pos.y, 0.0f);
    if (scale != 1.0f)
        programs.modelview.scale(scale, scale, 1.0f);
    programs.activate(programs.forTextured(plainDrawing()));
    programs.uploadModelview();
    programs.setColourUniform(colour, alpha);
    arrays.bindVertexArray(entry->array.get());
    untouched = false;
    for (const GLESTextCache::Run& run : entry->runs) {
        bindTexture(run.texture);
        GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, run.first, run.count));
    }
    programs.modelview.pop();
    programs.uploadModelview();
    entry->age = 0;
}
