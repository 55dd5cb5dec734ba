#pragma once

#include "drawing/Drawer.h"
#include "drawing/DrawingAreaFit.h"
#include "drawing/FontAtlas.h"
#include "drawing/GLFontEntry.h"
#include "drawing/GLObjects.h"
#include "drawing/TextLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The renderer for older drivers: fixed-function OpenGL 1.1 (immediate-mode quads, the GL
// matrix stacks, gluOrtho2D) with GLEW for the active-texture switch, the blend equation,
// EXT frame-buffer objects and, where present, ARB shader objects.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with "GLImmediateDrawer: ".
//
// Source files: GLImmediateDrawer.cpp (set-up, frame, images and textures),
// GLImmediateDrawerDraw.cpp (drawing, transforms, viewports, frame buffer),
// GLImmediateDrawerShaders.cpp (shaders, blend modes, feature questions),
// GLImmediateDrawerText.cpp (fonts, text, missing glyphs).
class GLImmediateDrawer : public Drawer, public TextLayout::MissingGlyphCallback {
  public:
    GLImmediateDrawer();
    ~GLImmediateDrawer() override;

    GLImmediateDrawer(const GLImmediateDrawer&) = delete;
    GLImmediateDrawer& operator=(const GLImmediateDrawer&) = delete;

    void init(int windowWidth, int windowHeight, const AppSettings& settings) override;
    // Fits a drawing area of the given size into the window by the aspect mode; what the
    // settings-taking init does after reading those three values from the settings.
    void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight, int aspectMode);
    void notify(uint32_t value) override;

    void loadSingleImage(ImageData image, const std::wstring& name) override;
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override;
    void releaseImage(const std::wstring& name) override;

    bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                    const std::wstring& name) override;
    void addShaderUniform(const std::wstring& uniformName) override;
    void releaseShader(const std::wstring& name) override;

    void loadFont(const std::wstring& faceName, float size, const std::wstring& name) override;
    void releaseFont(const std::wstring& name) override;

    void beginFrame() override;
    void endFrame() override;
    void readScreenPixels(std::vector<unsigned char>& out) override;

    void setShader(const std::wstring& name) override;
    void setShaderUniform(const std::wstring& uniformName, float value) override;
    void setBlendMode(int32_t mode) override;
    void addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) override;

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
    void drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                  float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                  float alpha) override;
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
    std::wstring getFrameBufferImageName() override;

    bool canSupport(DrawerFeature feature) override;
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const TwoFloats& getWindowSize() override { return windowSize; }
    const ImageEntry* getImage(const std::wstring& name) override;
    void resize(int windowWidth, int windowHeight) override;

    // TextLayout::MissingGlyphCallback
    GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                        const std::wstring& fontName) override;

    // The glyph-atlas factory loadFont uses: the program's one FreeType creator unless a
    // test hands in another. Not owned.
    void setFontAtlasCreator(FontAtlas::Creator* creator) { fontAtlasCreator = creator; }

    // The part of the window the drawing area is shown in, bottom-left origin as GL counts.
    using Viewport = DrawerViewport;
    const Viewport& getViewport() const { return viewport; }

    static const std::wstring defaultLineImageName; // "-default-line-"
    static const std::wstring frameBufferImageName; // "-frame-buffer-image-"

  protected:
    struct ShaderEntry {
        GLShaderObject program;  // 0: no shader (the fixed-function pipeline)
        bool linked = false;     // an unlinked program cannot be made current
        GLint baseLocation = -1; // the "base" sampler uniform
        std::map<std::wstring, GLint> uniforms;
    };

    // --- helpers shared by the source files (and by the text code) ---

    // The entry under `name`, registering an empty one (zero size, texture 0) if unknown.
    ImageEntry& imageEntry(const std::wstring& name);
    // Registers `entry` unless the name is taken (the first registration stays). True if
    // it was registered.
    bool registerImage(const std::wstring& name, const ImageEntry& entry);

    // A new texture owned by this drawer until releaseImage deletes it; 0 on failure.
    GLuint createTexture();
    // Deletes a texture (owned or not) and keeps the bound-texture cache truthful.
    void deleteTexture(GLuint texture);
    // Uploads width x height RGBA bytes into `texture` with the image filters and
    // clamp-to-edge wrapping, then unbinds it.
    void uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels);
    // Sets the filters and clamp-to-edge wrapping on the bound texture.
    void setImageTextureParameters();
    // Binds `texture` on unit 0 unless it is already the bound one.
    void bindTexture(GLuint texture);
    // Binds without touching the active unit (the line operations).
    void bindTextureKeepUnit(GLuint texture);
    // After a bind this drawer did not track (uploads, glyph insertion): forget the cache.
    void forgetBoundTexture() { boundTexture = 0; }

    // The texture that a line operation draws with: the named image's, else the default
    // line image's. Registers nothing.
    GLuint lineTexture(const std::wstring& imageName) const;

    // Sets the current shader's "base" sampler to unit 0, when a shader is in use.
    void pointShaderAtUnitZero();
    // One textured quad of w x h units at the current origin, texture coordinates s0,t0 to
    // s1,t1, in premultiplied colour: the common end of the image operations.
    void drawTextureQuad(GLuint texture, float w, float h, float s0, float t0, float s1, float t1,
                         const ThreeFloats& colour, float alpha);
    bool shadersAvailable() const;

    // Image upload shared by single images and atlases: pads to powers of two when
    // needed and answers the texture and the image's share of it (0 when nothing was made).
    struct Upload {
        GLuint texture = 0;
        float shareX = 1.0f;
        float shareY = 1.0f;
    };
    Upload uploadImage(ImageData& image);

    void createFrameBuffer();
    void loadDefaultLineImage();

    // Text: draws each placed glyph as its image at pos + the glyph's offset.
    void drawPlacedGlyphs(const std::vector<PlacedGlyph>& placed, const TwoFloats& pos, float scale,
                          const ThreeFloats& colour, float alpha);
    static FontAtlas::Creator* defaultFontAtlasCreator();

    TwoFloats drawingAreaSize{1280.0f, 720.0f};
    TwoFloats windowSize{1280.0f, 720.0f};
    Viewport viewport;
    std::map<std::wstring, ImageEntry> images;
    std::map<std::wstring, ShaderEntry> shaders;
    std::map<std::wstring, FontEntry> fonts;
    TextLayout textLayout;
    GLFramebuffer frameBuffer;
    GLRenderbuffer frameBufferDepth;
    GLuint boundTexture = 0;
    std::wstring currentShader;
    std::map<int32_t, CustomBlendMode*> customBlendModes;
    FontAtlas::Creator* fontAtlasCreator = defaultFontAtlasCreator();
    bool linearFiltering = true;
    int aspectMode = AspectMode::KeepRatio;

    // Every texture this drawer made, by name, so each is deleted exactly once.
    std::map<GLuint, GLTexture> ownedTextures;
};
