#pragma once

#include "drawing/GLDrawerBase.h"
#include "drawing/MatrixStack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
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
// The Drawer operations are GLDrawerBase's; this class supplies how they reach the shader
// pipeline. Source files: GLESDrawer.cpp (set-up, frame, shaders, feature questions),
// GLESDrawerDraw.cpp (quads, lines, fills, matrices, frame buffer), GLESDrawerHeld.cpp
// (pictures drawn only where they show, held back until something else needs the screen),
// GLESDrawerText.cpp (the text cache).
class GLESDrawer : public GLDrawerBase {
  public:
    GLESDrawer();
    ~GLESDrawer() override;

    // Whether the current context can run this renderer (OpenGL 2.0 and vertex array
    // objects). Starts GLEW if this class has not yet.
    static bool isSupported();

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
    // Window pixels of pictures left out since beginFrame because a later opaque piece
    // covers them.
    long pixelsLeftOut() const { return leftOut; }

  protected:
    bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                           GLuint& vertexBuffer) override;
    void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) override;
    void textureDeleted(GLuint texture) override;
    void finishHeldDraws() override { drawHeld(); }
    std::wstring noPixelsText(const std::wstring& name, bool atlas) const override;

    void initGlew() override;
    void initPipeline() override;
    void initFinished() override;
    void frameCleared() override;
    void frameEnded() override;

    void pushModelview() override;
    void popModelview() override;
    void loadIdentityModelview() override;
    void translateModelview(float x, float y) override;
    void scaleModelview(float x, float y, float z) override;
    void rotateModelview(float angle) override;
    void modelviewChanged() override;
    void setProjection(float left, float right, float bottom, float top) override;

    void drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) override;
    void drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                       const TwoFloats& subSize, const ThreeFloats& colour, float alpha) override;
    void tilingWith(GLuint texture) override;
    void drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                       const TwoFloats& texStart, const TwoFloats& texEnd, const ThreeFloats& colour,
                       float alpha) override;
    void drawLineBand(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                      const TwoFloats& d, float length, const ThreeFloats& colour, float alpha) override;
    void drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                       const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                       const std::vector<float>& alphas) override;
    void drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                            const ThreeFloats& colour, float alpha) override;
    float cachedLayoutScale(float) const override { return 1.0f; }
    void drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                        float scale, const ThreeFloats& colour, float alpha) override;

    void frameBufferBound(bool on) override;
    bool featureSupported(DrawerFeature feature) override;

    bool canLoadShaders() const override;
    GLDynamicHandle compileShader(bool vertex, const std::string& source, bool& compiled) override;
    GLDynamicHandle createProgram() override;
    bool linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) override;
    bool infoLogLength(GLuint object, bool isProgram, GLint& length) override;
    std::string infoLogText(GLuint object, bool isProgram, GLint length) override;
    GLint uniformLocation(GLuint program, const char* name) override;
    void shaderSelected(ShaderEntry& entry) override;
    void shaderReleasing(ShaderEntry& entry) override;
    void setUniformOf(ShaderEntry& entry, GLint location, float value) override;

  private:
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
    // `lean` under the same conditions, otherwise the selected program.
    ShaderEntry* leanOr(ShaderEntry& lean);
    void uploadProjection();
    void uploadModelview();
    void setColourUniform(const ThreeFloats& colour, float alpha);
    void setTextureExists(bool exists);
    void setUseVertexColour(bool use);
    // Binds for drawing, skipping what is bound already; a new texture means textured.
    void bindTexture(GLuint texture) override;
    void bindVertexArray(GLuint array);
    void bindArrayBuffer(GLuint buffer);
    // The sub-image array with four streamed texture coordinates (strip order), over the
    // part of the image that runs from (u0, v0) to (u1, v1) across the unit quad, at the
    // current transform.
    void drawSubImageQuad(const GLImageEntry& entry, const float texCoords[8], bool trimX, float u0, float u1,
                          float v0, float v1, const ThreeFloats& colour, float alpha);
    void buildTextCacheEntry(const std::vector<PlacedGlyph>& cache);
    // An opaque fill that covers the whole viewport done as a clear; false (nothing done)
    // when it does not cover it.
    bool clearViewportIfCovered(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                                float alpha);
    // Whether drawing is plain: the built-in shader with init's blending, so that what a
    // draw leaves out or does without blending is known to change no pixel.
    bool plainDrawing() const;
    struct ScissorPiece {
        int x, y, width, height;
    };
    // One draw call of a picture's quad with everything needed to make it again later: the
    // program, its matrix and colour, the texture and the vertices, and whether it blends
    // and which window pixels it may touch. Image draws under plain drawing are held back
    // like this until something else needs the screen (drawHeld).
    struct HeldDraw {
        ShaderEntry* program = nullptr;
        float modelview[16] = {};
        float colour[4] = {};
        GLuint texture = 0;
        GLuint vertexArray = 0;
        GLint firstVertex = 0;
        bool streamed = false; // the sub-image array, with texCoords streamed in
        float texCoords[8] = {};
        bool blended = true;
        bool scissored = false;
        ScissorPiece scissor{};
        ScissorPiece inside{}; // the window pixels the quad surely covers (none when turned)
    };
    // A held draw of the current program, matrix and texture in this colour; the caller
    // names the vertices.
    HeldDraw heldDraw(GLuint texture, const ThreeFloats& colour, float alpha) const;
    // Draws `draw` (a quad at the current transform, its state already bound) only over the
    // rows and columns where the image can show, and without blending where it is opaque;
    // the pixels come out exactly as from one blended draw. The quad spans quadWidth x
    // quadHeight model units; image fraction u runs from u0 to u1 across it (trimX) and v
    // from v0 to v1 down it.
    void drawCovered(const Coverage& coverage, float quadWidth, float quadHeight, bool trimX, float u0,
                     float u1, float v0, float v1, float alpha, const HeldDraw& draw);
    // drawCovered for a whole picture measured in bands: each band's rows drawn only over
    // its visible spans, its opaque ones without blending.
    void drawBanded(const std::vector<CoverageBand>& bands, float quadWidth, float quadHeight, float alpha,
                    const HeldDraw& draw);
    // One piece of `draw`: held back while holding, else made at once through drawHeld.
    void issue(const HeldDraw& draw, bool blended, const ScissorPiece* scissor);
    // Whether image draws are held back now: plain drawing to the window.
    bool holding() const;
    // Draws everything held back, in order, leaving out what a later held piece overwrites
    // without blending (the hidden rows of a wave behind the next one, say); then the GL
    // state is as if each had been drawn at once.
    void drawHeld();
    // Where model point (x, y) lands in window pixels (GL's bottom-left origin).
    void toWindow(float x, float y, float& windowX, float& windowY) const;
    // A new vertex array over a new static buffer of x, y, s, t vertices (16 bytes each).
    bool makeStaticVertexArray(const std::vector<float>& vertices, GLVertexArray& array, GLBuffer& buffer);

    MatrixStack projection;
    MatrixStack modelview;
    ShaderEntry* current = nullptr; // selected by setShader
    ShaderEntry* active = nullptr;  // in GL use
    ShaderEntry leanTextured;       // xomColour x texture
    ShaderEntry leanFill;           // xomColour
    ShaderEntry leanGradient;       // xomColour mixed with the vertex colours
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

    GLuint boundVertexArray = 0;
    bool untouched = false;     // the window holds only the clear since beginFrame
    bool toFrameBuffer = false; // between start- and stopDrawingToFrameBuffer
    bool pixelShortcuts = true;
    std::vector<ScissorPiece> bandPieces[2]; // drawBanded's blended and copied pieces, reused
    std::vector<HeldDraw> held;
    std::vector<ScissorPiece> occluders; // drawHeld's, reused
    bool holdDraws = true;               // off while init warms the rasteriser up
    long leftOut = 0;                    // pixelsLeftOut
    std::set<GLuint> repeatingTextures;  // textures drawTiledImage has set to repeat
    GLuint boundArrayBuffer = 0;

    std::map<const std::vector<PlacedGlyph>*, TextCacheEntry> textCache;
    // Vertex arrays and buffers of images, by name, so each is deleted exactly once.
    std::map<GLuint, GLVertexArray> imageArrays;
    std::map<GLuint, GLBuffer> imageBuffers;
};
