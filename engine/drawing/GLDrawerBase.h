#pragma once

#include "drawing/Drawer.h"
#include "drawing/DrawingAreaFit.h"
#include "drawing/FontAtlas.h"
#include "drawing/GLFontEntry.h"
#include "drawing/GLObjects.h"
#include "drawing/TextLayout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What both OpenGL renderers share: every operation of Drawer, written once. The base
// looks images, fonts and shaders up, checks arguments, logs, keeps the registries with
// their textures (power-of-two padding, release rules), glyphs added on demand, text
// layout, blend modes, viewports and reading the screen back, and says in which order a
// transform is built. A renderer supplies the primitives below that differ between
// fixed-function calls and shader programs: its matrix stack, how a quad of a picture, a
// fill, a line or a cached text reaches the screen, its frame buffer, and the calls of its
// shader interface.
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with the renderer's own prefix ("GLImmediateDrawer: ", "GLESDrawer: ").
//
// Source files: GLDrawerBase.cpp (set-up, images and textures, blend modes),
// GLDrawerBaseDraw.cpp (drawing, transforms, viewports, frames), GLDrawerBaseShaders.cpp,
// GLDrawerBaseText.cpp (fonts and text), GLDrawerBaseCoverage.cpp (where pictures show).
class GLDrawerBase : public Drawer, public TextLayout::MissingGlyphCallback {
  public:
    ~GLDrawerBase() override;

    GLDrawerBase(const GLDrawerBase&) = delete;
    GLDrawerBase& operator=(const GLDrawerBase&) = delete;

