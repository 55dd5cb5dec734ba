// Drawing operations, transforms, viewports and the frame buffer of GLESDrawer.
#include "drawing/GLESDrawer.h"

#include "helper/DebugFile.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------
// Images

void GLESDrawer::drawImageStrip(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) {
    // The program only: the matrix, colour, texture and vertices go with the held draw, and
    // drawHeld sets them when the draw is made.
    activate(programFor(true));
    // An image never loaded has no vertices and nothing to show.
    if (entry.vertexArray != 0) {
        HeldDraw draw = heldDraw(entry.texture, colour, alpha);
        draw.vertexArray = entry.vertexArray;
        draw.firstVertex = entry.firstVertex;
        drawCovered(entry.coverage, entry.width, entry.height, true, 0.0f, 1.0f, 0.0f, 1.0f, alpha, draw);
    }
    modelview.pop();
    uploadModelview();
}

void GLESDrawer::drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                           const ThreeFloats& colour, float alpha) {
    const GLImageEntry& entry = imageEntry(name);
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    if (scale.x != 1.0f || scale.y != 1.0f)
        modelview.scale(scale.x, scale.y, 1.0f);
    drawImageStrip(entry, colour, alpha);
}

void GLESDrawer::drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle,
                                  const TwoFloats& pivot, const TwoFloats& scale, const ThreeFloats& colour,
                                  float alpha) {
    const GLImageEntry& entry = imageEntry(name);
    const float pivotX = pivot.x * scale.x;
    const float pivotY = pivot.y * scale.y;
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    modelview.translate(pivotX, pivotY, 0.0f);
    // The matrix stack turns the other way round to GL; negated, positive stays clockwise.
    modelview.rotate(-angle, 0.0f, 0.0f, 1.0f);
    modelview.translate(-pivotX, -pivotY, 0.0f);
    if (scale.x != 1.0f || scale.y != 1.0f)
        modelview.scale(scale.x, scale.y, 1.0f);
    drawImageStrip(entry, colour, alpha);
}

void GLESDrawer::drawSubImageQuad(const GLImageEntry& entry, const float texCoords[8], bool trimX, float u0,
                                  float u1, float v0, float v1, const ThreeFloats& colour, float alpha) {
    // As drawImageStrip: drawHeld streams the texture coordinates in with the rest.
    activate(programFor(true));
    if (subArray) {
        HeldDraw draw = heldDraw(entry.texture, colour, alpha);
        draw.vertexArray = subArray.get();
        draw.streamed = true;
        std::copy(texCoords, texCoords + 8, draw.texCoords);
        drawCovered(entry.coverage, 1.0f, 1.0f, trimX, u0, u1, v0, v1, alpha, draw);
    }
    modelview.pop();
    uploadModelview();
}

void GLESDrawer::drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                              const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                              float alpha) {
    const GLImageEntry& entry = imageEntry(name);
    const float s0 = entry.texX + entry.texWidth * subPos.x;
    const float t0 = entry.texY + entry.texHeight * subPos.y;
    const float s1 = entry.texX + entry.texWidth * (subPos.x + subSize.x);
    const float t1 = entry.texY + entry.texHeight * (subPos.y + subSize.y);
    const float texCoords[8] = {s0, t0, s0, t1, s1, t0, s1, t1};
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    modelview.scale(scale.x * entry.width * subSize.x, scale.y * entry.height * subSize.y, 1.0f);
    drawSubImageQuad(entry, texCoords, true, subPos.x, subPos.x + subSize.x, subPos.y, subPos.y + subSize.y,
                     colour, alpha);
}

void GLESDrawer::drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                                const TwoFloats& texOffset, const TwoFloats& texExtent,
                                const ThreeFloats& colour, float alpha) {
    const GLImageEntry& entry = imageEntry(name);
    // Repeating is the texture's own state: draws held back from before it repeated must
    // be made while it still clamps.
    if (entry.texture != 0 && repeatingTextures.insert(entry.texture).second)
        drawHeld();
    bindTiledTexture(entry.texture);
    const float s1 = texOffset.x + texExtent.x;
    const float t1 = texOffset.y + texExtent.y;
    const float texCoords[8] = {texOffset.x, texOffset.y, texOffset.x, t1, s1, texOffset.y, s1, t1};
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    modelview.scale(size.x, size.y, 1.0f);
    // Rows of the picture are rows of its texture only when it fills the texture.
    const bool fillsTexture = entry.texY == 0.0f && entry.texHeight == 1.0f;
    drawSubImageQuad(entry, texCoords, false, 0.0f, 1.0f, fillsTexture ? texOffset.y : -1.0f,
                     texOffset.y + texExtent.y, colour, alpha);
}

// ---------------------------------------------------------------------------------------
// Lines and rectangles

