// How the shader drawer draws a picture: only where it can show, without blending where it
// is opaque, and held back until something else needs the screen, so that what a later
// opaque piece hides is never drawn.
#include "drawing/GLESHeldDraws.h"

#include "drawing/GLESDrawer.h"

#include "drawing/GLApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

GLESHeldDraws::HeldDraw GLESHeldDraws::make(GLuint texture, const ThreeFloats& colour, float alpha) const {
    HeldDraw draw;
    draw.program = drawer.programs.inUse();
    const float* m = drawer.programs.modelview.data();
    std::copy(m, m + 16, draw.modelview);
    const float premultiplied[4] = {colour.x * alpha, colour.y * alpha, colour.z * alpha, alpha};
    std::copy(premultiplied, premultiplied + 4, draw.colour);
    draw.texture = texture;
    return draw;
}

bool GLESHeldDraws::holding() const {
    return holdDraws && !drawer.toFrameBuffer && drawer.plainDrawing();
}

void GLESHeldDraws::drawCovered(const ImageCoverage& c, float quadWidth, float quadHeight, bool trimX,
                                float u0, float u1, float v0, float v1, float alpha, const HeldDraw& draw) {
    drawer.untouched = false;
    const float* m = drawer.programs.modelview.data();
    // Only an unrotated, unskewed quad maps rows and columns of the image to window rows
    // and columns; and only plain drawing is known to show nothing for transparent texels.
    // (A float sum such as 0.01 + 0.99 may pass 1 by a rounding step.)
    const bool withinImage = v0 >= 0.0f && v1 <= 1.00001f && v1 > v0;
    if (!drawer.plainDrawing() || m[1] != 0.0f || m[4] != 0.0f || !withinImage || (trimX && !(u1 > u0))) {
        issue(draw, true, nullptr);
        return;
    }
    // The pixels the quad surely covers: their centres lie inside it by more than rounding.
    HeldDraw placed = draw;
    {
        float ax, ay, bx, by;
        drawer.toWindow(0.0f, 0.0f, ax, ay);
        drawer.toWindow(quadWidth, quadHeight, bx, by);
        const float slack = 1.0e-3f;
        auto inside = [slack](float a, float b, int& first, int& count) {
            first = static_cast<int>(std::floor(std::min(a, b) - 0.5f + slack)) + 1;
            count = static_cast<int>(std::ceil(std::max(a, b) - 0.5f - slack)) - first;
        };
        inside(ax, bx, placed.inside.x, placed.inside.width);
        inside(ay, by, placed.inside.y, placed.inside.height);
    }
    if (!c.bands.empty() && trimX && u0 == 0.0f && u1 == 1.0f && v0 == 0.0f && v1 == 1.0f) {
        drawBanded(c.bands, quadWidth, quadHeight, alpha, placed);
        return;
    }
    const float top = std::max(c.top, v0);
    const float bottom = std::min(c.bottom, v1);
    const float left = trimX ? std::max(c.left, u0) : u0;
    const float right = trimX ? std::min(c.right, u1) : u1;
    if (bottom <= top || (trimX && right <= left))
        return; // nothing there to show
    // Opaque part: a rectangle of a picture, or for a tiled picture (whose columns repeat)
    // the rows that are opaque all across.
    const float opaqueLeft = trimX ? c.opaqueLeft : u0;
    const float opaqueRight = trimX ? c.opaqueRight : u1;
    const float opaqueTop = std::max(trimX ? c.opaqueRectTop : c.opaqueTop, top);
    const float opaqueBottom = std::min(trimX ? c.opaqueRectBottom : c.opaqueBottom, bottom);
    const bool opaque = alpha >= 1.0f && opaqueBottom > opaqueTop && opaqueRight > opaqueLeft;
    const float areaShown = (bottom - top) / (v1 - v0) * (trimX ? (right - left) / (u1 - u0) : 1.0f);
    if (!opaque && areaShown > 0.95f) {
        issue(draw, true, nullptr);
        return;
    }
    // Model y (and x) of an image fraction, then window pixels.
    auto modelY = [&](float v) { return (v - v0) / (v1 - v0) * quadHeight; };
    auto modelX = [&](float u) { return (u - u0) / (u1 - u0) * quadWidth; };
    float x0, y0, x1, y1;
    drawer.toWindow(modelX(left), modelY(top), x0, y0);
    drawer.toWindow(modelX(right), modelY(bottom), x1, y1);
    // Shown rows and columns, rounded outward: a pixel left out must be wholly outside.
    const int columnFirst = static_cast<int>(std::floor(std::min(x0, x1))) - 1;
    const int columnEnd = static_cast<int>(std::ceil(std::max(x0, x1))) + 1;
    const int rowFirst = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
    const int rowEnd = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
    // Opaque pixels, rounded inward: every pixel centre in them samples opaque texels only.
    int opaqueColumnFirst = columnFirst, opaqueColumnEnd = columnFirst;
    int opaqueRowFirst = rowFirst, opaqueRowEnd = rowFirst;
    if (opaque) {
        float a, b, p, q;
        drawer.toWindow(modelX(opaqueLeft), modelY(opaqueTop), a, p);
        drawer.toWindow(modelX(opaqueRight), modelY(opaqueBottom), b, q);
        auto inward = [](float from, float to, int limitFirst, int limitEnd, int& first, int& end) {
            first = std::max(limitFirst, static_cast<int>(std::ceil(std::min(from, to) - 0.5f)));
            end = std::min(limitEnd, static_cast<int>(std::floor(std::max(from, to) - 0.5f)) + 1);
        };
        inward(p, q, rowFirst, rowEnd, opaqueRowFirst, opaqueRowEnd);
        if (trimX)
            inward(a, b, columnFirst, columnEnd, opaqueColumnFirst, opaqueColumnEnd);
        else
            opaqueColumnFirst = columnFirst, opaqueColumnEnd = columnEnd;
        // Too small to be worth four more draws: blend it all.
        if (static_cast<long>(opaqueRowEnd - opaqueRowFirst) * (opaqueColumnEnd - opaqueColumnFirst) < 4096 ||
            opaqueRowEnd <= opaqueRowFirst || opaqueColumnEnd <= opaqueColumnFirst) {
            opaqueRowFirst = opaqueRowEnd = rowFirst;
            opaqueColumnFirst = opaqueColumnEnd = columnFirst;
        }
    }
    auto piece = [&](int x, int y, int w, int h, bool blended = true) {
        if (w <= 0 || h <= 0)
            return;
        const ScissorPiece scissor{x, y, w, h};
        issue(placed, blended, &scissor);
    };
    const int columns = columnEnd - columnFirst;
    const int opaqueRows = opaqueRowEnd - opaqueRowFirst;
    piece(columnFirst, rowFirst, columns, opaqueRowFirst - rowFirst);
    piece(columnFirst, opaqueRowEnd, columns, rowEnd - opaqueRowEnd);
    piece(columnFirst, opaqueRowFirst, opaqueColumnFirst - columnFirst, opaqueRows);
    piece(opaqueColumnEnd, opaqueRowFirst, columnEnd - opaqueColumnEnd, opaqueRows);
    if (opaqueRows > 0 && opaqueColumnEnd > opaqueColumnFirst)
        piece(opaqueColumnFirst, opaqueRowFirst, opaqueColumnEnd - opaqueColumnFirst, opaqueRows, false);
}