    void init(int windowWidth, int windowHeight, const DrawingArea& area) override;
    // Fits a drawing area of the given size into the window by the aspect mode; what the
    // init above does with the area's three values.
    void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight, int aspectMode);
    void notify(uint32_t value) override;

    void loadSingleImage(ImageData image, const std::wstring& name) override;
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override;
    // Measures the picture (or each sub-image of the atlas) and pads it to powers of two.
    void prepareImage(ImageData& image, const TextureAtlas* atlas) const override;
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

    // TextLayout::MissingGlyphCallback
    GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                        const std::wstring& fontName) override;

    // The glyph-atlas factory loadFont uses: the program's one FreeType creator unless a
    // test hands in another. Not owned.
    void setFontAtlasCreator(FontAtlas::Creator* creator) { fontAtlasCreator = creator; }
    std::wstring takeNotice() override;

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

    // --- what each renderer supplies: set-up and frames ---

    // Starts GLEW as this renderer does (every init, or once per process).
    virtual void initGlew() = 0;
    // After the texture-size line, before the viewport is fitted: further probes.
    virtual void probeTextureSizes() {}
    // After the viewport is fitted: projection, programs, vertex arrays, frame buffer.
    // init then turns the depth test off and sets the premultiplied blending.
    virtual void initPipeline() = 0;
    // The last step of init, once the default line image is there.
    virtual void initFinished() {}
    // beginFrame has cleared the screen; endFrame has forgotten the bound texture.
    virtual void frameCleared() {}
    virtual void frameEnded() {}

    // --- the model-view matrix ---

    // push leaves the model-view matrix current; pop restores it and makes it the one
    // drawing uses. modelviewChanged follows a transform operation that pushed nothing.
    virtual void pushModelview() = 0;
    virtual void popModelview() = 0;
    virtual void loadIdentityModelview() = 0;
    virtual void translateModelview(float x, float y) = 0;
    virtual void scaleModelview(float x, float y, float z) = 0;
    // By angle radians, positive clockwise on screen, about the origin.
    virtual void rotateModelview(float angle) = 0;
    virtual void modelviewChanged() {}
    // Orthographic projection of the drawing (left, right, bottom, top).
    virtual void setProjection(float left, float right, float bottom, float top) = 0;

    // --- drawing, at the model-view transform the operation has built ---

    // The whole image, w x h units from the origin.
    virtual void drawImageQuad(const GLImageEntry& entry, const ThreeFloats& colour, float alpha) = 0;
    // The part subPos, subSize (fractions of the image), scaled by `scale`.
    virtual void drawImagePart(const GLImageEntry& entry, const TwoFloats& scale, const TwoFloats& subPos,
                               const TwoFloats& subSize, const ThreeFloats& colour, float alpha) = 0;
    // drawTiledImage is about to draw with `texture` (before it is bound to repeat).
    virtual void tilingWith(GLuint texture) { (void)texture; }
    // The rectangle pos, size with texture coordinates texStart to texEnd; the texture is
    // bound and repeats. Draws at the transform as it is (no push).
    virtual void drawTiledQuad(const GLImageEntry& entry, const TwoFloats& pos, const TwoFloats& size,
                               const TwoFloats& texStart, const TwoFloats& texEnd, const ThreeFloats& colour,
                               float alpha) = 0;
    // A band from start to end (d = end - start, of the given non-zero length), textured
    // with the named image or the default line.
    virtual void drawLineBand(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                              const TwoFloats& d, float length, const ThreeFloats& colour, float alpha) = 0;
    // drawConnectedLines with four points or more and every list long enough.
    virtual void drawLineStrip(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                               const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                               const std::vector<float>& alphas) = 0;
    // fillRect (vertexColours null: colour and alpha) and fillGradientRect (vertexColours:
    // four premultiplied colours in the order top, bottom, top, bottom; colour and alpha
    // are then the top's).
    virtual void drawUntexturedQuad(const TwoFloats& pos, const TwoFloats& size, const float* vertexColours,
                                    const ThreeFloats& colour, float alpha) = 0;
    // The scale a cached text is laid out at: drawn at `scale`, laid out at what this answers.
    virtual float cachedLayoutScale(float scale) const { return scale; }
    // A cached layout at pos; laidOut says it was laid out just now.
    virtual void drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                                float scale, const ThreeFloats& colour, float alpha) = 0;

    // --- frame buffer and features ---

    // The entry points of one frame-buffer interface, EXT or core: the calls and their
    // constants are the same in both, and how the objects are deleted goes with them. In
    // this order, so that a renderer can name its set in one brace list.
    struct FrameBufferCalls {
        PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
        PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
        GLDynamicHandle::Destroy deleteFramebuffer = nullptr;
        PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
        PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
        GLDynamicHandle::Destroy deleteRenderbuffer = nullptr;
        PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
        PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
        PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
        PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    };
    // The frame buffer of the drawing area's size, with a depth buffer and the colour
    // texture "-frame-buffer-image-", made through `calls`; logs whether it is complete.
    void createFrameBuffer(const FrameBufferCalls& calls);
    // Drawing now goes into the frame buffer (on, just bound) or to the window again.
    virtual void frameBufferBound(bool on) { (void)on; }
    // The answer to canSupport, for any value (others are false); logging is the base's.
    virtual bool featureSupported(DrawerFeature feature) = 0;

    // --- shaders ---

    // A shader program as the drawers keep it: the program, whether it linked, the
    // uniforms the drawing operations feed (-1 where the program has none; the
    // fixed-function renderer feeds only the sampler) and addShaderUniform's.
    struct ShaderEntry {
        GLDynamicHandle program; // 0: no program
        bool linked = false;
        GLint sampler = -1;
        GLint projection = -1;
        GLint modelview = -1;
        GLint colour = -1;
        GLint textureExists = -1;
        GLint useVertexColour = -1;
        std::map<std::wstring, GLint> uniforms;
    };
    // The names of those uniforms in this renderer's programs (null: not looked up).
    struct UniformNames {
        const char* sampler = nullptr;
        const char* projection = nullptr;
        const char* modelview = nullptr;
        const char* colour = nullptr;
        const char* textureExists = nullptr;
        const char* useVertexColour = nullptr;
    };

    // Whether this context can make programs through this renderer's interface.
    virtual bool canLoadShaders() const = 0;
    // A compiled (or failed) shader of the vertex or fragment kind.
    virtual GLDynamicHandle compileShader(bool vertex, const std::string& source, bool& compiled) = 0;
    virtual GLDynamicHandle createProgram() = 0;
    // Attaches both shaders and links; true when it linked.
    virtual bool linkProgram(GLuint program, GLuint vertexShader, GLuint fragmentShader) = 0;
    // The info log's length of a shader or program; false when it cannot be asked.
    virtual bool infoLogLength(GLuint object, bool isProgram, GLint& length) = 0;
    virtual std::string infoLogText(GLuint object, bool isProgram, GLint length) = 0;
    // -1 when the program has no such uniform (or it cannot be asked).
    virtual GLint uniformLocation(GLuint program, const char* name) = 0;
    // setShader chose `entry` (an unknown name's entry is empty).
    virtual void shaderSelected(ShaderEntry& entry) = 0;
    // `entry` is about to be deleted.
    virtual void shaderReleasing(ShaderEntry& entry) { (void)entry; }
    // Sets a float uniform of the current, linked program.
    virtual void setUniformOf(ShaderEntry& entry, GLint location, float value) = 0;

    // Compiles and links a program into `entry`, logging each step as loadShader does when
    // `logged`; false when no program object could be made.
    bool buildProgram(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                      const std::wstring& name, bool logged, ShaderEntry& entry);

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
    // Sets and remembers the GL viewport (the window pixels drawing goes to).
    void setViewport(int x, int y, int width, int height);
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
    // The player is told once that a font is drawn in a plain one instead.
    std::wstring pendingNotice;
    bool plainFontNoticeGiven = false;
    bool linearFiltering = true;
    PixelRect viewportInUse; // what setViewport set last

    std::map<std::wstring, ShaderEntry> shaders;
    std::wstring currentShader;
    std::wstring emptyShaderName; // what setShader("") selects
    UniformNames uniformNames;

    FrameBufferCalls frameBufferCalls; // what the frame buffer was made with
    GLDynamicHandle frameBuffer;
    GLDynamicHandle frameBufferDepth;

    // Every texture this drawer made, by name, so each is deleted exactly once.
    std::map<GLuint, GLTexture> ownedTextures;

  private:
    void releaseGeometryOf(const std::vector<GLImageEntry>& erased);
    // Logs a shader's or program's info log (from OpenGL 2.0 on).
    void logInfoLog(GLuint object, bool isProgram);
};
