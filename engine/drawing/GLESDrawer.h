#pragma once

#include "drawing/GLDrawerBase.h"
#include "drawing/GLESHeldDraws.h"
#include "drawing/GLESPrograms.h"
#include "drawing/GLESTextCache.h"
#include "drawing/GLESVertexArrays.h"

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
// The Drawer operations are GLDrawerBase's; this class supplies the primitives by which they
// reach the shader pipeline, over its parts: the programs and matrices (GLESPrograms), the
// vertex arrays (GLESVertexArrays), the cached texts (GLESTextCache) and the pictures drawn
// only where they show, held back until something else needs the screen (GLESHeldDraws).
// Source files: GLESDrawer.cpp (set-up, frames, per-image geometry, feature questions),
// GLESDrawerDraw.cpp (quads, lines, fills, text, matrices, frame buffer).
class GLESDrawer : public GLDrawerBase, private GLImageGeometry {
  public:
    GLESDrawer();
    ~GLESDrawer() override;

    // Whether the current context can run this renderer (OpenGL 2.0 and vertex array
    // objects). Starts GLEW if this class has not yet.
    static bool isSupported();

    static const std::wstring defaultShaderName; // "-default-shader-"
    static constexpr const wchar_t* const& defaultVertexShader = GLESPrograms::defaultVertexShader;
    static constexpr const wchar_t* const& defaultFragmentShader = GLESPrograms::defaultFragmentShader;
    static constexpr int textCacheFrames = 1800; // 30 seconds at 60 frames a second

    // Leaving out what cannot change a pixel (fills over the untouched clear, transparent
    // margins of pictures) and blending where a draw is opaque: on unless switched off, which
    // tests do to show the pixels are the same either way.
    void setPixelShortcuts(bool on) { pixelShortcuts = on; }

    // For tests: the program now in use, the text cache's size and an entry's vertex
    // array (0 when the vector has none), and how many image vertex arrays are alive.
    GLuint currentProgram() const { return programs.currentProgram(); }
    size_t textCacheSize() const { return textCache.size(); }
    GLuint textCacheArray(const std::vector<PlacedGlyph>& cache) const { return textCache.arrayOf(cache); }
    size_t imageVertexArrayCount() const { return arrays.imageArrayCount(); }
    // Window pixels of pictures left out since beginFrame because a later opaque piece
    // covers them.
    long pixelsLeftOut() const { return heldDraws.pixelsLeftOut(); }

  protected:
    void startGL() override;
    void setUpPipeline() override;
    void pipelineReady() override;
    void frameBegun() override;
    void frameEnded() override;
    void finishHeldDraws() override { heldDraws.drawHeld(); }
    void frameBufferBound(bool on) override;
    bool featureSupported(DrawerFeature feature) override;

    // Binds for drawing, skipping what is bound already; a new texture means textured.
    void bindTexture(GLuint texture) override;
    void drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) override;
    void drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                       const TwoFloats& subSize, const ThreeFloats& colour, float alpha) override;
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
    void drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                        float scale, const ThreeFloats& colour, float alpha) override;

  private:
    friend class GLESHeldDraws;

    // GLImageGeometry: one vertex array per picture or atlas.
    bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                           GLuint& vertexBuffer) override;
    void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) override;
    void textureDeleted(GLuint texture) override;

    static bool startGlewOnce();
    // Draws each common kind of draw once, so the rasteriser has its code ready.
    void warmUpRasteriser();
    // The sub-image array with four streamed texture coordinates (strip order), over the
    // part of the image that runs from (u0, v0) to (u1, v1) across the unit quad, at the
    // current transform.
    void drawSubImageQuad(const GLImageEntry& entry, const float texCoords[8], bool trimX, float u0, float u1,
                          float v0, float v1, const ThreeFloats& colour, float alpha);
    // Whether drawing is plain: the built-in shader with init's blending, so that what a
    // draw leaves out or does without blending is known to change no pixel.
    bool plainDrawing() const;
    // Where model point (x, y) lands in window pixels (GL's bottom-left origin).
    void toWindow(float x, float y, float& windowX, float& windowY) const;

    GLESPrograms programs;
    GLESVertexArrays arrays;
    GLESTextCache textCache{arrays};
    GLESHeldDraws heldDraws{*this};
    bool untouched = false;     // the window holds only the clear since beginFrame
    bool toFrameBuffer = false; // between start- and stopDrawingToFrameBuffer
    bool pixelShortcuts = true;
    std::set<GLuint> repeatingTextures; // textures drawTiledImage has set to repeat
};