void GLESHeldDraws::drawBanded(const std::vector<CoverageBand>& bands, float quadWidth, float quadHeight,
                               float alpha, const HeldDraw& draw) {
    // The pieces of every band first, so that the blended ones and the copied ones can each
    // go in one run: they never overlap, so their order changes no pixel.
    std::vector<ScissorPiece>& blended = bandPieces[0];
    std::vector<ScissorPiece>& copied = bandPieces[1];
    blended.clear();
    copied.clear();
    // The window row that splits pixel rows at model y: rows below it have their centres
    // on one side, the rest on the other. Bands sharing a side share the split.
    auto rowSplit = [&](float v) {
        float wx, wy;
        drawer.toWindow(0.0f, v * quadHeight, wx, wy);
        return static_cast<int>(std::ceil(wy - 0.5f));
    };
    auto columnSplit = [&](float u) {
        float wx, wy;
        drawer.toWindow(u * quadWidth, 0.0f, wx, wy);
        return static_cast<int>(std::ceil(wx - 0.5f));
    };
    // Window rows run from the picture's top to its bottom, or (flipped) the other way;
    // columns from its left to its right, or the other way.
    const bool downward = rowSplit(0.0f) <= rowSplit(1.0f);
    const bool rightward = columnSplit(0.0f) <= columnSplit(1.0f);
    // At the picture's outer sides a pixel more, in case its edge lands on a pixel centre.
    auto splits = [](int from, int to, bool atStart, bool atEnd, bool forward, int& first, int& end) {
        if (atStart)
            from += forward ? -1 : 1;
        if (atEnd)
            to += forward ? 1 : -1;
        first = std::min(from, to);
        end = std::max(from, to);
    };
    const size_t count = bands.size();
    for (size_t i = 0; i < count; ++i) {
        const CoverageBand& band = bands[i];
        int rowFirst, rowEnd;
        splits(rowSplit(band.top), rowSplit(band.bottom), i == 0, i + 1 == count, downward, rowFirst, rowEnd);
        if (rowEnd <= rowFirst)
            continue;
        const int rows = rowEnd - rowFirst;
        for (const CoverageSpan& span : band.spans) {
            int columnFirst, columnEnd;
            splits(columnSplit(span.left), columnSplit(span.right), span.left == 0.0f, span.right == 1.0f,
                   rightward, columnFirst, columnEnd);
            if (columnEnd <= columnFirst)
                continue;
            std::vector<ScissorPiece>& pieces = span.opaque && alpha >= 1.0f ? copied : blended;
            // Side by side in the same rows (an opaque span drawn blended): one piece.
            if (!pieces.empty() && pieces.back().y == rowFirst && pieces.back().height == rows) {
                ScissorPiece& last = pieces.back();
                if (last.x + last.width == columnFirst) {
                    last.width += columnEnd - columnFirst;
                    continue;
                }
                if (columnEnd == last.x) {
                    last.x = columnFirst;
                    last.width += columnEnd - columnFirst;
                    continue;
                }
            }
            pieces.push_back({columnFirst, rowFirst, columnEnd - columnFirst, rows});
        }
    }
    for (const ScissorPiece& p : blended)
        issue(draw, true, &p);
    for (const ScissorPiece& p : copied)
        issue(draw, false, &p);
}