void GLESDrawer::drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                          const ThreeFloats& colour, float alpha) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to be wide across.
    if (length == 0.0f)
        return;
    const GLImageEntry* image = lineImage(imageName);
    if (image == nullptr)
        return;
    // The image's strip turned to run from start to end and stretched along the line; its
    // width (8 units for the default line) lies across it, centred on the line.
    modelview.push();
    modelview.translate(start.x - 4.0f, start.y, 0.0f);
    modelview.translate(4.0f, 0.0f, 0.0f);
    modelview.rotate(std::atan2(dx, dy), 0.0f, 0.0f, 1.0f);
    modelview.translate(-4.0f, 0.0f, 0.0f);
    modelview.scale(1.0f, length / 8.0f, 0.0f);
    drawImageStrip(*image, colour, alpha);
}

void GLESDrawer::drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                                    const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                                    const std::vector<float>& alphas) {
    drawHeld();
    const size_t count = points.size();
    // Unlike the fixed-function renderer, which draws from the second point to the last
    // but one and leaves out sharp reversals, this strip runs from the first point to the
    // last but two, every joint included. Both are what the game was tuned with; three
    // points or fewer show nothing in either.
    if (count <= 3 || !lineArray)
        return;
    if (!connectedLineListsMatch(count, widths.size(), colours.size(), alphas.size()))
        return;
    if (count > linePoints) {
        lineFloats.resize(count * 2 * 6);
        fillLineTexCoords(count);
    }
    TwoFloats n = normalBetween(points[0], points[1]);
    size_t written = 0;
    for (size_t i = 0; i + 3 <= count; ++i) {
        const float a = alphas[i];
        const float r = colours[i].x * a, g = colours[i].y * a, b = colours[i].z * a;
        const float w = widths[i];
        float* f = &lineFloats[written * 6];
        const float vertexPair[12] = {points[i].x - n.x * w, points[i].y - n.y * w, r, g, b, a,
                                      points[i].x + n.x * w, points[i].y + n.y * w, r, g, b, a};
        std::copy(vertexPair, vertexPair + 12, f);
        written += 2;
        n = normalBetween(points[i + 1], points[i + 2]);
    }
    modelview.push();
    activate(current);
    uploadModelview();
    bindTexture(lineTexture(imageName));
    bindVertexArray(lineArray.get());
    bindArrayBuffer(lineVertices.get());
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineFloats.size() * sizeof(float)),
                          lineFloats.data(), GL_STREAM_DRAW));
    // The shader mixes the colour uniform into the vertex colours at weight 0, which can still
    // round by what the uniform holds: zero makes the strip independent of the draw before.
    setColourUniform(ThreeFloats(0.0f, 0.0f, 0.0f), 0.0f);
    setUseVertexColour(true);
    untouched = false;
    GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(2 * count - 4)));
    setUseVertexColour(false);
    modelview.pop();
    uploadModelview();
}

void GLESDrawer::drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                                    const ThreeFloats& colour, float alpha) {
    drawHeld();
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
    if (opaque && vertexColours == nullptr && untouched && clearViewportIfCovered(pos, size, colour, alpha))
        return;
    activate(vertexColours == nullptr ? programFor(false) : leanOr(leanGradient));
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    modelview.scale(size.x, size.y, 1.0f);
    uploadModelview();
    if (boundTexture != 0) {
        GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
        boundTexture = 0;
    }
    setColourUniform(colour, alpha);
    if (quadArray) {
        bindVertexArray(quadArray.get());
        if (vertexColours != nullptr) {
            bindArrayBuffer(quadColours.get());
            GL_CHECK(glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), vertexColours, GL_STREAM_DRAW));
        }
        setTextureExists(false);
        setUseVertexColour(vertexColours != nullptr);
        untouched = false;
        if (opaque)
            GL_CHECK(glDisable(GL_BLEND));
        GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
        if (opaque)
            GL_CHECK(glEnable(GL_BLEND));
        setTextureExists(true);
        if (vertexColours != nullptr)
            setUseVertexColour(false);
    }
    modelview.pop();
    uploadModelview();
}

void GLESDrawer::fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                          float alpha) {
    drawUntexturedQuad(pos, size, nullptr, colour, alpha);
}

void GLESDrawer::fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                                  const ThreeFloats& bottomColour, float topAlpha, float bottomAlpha) {
    const float top[4] = {topColour.x * topAlpha, topColour.y * topAlpha, topColour.z * topAlpha, topAlpha};
    const float bottom[4] = {bottomColour.x * bottomAlpha, bottomColour.y * bottomAlpha,
                             bottomColour.z * bottomAlpha, bottomAlpha};
    // Vertices (0, 0), (0, 1), (1, 0), (1, 1): the first and third are the top edge.
    float colours[16];
    for (int v = 0; v < 4; ++v) {
        const float* from = v % 2 == 0 ? top : bottom;
        std::copy(from, from + 4, colours + v * 4);
    }
    drawUntexturedQuad(pos, size, colours, topColour, topAlpha);
}

// ---------------------------------------------------------------------------------------
// Transforms

