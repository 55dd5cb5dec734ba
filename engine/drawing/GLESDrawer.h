#pragma once

#include "drawing/GLDrawerBase.h"
#include "drawing/MatrixStack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The default renderer: one built-in shader program ("-default-shader-"), vertex arrays
// with vertex buffers made once per image and per cached text, its own matrices instead
// of the fixed-function stacks, and a core frame-buffer object. Needs OpenGL 2.0 and
// vertex array objects; isSupported answers whether the current context has both.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with "GLESDrawer: ".
//
// Source files: GLESDrawer.cpp (set-up, frame, shaders, feature questions),
// GLESDrawerDraw.cpp (drawing, transforms, viewports, frame buffer), GLESDrawerText.cpp
// (the text cache); images, fonts and plain text are GLDrawerBase's.
class GLESDrawer : public GLDrawerBase {
  public:
    GLESDrawer();
    ~GLESDrawer() override;

    // Whether the current context can run this renderer (OpenGL 2.0 and vertex array
    // objects). Starts GLEW if this class has not yet.
    static bool isSupported();

    using GLDrawerBase::init;
    void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight,
              int aspectMode) override;

    bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                    const std::wstring& name) override;
    void addShaderUniform(const std::wstring& uniformName) override;
    void releaseShader(const std::wstring& name) override;

    void beginFrame() override;
    void endFrame() override;

    void setShader(const std::wstring& name) override;
    void setShaderUniform(const std::wstring& uniformName, float value) override;

    void drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                   const ThreeFloats& colour, float alpha) override;
    void drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle, const TwoFloats& pivot,
                          const TwoFloats& scale, const ThreeFloats& colour, float alpha) override;
    void drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                      const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                      float alpha) override;
    void drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                        const TwoFloats& texOffset, const TwoFloats& texExtent, const ThreeFloats& colour,
                        float alpha) override;
    void drawTextCached(const std::wstring& text, const std::wstring& fontName,
                        std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                        int32_t alignment, float scale, const ThreeFloats& colour, float alpha) override;
    void drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                  const ThreeFloats& colour, float alpha) override;
    void drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                            const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                            const std::vector<float>& alphas) override;
    void fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                  float alpha) override;
    void fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                          const ThreeFloats& bottomColour, float topAlpha, float bottomAlpha) override;

    void translate(const TwoFloats& offset) override;
    void scale(const TwoFloats& factors) override;
    void rotate(float angle, const TwoFloats& centre) override;

    void setSubViewport(const TwoFloats& pos, const TwoFloats& size) override;
    void resetViewport() override;

    void startDrawingToFrameBuffer() override;
    void stopDrawingToFrameBuffer() override;

    bool canSupport(DrawerFeature feature) override;

    static const std::wstring defaultShaderName; // "-default-shader-"
    static const wchar_t* const defaultVertexShader;
    static const wchar_t* const defaultFragmentShader;
    static constexpr int textCacheFrames = 1800; // 30 seconds at 60 frames a second

    // Leaving out what cannot change a pixel (fills over the untouched clear, transparent
    // margins of pictures) and blending where a draw is opaque: on unless switched off, which
    // tests do to show the pixels are the same either way.
    void setPixelShortcuts(bool on) { pixelShortcuts = on; }

    // For tests: the program now in use, the text cache's size and an entry's vertex
    // array (0 when the vector has none), and how many image vertex arrays are alive.
    GLuint currentProgram() const;
    size_t textCacheSize() const { return textCache.size(); }
    GLuint textCacheArray(const std::vector<PlacedGlyph>& cache) const;
    size_t imageVertexArrayCount() const { return imageArrays.size(); }

  protected:
    bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                           GLuint& vertexBuffer) override;
    void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) override;
    void textureDeleted(GLuint texture) override;

  private:
    struct ShaderEntry {
        GLCoreProgram program; // 0: nothing can be drawn
        bool linked = false;
        GLint projection = -1; // "xomProjectionMatrix"
        GLint modelview = -1;  // "xomModelviewMatrix"
        GLint colour = -1;     // "xomColour"
        GLint baseTexture = -1;
        GLint textureExists = -1;
        GLint useVertexColour = -1;
        std::map<std::wstring, GLint> uniforms;
    };

    // One cached text: its glyph quads in one static buffer, drawn as one strip per texture.
    struct TextRun {
        GLuint texture = 0;
        GLint first = 0;
        GLsizei count = 0;
    };
    struct TextCacheEntry {
        GLVertexArray array;
        GLBuffer buffer;
        std::vector<TextRun> runs;
        int age = 0;
    };

    // The attribute indices loadShader binds the built-in names to.
    enum Attribute : GLuint { PositionAttribute = 0, TexCoordAttribute = 1, ColourAttribute = 2 };

    static bool startGlewOnce();
    void createUnitQuadArrays();
    void createConnectedLineArray();
    void fillLineTexCoords(size_t points);
    void createFrameBuffer();
    // Draws each common kind of draw once, so the rasteriser has its code ready.
    void warmUpRasteriser();

    // The program in GL use, or null when it cannot take uniforms (unknown, unlinked).
    ShaderEntry* usable();
    // Puts a program in GL use (unless it is already) with the current matrices.
    void activate(ShaderEntry* program);
    // The program a draw uses: while the built-in shader is selected and nothing else
    // stands in the way, the lean program of the same result for textured quads or plain
    // fills, which the software rasteriser runs on its fast path.
    ShaderEntry* programFor(bool textured);
    bool buildProgram(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                      const std::wstring& name, bool logged, ShaderEntry& entry);
    void uploadProjection();
    void uploadModelview();
    void setColourUniform(const ThreeFloats& colour, float alpha);
    void setTextureExists(bool exists);
    void setUseVertexColour(bool use);
    // Binds for drawing, skipping what is bound already; a new texture means textured.
    void bindTexture(GLuint texture) override;
    void bindVertexArray(GLuint array);
    void bindArrayBuffer(GLuint buffer);
    // Draws an image's own four vertices at the current transform.
    void drawImageStrip(const GLImageEntry& entry, const ThreeFloats& colour, float alpha);
    // The sub-image array with four streamed texture coordinates (strip order), over the
    // part of the image that runs from (u0, v0) to (u1, v1) across the unit quad.
    void drawSubImageQuad(const GLImageEntry& entry, const float texCoords[8], bool trimX, float u0, float u1,
                          float v0, float v1, const ThreeFloats& colour, float alpha);
    void buildTextCacheEntry(const std::vector<PlacedGlyph>& cache);
    // fillRect and fillGradientRect: the unit quad in one colour, or in four (top, bottom,
    // top, bottom, premultiplied) when vertexColours is given.
    void drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                            const ThreeFloats& colour, float alpha);
    // An opaque fill that covers the whole viewport done as a clear; false (nothing done)
    // when it does not cover it.
    bool clearViewportIfCovered(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                                float alpha);
    // Sets and remembers the GL viewport (the window pixels drawing goes to).
    void setViewport(int x, int y, int width, int height);
    // Whether drawing is plain: the built-in shader with init's blending, so that what a
    // draw leaves out or does without blending is known to change no pixel.
    bool plainDrawing() const;
    // Issues `draw` (the draw call of a quad at the current transform) only over the rows
    // and columns where the image can show, and without blending where it is opaque; the
    // pixels come out exactly as from one blended draw. The quad spans quadWidth x
    // quadHeight model units; image fraction u runs from u0 to u1 across it (trimX) and v
    // from v0 to v1 down it.
    template <typename Draw>
    void drawCovered(const Coverage& coverage, float quadWidth, float quadHeight, bool trimX, float u0,
                     float u1, float v0, float v1, float alpha, Draw draw);
    // drawCovered for a whole picture measured in bands: each band's rows drawn only over
    // its visible columns, its opaque ones without blending.
    template <typename Draw>
    void drawBanded(const std::vector<CoverageBand>& bands, float quadWidth, float quadHeight, float alpha,
                    Draw draw);
    // Where model point (x, y) lands in window pixels (GL's bottom-left origin).
    void toWindow(float x, float y, float& windowX, float& windowY) const;
    // A new vertex array over a new static buffer of x, y, s, t vertices (16 bytes each).
    bool makeStaticVertexArray(const std::vector<float>& vertices, GLVertexArray& array, GLBuffer& buffer);

    MatrixStack projection;
    MatrixStack modelview;
    std::map<std::wstring, ShaderEntry> shaders;
    std::wstring currentShader;
    ShaderEntry* current = nullptr; // selected by setShader
    ShaderEntry* active = nullptr;  // in GL use
    ShaderEntry leanTextured;       // xomColour x texture
    ShaderEntry leanFill;           // xomColour
    bool textureExists = true;

    GLVertexArray quadArray;
    GLBuffer quadPositions;
    GLBuffer quadColours;
    GLVertexArray subArray;
    GLBuffer subPositions;
    GLBuffer subTexCoords;
    GLVertexArray lineArray;
    GLBuffer lineVertices;
    GLBuffer lineTexCoords;
    std::vector<float> lineFloats; // two vertices per point, x y r g b a each
    size_t linePoints = 0;

    GLCoreFramebuffer frameBuffer;
    GLCoreRenderbuffer frameBufferDepth;
    GLuint boundVertexArray = 0;
    PixelRect glViewportRect;
    bool untouched = false;     // the window holds only the clear since beginFrame
    bool toFrameBuffer = false; // between start- and stopDrawingToFrameBuffer
    bool pixelShortcuts = true;
    struct ScissorPiece {
        int x, y, width, height;
    };
    std::vector<ScissorPiece> bandPieces[2]; // drawBanded's blended and copied pieces, reused
    GLuint boundArrayBuffer = 0;

    std::map<const std::vector<PlacedGlyph>*, TextCacheEntry> textCache;
    // Vertex arrays and buffers of images, by name, so each is deleted exactly once.
    std::map<GLuint, GLVertexArray> imageArrays;
    std::map<GLuint, GLBuffer> imageBuffers;
};

