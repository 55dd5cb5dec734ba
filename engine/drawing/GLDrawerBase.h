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

// What both OpenGL renderers share: fitting the drawing area into the window, the image,
// atlas and font registries with their textures (power-of-two padding, release rules),
// glyphs added on demand, text laid out and drawn glyph by glyph, blend modes and reading
// the screen back. The renderers add how they draw: the fixed-function one with immediate
// quads, the shader one with vertex arrays, which it builds through the geometry hooks.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with the renderer's own prefix ("GLImmediateDrawer: ", "GLESDrawer: ").
class GLDrawerBase : public Drawer, public TextLayout::MissingGlyphCallback {
  public:
    ~GLDrawerBase() override;

    GLDrawerBase(const GLDrawerBase&) = delete;
    GLDrawerBase& operator=(const GLDrawerBase&) = delete;

    void init(int windowWidth, int windowHeight, const AppSettings& settings) override;
    // Fits a drawing area of the given size into the window by the aspect mode; what the
    // settings-taking init does after reading those three values from the settings.
    virtual void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight,
                      int aspectMode) = 0;
    void notify(uint32_t value) override;

    void loadSingleImage(ImageData image, const std::wstring& name) override;
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override;
    // Measures the picture (or each sub-image of the atlas) and pads it to powers of two.
    void prepareImage(ImageData& image, const TextureAtlas* atlas) const override;
    void releaseImage(const std::wstring& name) override;

    void loadFont(const std::wstring& faceName, float size, const std::wstring& name) override;
    void releaseFont(const std::wstring& name) override;

    void readScreenPixels(std::vector<unsigned char>& out) override;

    void setBlendMode(int32_t mode) override;
    void addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) override;

    void drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                  float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                  float alpha) override;

    std::wstring getFrameBufferImageName() override;
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const TwoFloats& getWindowSize() override { return windowSize; }
    const ImageEntry* getImage(const std::wstring& name) override;

    // TextLayout::MissingGlyphCallback
    GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                        const std::wstring& fontName) override;

    // The glyph-atlas factory loadFont uses: the program's one FreeType creator unless a
    // test hands in another. Not owned.
    void setFontAtlasCreator(FontAtlas::Creator* creator) { fontAtlasCreator = creator; }

    // The part of the window the drawing area is shown in, bottom-left origin as GL counts.
    using Viewport = DrawerViewport;
    const Viewport& getViewport() const { return viewport; }

    // Fits the same drawing area into the window's new size (see DrawingAreaFit.h).
    void resize(int windowWidth, int windowHeight) override;

    // A viewport in whole window pixels.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The window pixels a drawing-area rectangle covers inside the current viewport.
    PixelRect subViewportRect(const TwoFloats& pos, const TwoFloats& size) const;

    // OpenGL 2.0 or later (shaders, core frame buffers, info logs) on the current context.
    static bool glVersionAtLeast2();

    static const std::wstring defaultLineImageName; // "-default-line-"
    static const std::wstring frameBufferImageName; // "-frame-buffer-image-"

  protected:
    explicit GLDrawerBase(const wchar_t* logPrefix);

    // One band of a picture's rows, [top, bottom), as fractions of its height, and its
    // spans: a pixel whose centre falls in the band shows nothing outside the spans, and
    // reads only opaque texels in an opaque one. Spans run left to right, as fractions of
    // the width.
    struct CoverageSpan {
        float left;
        float right;
        bool opaque;
    };
    struct CoverageBand {
        float top = 0.0f;
        float bottom = 0.0f;
        std::vector<CoverageSpan> spans;
    };
    // Where a picture has anything to show, as fractions of its own width and height,
    // measured once at load: a renderer may leave out the pixels outside it (they would
    // blend nothing in) and skip blending where it is opaque. Each bound keeps a texel of
    // margin, so linear filtering at the edges reads nothing else.
    struct Coverage {
        float left = 0.0f; // anything non-transparent lies in [left, right] x [top, bottom]
        float top = 0.0f;
        float right = 1.0f;
        float bottom = 1.0f;
        float opaqueTop = 1.0f; // rows in [opaqueTop, opaqueBottom] are opaque all across
        float opaqueBottom = 0.0f;
        // The largest opaque rectangle (empty when right <= left).
        float opaqueLeft = 1.0f;
        float opaqueRectTop = 1.0f;
        float opaqueRight = 0.0f;
        float opaqueRectBottom = 0.0f;
        // For a larger picture, its rows in bands from top to bottom (empty for a small
        // one): together they show the outline far more closely than the one rectangle.
        std::vector<CoverageBand> bands;
    };
    // An image as the renderers keep it: the seven public fields, then where the shader
    // renderer finds its four vertices (0 for the fixed-function one), and its `coverage`.
    struct GLImageEntry : ImageEntry {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLint firstVertex = 0;
        Coverage coverage;
    };
    // The coverage of the width x height rectangle at (x, y) of an RGBA picture whose rows
    // are stride pixels long.
    static Coverage measureCoverage(const unsigned char* pixels, int stride, int x, int y, int width,
                                    int height);
    // The bands of that rectangle (see Coverage::bands); empty when it is too small to gain.
    static std::vector<CoverageBand> measureBands(const unsigned char* pixels, int stride, int x, int y,
                                                  int width, int height);
    // The coverage of each sub-image of `atlas` in `image`, in table order.
    static std::vector<Coverage> measureAtlasCoverage(const ImageData& image, const TextureAtlas& atlas);

    // What prepareImage works out, carried in ImageData::prepared until the load.
    struct GLImagePreparation : ImagePreparation {
        const TextureAtlas* atlas = nullptr; // the table the coverage was measured for
        std::vector<Coverage> coverage;      // the picture's, or one per sub-image
        // The picture padded to powers of two; null when its sides are powers already.
        std::unique_ptr<unsigned char[]> padded;
        int paddedWidth = 0;
        int paddedHeight = 0;
        size_t textureBytes = 0; // the texture's pixels, padded or not
        size_t uploadBytes() const override { return textureBytes; }
    };
    // The preparation `image` carries for this kind of drawer and for `atlas` (null for a
    // single image), or null when it has none (it was then not made ahead).
    static const GLImagePreparation* preparationOf(const ImageData& image, const TextureAtlas* atlas);

    // --- geometry hooks, for a renderer that keeps vertices per image ---

    // Makes one vertex array for `quads` (four vertices each, in that order) and answers it
    // and its buffer; false when this renderer keeps no geometry.
    virtual bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                                   GLuint& vertexBuffer);
    // The last image that used this geometry is gone.
    virtual void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer);
    // A texture was deleted; anything that still draws with it must let go.
    virtual void textureDeleted(GLuint texture);
    // A renderer that holds draws back draws them now: called before anything else that
    // touches the screen, the textures or the GL state they were made with.
    virtual void finishHeldDraws() {}
    // The log line, after the prefix, for a single image or an atlas (`name` is then the
    // atlas's) that came with no pixels; each renderer words it its own way.
    virtual std::wstring noPixelsText(const std::wstring& name, bool atlas) const;

    // --- set-up steps of init, in the order init takes them ---

    // Stores the window and drawing-area sizes (the drawing area adjusted by the aspect
    // mode) and logs both.
    void setSizes(int windowWidth, int windowHeight, int areaWidth, int areaHeight, int aspectMode);
    // Whole-window viewport, black clear, then the fitted viewport (logged under KeepRatio).
    void applyViewportFit();
    // Starts GLEW and logs the start (or failure) with a renderer's prefix; true on success.
    static bool startGlew(const wchar_t* prefix);

    // --- images ---

    // The entry under `name`, registering an empty one (zero size, texture 0) if unknown.
    GLImageEntry& imageEntry(const std::wstring& name);
    // Registers `entry` unless the name is taken (the first registration stays). True if
    // it was registered.
    bool registerImage(const std::wstring& name, const GLImageEntry& entry);
    // Registers one image and gives it geometry of its own.
    bool registerSingleImage(const std::wstring& name, const GLImageEntry& entry);

    // A new texture owned by this drawer until releaseImage deletes it; 0 on failure.
    GLuint createTexture();
    // Deletes a texture (owned or not) and keeps the bound-texture cache truthful.
    void deleteTexture(GLuint texture);
    // Uploads width x height RGBA bytes into `texture` with the image filters and
    // clamp-to-edge wrapping, then unbinds it.
    void uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels);
    // Sets the filters and clamp-to-edge wrapping on the bound texture.
    void setImageTextureParameters();
    // Binds `texture` for drawing unless it is bound already (each renderer's own way).
    virtual void bindTexture(GLuint texture) = 0;
    // Binds for drawTiledImage: a fresh bind also sets the texture to repeat.
    void bindTiledTexture(GLuint texture);
    // After a bind this drawer did not track (uploads, glyph insertion): forget the cache.
    void forgetBoundTexture() { boundTexture = 0; }

    // The texture that a line operation draws with: the named image's, else the default
    // line image's. Registers nothing.
    GLuint lineTexture(const std::wstring& imageName) const;
    // The image that texture belongs to, or null when neither is loaded.
    const GLImageEntry* lineImage(const std::wstring& imageName) const;

    // Image upload shared by single images and atlases: pads to powers of two when
    // needed and answers the texture and the image's share of it (0 when nothing was made).
    struct Upload {
        GLuint texture = 0;
        float shareX = 1.0f;
        float shareY = 1.0f;
    };
    Upload uploadImage(ImageData& image);

    // The frame buffer's colour texture, of the drawing area's size, registered as
    // "-frame-buffer-image-" (replacing one from an earlier init); 0 on failure.
    GLuint createFrameBufferTexture();
    void loadDefaultLineImage();

    // Draws each placed glyph as its image at pos + the glyph's offset.
    void drawPlacedGlyphs(const std::vector<PlacedGlyph>& placed, const TwoFloats& pos, float scale,
                          const ThreeFloats& colour, float alpha);
    // Lays text out with the drawer's own layout; null for an unknown font.
    const std::vector<PlacedGlyph>* layoutText(const std::wstring& text, const std::wstring& fontName,
                                               float maxWidth, int32_t alignment, float scale);
    static FontAtlas::Creator* defaultFontAtlasCreator();

    static const wchar_t* yesNo(bool answer) { return answer ? L"true" : L"false"; }
    // Unit vector perpendicular to a -> b (turned a quarter clockwise on screen), or (0, 0)
    // for a = b.
    static TwoFloats normalBetween(const TwoFloats& a, const TwoFloats& b);
    // Whether each point of a connected line has its width, colour and alpha; logs if not.
    bool connectedLineListsMatch(size_t count, size_t widths, size_t colours, size_t alphas) const;

    static constexpr float degreesPerRadian = 57.295776f;

    const wchar_t* const prefix;
    TwoFloats drawingAreaSize{1280.0f, 720.0f};
    TwoFloats windowSize{1280.0f, 720.0f};
    Viewport viewport;
    DrawingAreaFit fitted; // what setSizes worked out, applied by applyViewportFit
    int aspectMode = AspectMode::KeepRatio;
    std::map<std::wstring, GLImageEntry> images;
    std::map<std::wstring, FontEntry> fonts;
    TextLayout textLayout;
    GLuint boundTexture = 0;
    std::map<int32_t, CustomBlendMode*> customBlendModes;
    // Still the blending init set up (premultiplied: one, one minus source alpha).
    bool initialBlending = true;
    FontAtlas::Creator* fontAtlasCreator = defaultFontAtlasCreator();
    bool linearFiltering = true;

    // Every texture this drawer made, by name, so each is deleted exactly once.
    std::map<GLuint, GLTexture> ownedTextures;

  private:
    void releaseGeometryOf(const std::vector<GLImageEntry>& erased);
};