void GLESHeldDraws::issue(const HeldDraw& draw, bool blended, const ScissorPiece* scissor) {
    held.push_back(draw);
    HeldDraw& piece = held.back();
    piece.blended = blended;
    piece.scissored = scissor != nullptr;
    if (scissor)
        piece.scissor = *scissor;
    // Not holding (another shader or blending, the frame buffer, init's warm-up): made now,
    // the same way held pieces are made later.
    if (!holding())
        drawHeld();
}

bool GLESHeldDraws::clearViewportIfCovered(const TwoFloats& pos, const TwoFloats& size,
                                           const ThreeFloats& colour, float alpha) {
    // A background fill over the whole viewport, first thing in a frame, is the clear
    // in another colour: the rasteriser clears far faster than it fills.
    drawer.programs.modelview.push();
    drawer.programs.modelview.translate(pos.x, pos.y, 0.0f);
    drawer.programs.modelview.scale(size.x, size.y, 1.0f);
    const float* m = drawer.programs.modelview.data();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const bool axisAligned = m[1] == 0.0f && m[4] == 0.0f;
    if (axisAligned) {
        drawer.toWindow(0.0f, 0.0f, x0, y0);
        drawer.toWindow(1.0f, 1.0f, x1, y1);
    }
    drawer.programs.modelview.pop();
    const GLPixelRect& v = drawer.viewportInUse();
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
    drawer.untouched = false;
    return true;
}