// ---------------------------------------------------------------------------------------
// Template bodies

template <typename Draw>
void GLESDrawer::drawCovered(const Coverage& c, float quadWidth, float quadHeight, bool trimX, float u0,
                             float u1, float v0, float v1, float alpha, Draw draw) {
    untouched = false;
    const float* m = modelview.data();
    // Only an unrotated, unskewed quad maps rows and columns of the image to window rows
    // and columns; and only plain drawing is known to show nothing for transparent texels.
    // (A float sum such as 0.01 + 0.99 may pass 1 by a rounding step.)
    const bool withinImage = v0 >= 0.0f && v1 <= 1.00001f && v1 > v0;
    if (!plainDrawing() || m[1] != 0.0f || m[4] != 0.0f || !withinImage || (trimX && !(u1 > u0))) {
        draw();
        return;
    }
    if (!c.bands.empty() && trimX && u0 == 0.0f && u1 == 1.0f && v0 == 0.0f && v1 == 1.0f) {
        drawBanded(c.bands, quadWidth, quadHeight, alpha, draw);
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
        draw();
        return;
    }
    // Model y (and x) of an image fraction, then window pixels.
    auto modelY = [&](float v) { return (v - v0) / (v1 - v0) * quadHeight; };
    auto modelX = [&](float u) { return (u - u0) / (u1 - u0) * quadWidth; };
    float x0, y0, x1, y1;
    toWindow(modelX(left), modelY(top), x0, y0);
    toWindow(modelX(right), modelY(bottom), x1, y1);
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
        toWindow(modelX(opaqueLeft), modelY(opaqueTop), a, p);
        toWindow(modelX(opaqueRight), modelY(opaqueBottom), b, q);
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
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
    auto piece = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0)
            return;
        GL_CHECK(glScissor(x, y, w, h));
        draw();
    };
    const int columns = columnEnd - columnFirst;
    const int opaqueRows = opaqueRowEnd - opaqueRowFirst;
    piece(columnFirst, rowFirst, columns, opaqueRowFirst - rowFirst);
    piece(columnFirst, opaqueRowEnd, columns, rowEnd - opaqueRowEnd);
    piece(columnFirst, opaqueRowFirst, opaqueColumnFirst - columnFirst, opaqueRows);
    piece(opaqueColumnEnd, opaqueRowFirst, columnEnd - opaqueColumnEnd, opaqueRows);
    if (opaqueRows > 0 && opaqueColumnEnd > opaqueColumnFirst) {
        GL_CHECK(glDisable(GL_BLEND));
        piece(opaqueColumnFirst, opaqueRowFirst, opaqueColumnEnd - opaqueColumnFirst, opaqueRows);
        GL_CHECK(glEnable(GL_BLEND));
    }
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
}

template <typename Draw>
void GLESDrawer::drawBanded(const std::vector<CoverageBand>& bands, float quadWidth, float quadHeight,
                            float alpha, Draw draw) {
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
        toWindow(0.0f, v * quadHeight, wx, wy);
        return static_cast<int>(std::ceil(wy - 0.5f));
    };
    auto columnSplit = [&](float u) {
        float wx, wy;
        toWindow(u * quadWidth, 0.0f, wx, wy);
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
    if (blended.empty() && copied.empty())
        return;
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
    for (const ScissorPiece& p : blended) {
        GL_CHECK(glScissor(p.x, p.y, p.width, p.height));
        draw();
    }
    if (!copied.empty()) {
        GL_CHECK(glDisable(GL_BLEND));
        for (const ScissorPiece& p : copied) {
            GL_CHECK(glScissor(p.x, p.y, p.width, p.height));
            draw();
        }
        GL_CHECK(glEnable(GL_BLEND));
    }
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
}