void GLESDrawer::translate(const TwoFloats& offset) {
    modelview.translate(offset.x, offset.y, 0.0f);
    uploadModelview();
}

void GLESDrawer::scale(const TwoFloats& factors) {
    modelview.scale(factors.x, factors.y, 0.0f);
    uploadModelview();
}

void GLESDrawer::rotate(float angle, const TwoFloats& centre) {
    modelview.translate(centre.x, centre.y, 0.0f);
    modelview.rotate(-angle, 0.0f, 0.0f, 1.0f);
    modelview.translate(-centre.x, -centre.y, 0.0f);
    uploadModelview();
}

// ---------------------------------------------------------------------------------------
// Viewports and the frame buffer

void GLESDrawer::setSubViewport(const TwoFloats& pos, const TwoFloats& size) {
    drawHeld();
    const PixelRect rect = subViewportRect(pos, size);
    setViewport(rect.x, rect.y, rect.width, rect.height);
    projection.loadOrtho(0.0f, size.x, size.y, 0.0f);
    uploadProjection();
}

void GLESDrawer::resetViewport() {
    drawHeld();
    setViewport(static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
                static_cast<int>(viewport.height));
    projection.loadOrtho(0.0f, drawingAreaSize.x, drawingAreaSize.y, 0.0f);
    uploadProjection();
}

void GLESDrawer::startDrawingToFrameBuffer() {
    drawHeld();
    if (!frameBuffer) {
        LOG(L"GLESDrawer: No frame buffer to draw into.");
        return;
    }
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer.get()));
    // The shortcuts must know where they draw: the buffer is the drawing area's size
    // wherever the window puts the area, and it still holds the last frame drawn into it.
    toFrameBuffer = true;
    untouched = false;
    modelview.loadIdentity();
    uploadModelview();
    setViewport(0, 0, static_cast<int>(drawingAreaSize.x), static_cast<int>(drawingAreaSize.y));
    // y runs up here, against the window, as in the fixed-function renderer: the texture's
    // first row is GL's bottom row, so drawing the frame-buffer image with y down then
    // shows it upright, and both renderers give the same picture.
    projection.loadOrtho(0.0f, drawingAreaSize.x, 0.0f, drawingAreaSize.y);
    uploadProjection();
}

void GLESDrawer::stopDrawingToFrameBuffer() {
    drawHeld();
    if (glBindFramebuffer != nullptr)
        GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    toFrameBuffer = false;
    resetViewport();
}

void GLESDrawer::setViewport(int x, int y, int width, int height) {
    GL_CHECK(glViewport(x, y, width, height));
    glViewportRect = PixelRect{x, y, width, height};
}

bool GLESDrawer::plainDrawing() const {
    return pixelShortcuts && initialBlending && current != nullptr && currentShader == defaultShaderName;
}

void GLESDrawer::toWindow(float x, float y, float& windowX, float& windowY) const {
    const float* m = modelview.data();
    const float* p = projection.data(); // row by row
    const float modelX = m[0] * x + m[4] * y + m[12];
    const float modelY = m[1] * x + m[5] * y + m[13];
    const float ndcX = p[0] * modelX + p[1] * modelY + p[3];
    const float ndcY = p[4] * modelX + p[5] * modelY + p[7];
    windowX = static_cast<float>(glViewportRect.x) +
              (ndcX + 1.0f) * 0.5f * static_cast<float>(glViewportRect.width);
    windowY = static_cast<float>(glViewportRect.y) +
              (ndcY + 1.0f) * 0.5f * static_cast<float>(glViewportRect.height);
}

bool GLESDrawer::clearViewportIfCovered(const TwoFloats& pos, const TwoFloats& size,
                                        const ThreeFloats& colour, float alpha) {
    // A background fill over the whole viewport, first thing in a frame, is the clear
    // in another colour: the rasteriser clears far faster than it fills.
    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    modelview.scale(size.x, size.y, 1.0f);
    const float* m = modelview.data();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const bool axisAligned = m[1] == 0.0f && m[4] == 0.0f;
    if (axisAligned) {
        toWindow(0.0f, 0.0f, x0, y0);
        toWindow(1.0f, 1.0f, x1, y1);
    }
    modelview.pop();
    const PixelRect& v = glViewportRect;
    if (!axisAligned || std::min(x0, x1) > float(v.x) || std::max(x0, x1) < float(v.x + v.width) ||
        std::min(y0, y1) > float(v.y) || std::max(y0, y1) < float(v.y + v.height))
        return false;
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
    GL_CHECK(glScissor(v.x, v.y, v.width, v.height));
    // The fill's premultiplied colour as the shader writes it: clamped, alpha 1.
    GL_CHECK(glClearColor(std::min(colour.x * alpha, 1.0f), std::min(colour.y * alpha, 1.0f),
                          std::min(colour.z * alpha, 1.0f), 1.0f));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));
    GL_CHECK(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    untouched = false;
    return true;
}