namespace {

// Shortens the run [start, start + length) by what [coverStart, coverStart + coverLength)
// takes off either of its ends; a cover strictly inside it changes nothing.
void trimRun(int& start, int& length, int coverStart, int coverLength) {
    const int end = start + length;
    const int coverEnd = coverStart + coverLength;
    if (coverStart <= start && coverEnd > start)
        start = std::min(end, coverEnd);
    else if (coverStart < end && coverEnd >= end)
        length = coverStart - start;
    length = std::min(length, end - start);
}

// Leaves out of `piece` the rows (or columns) that `cover` spans all across.
template <typename Piece> void trimBy(Piece& piece, const Piece& cover) {
    if (cover.x <= piece.x && cover.x + cover.width >= piece.x + piece.width)
        trimRun(piece.y, piece.height, cover.y, cover.height);
    else if (cover.y <= piece.y && cover.y + cover.height >= piece.y + piece.height)
        trimRun(piece.x, piece.width, cover.x, cover.width);
}

template <typename Piece> Piece overlap(const Piece& a, const Piece& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return Piece{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

// Turns `capability` on or off when it is not already as wanted.
void switchTo(GLenum capability, bool wanted, bool& now) {
    if (wanted == now)
        return;
    now = wanted;
    if (wanted)
        GL_CHECK(glEnable(capability));
    else
        GL_CHECK(glDisable(capability));
}

} // namespace

void GLESHeldDraws::drawHeld() {
    if (held.empty())
        return;
    // From the last piece back: what a later piece writes without blending is what it
    // alone decides, so earlier pieces need not draw there. A piece's outer pixels may lie
    // past its quad's edge: only the pixels its quad surely covers hide anything.
    occluders.clear();
    const GLDrawerBase::PixelRect& v = drawer.viewportInUse();
    const ScissorPiece view{v.x, v.y, v.width, v.height};
    for (size_t i = held.size(); i-- > 0;) {
        HeldDraw& draw = held[i];
        if (!draw.scissored)
            continue;
        // Nothing is drawn outside the viewport anyway.
        ScissorPiece& piece = draw.scissor;
        piece = overlap(piece, view);
        const long before = static_cast<long>(piece.width) * piece.height;
        for (const ScissorPiece& cover : occluders) {
            if (piece.width <= 0 || piece.height <= 0)
                break;
            trimBy(piece, cover);
        }
        leftOut += before - static_cast<long>(std::max(0, piece.width)) * std::max(0, piece.height);
        if (draw.blended || piece.width <= 0 || piece.height <= 0)
            continue;
        const ScissorPiece cover = overlap(piece, draw.inside);
        if (cover.width > 0 && cover.height > 0)
            occluders.push_back(cover);
    }

    ShaderEntry* uniformsOf = nullptr; // the program whose matrix and colour are known
    const float* matrix = nullptr;
    const float* colour = nullptr;
    const float* texCoords = nullptr;
    bool blending = true; // blending stays on outside a draw: init turns it on, blend modes keep it
    bool scissoring = false;
    for (const HeldDraw& draw : held) {
        if (draw.scissored && (draw.scissor.width <= 0 || draw.scissor.height <= 0))
            continue;
        if (draw.program != drawer.programs.inUse() || draw.program != uniformsOf) {
            drawer.programs.activate(draw.program);
            uniformsOf = draw.program;
            matrix = colour = nullptr;
        }
        if (draw.program != nullptr && draw.program->linked) {
            if (!matrix || std::memcmp(matrix, draw.modelview, sizeof draw.modelview) != 0)
                GL_CHECK(glUniformMatrix4fv(draw.program->modelview, 1, GL_FALSE, draw.modelview));
            if (!colour || std::memcmp(colour, draw.colour, sizeof draw.colour) != 0)
                GL_CHECK(glUniform4fv(draw.program->colour, 1, draw.colour));
            matrix = draw.modelview;
            colour = draw.colour;
        }
        drawer.bindTexture(draw.texture);
        drawer.arrays.bindVertexArray(draw.vertexArray);
        if (draw.streamed &&
            (!texCoords || std::memcmp(texCoords, draw.texCoords, sizeof draw.texCoords) != 0)) {
            drawer.arrays.streamSubTexCoords(draw.texCoords);
            texCoords = draw.texCoords;
        }
        switchTo(GL_BLEND, draw.blended, blending);
        switchTo(GL_SCISSOR_TEST, draw.scissored, scissoring);
        if (scissoring)
            GL_CHECK(glScissor(draw.scissor.x, draw.scissor.y, draw.scissor.width, draw.scissor.height));
        GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, draw.firstVertex, 4));
    }
    held.clear();
    switchTo(GL_BLEND, true, blending);
    switchTo(GL_SCISSOR_TEST, false, scissoring);
    // The program in use holds the transform of the stack's top again, as after any draw.
    drawer.programs.uploadModelview();
}
