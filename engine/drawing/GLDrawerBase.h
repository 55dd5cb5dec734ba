#pragma once

#include "drawing/Drawer.h"
#include "drawing/FontAtlas.h"
#include "drawing/GLBlendModes.h"
#include "drawing/GLDrawerBackEnd.h"
#include "drawing/GLFontStore.h"
#include "drawing/GLFrameBuffer.h"
#include "drawing/GLImagePreparation.h"
#include "drawing/GLModelview.h"
#include "drawing/GLShaderRegistry.h"
#include "drawing/GLTextureStore.h"
#include "drawing/GLViewports.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What both OpenGL renderers share: every operation of Drawer, written once, over the parts
// it owns: the texture store (images, textures, uploads), the shader registry, the font
// store (fonts, layout, glyphs on demand), the frame buffer, the viewports and the blend
// modes. The core checks arguments, logs, draws what a renderer holds back before anything
// that needs the screen, and says in which order a transform is built. A renderer supplies
// the primitives of GLDrawerBackEnd (set-up, frames, how a quad of a picture, a fill, a line
// or a cached text reaches the screen), and hands the constructor its matrix stack
// (GLModelview) and its shader interface (GLShaderCalls).
//
// Construction makes no GL calls; init must run once with the context current. Log lines
// start with the renderer's own prefix ("GLImmediateDrawer: ", "GLESDrawer: ").
class GLDrawerBase : public Drawer, protected GLDrawerBackEnd {
  public:
    ~GLDrawerBase() override;

    GLDrawerBase(const GLDrawerBase&) = delete;
    GLDrawerBase& operator=(const GLDrawerBase&) = delete;

    void init(int windowWidth, int windowHeight, const DrawingArea& area) override;
    // Fits a drawing area of the given size into the window by the aspect mode; what the
    // init above does with the area's three values.
    void init(int windowWidth, int windowHeight, int drawingAreaWidth, int drawingAreaHeight, int aspectMode);
    void notify(uint32_t value) override;

    void loadSingleImage(ImageData image, const std::wstring& name) override {
        finishHeldDraws();
        textures.loadSingleImage(std::move(image), name);
    }
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override {
        finishHeldDraws();
        textures.loadTextureAtlas(std::move(image), atlas);
    }
    // Measures the picture (or each sub-image of the atlas) and pads it to powers of two.
    void prepareImage(ImageData& image, const TextureAtlas* atlas) const override {
        GLImagePreparation::prepare(image, atlas);
    }
    void releaseImage(const std::wstring& name) override {
        finishHeldDraws();
        textures.releaseImage(name);
    }

    bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                    const std::wstring& name) override {
        finishHeldDraws();
        return shaders.loadShader(vertexSource, fragmentSource, name);
    }
    void addShaderUniform(const std::wstring& uniformName) override {
        finishHeldDraws();
        shaders.addShaderUniform(uniformName);
    }
    void releaseShader(const std::wstring& name) override {
        finishHeldDraws();
        shaders.releaseShader(name);
    }

    void loadFont(const std::wstring& faceName, float size, const std::wstring& name) override {
        finishHeldDraws();
        fonts.loadFont(faceName, size, name);
    }
    void releaseFont(const std::wstring& name) override {
        finishHeldDraws();
        fonts.releaseFont(name);
    }

    void beginFrame() override;
    void endFrame() override;
    void readScreenPixels(std::vector<unsigned char>& out) override {
        finishHeldDraws();
        viewports.readWindowPixels(out);
    }

    void setShader(const std::wstring& name) override {
        finishHeldDraws();
        shaders.setShader(name);
    }
    void setShaderUniform(const std::wstring& uniformName, float value) override {
        finishHeldDraws();
        shaders.setShaderUniform(uniformName, value);
    }
    void setBlendMode(int32_t mode) override {
        finishHeldDraws();
        blendModes.set(mode);
    }
    void addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) override {
        finishHeldDraws();
        blendModes.add(mode, blendMode);
    }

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
    std::wstring getFrameBufferImageName() override { return GLTextureStore::frameBufferImageName; }

    bool canSupport(DrawerFeature feature) override;
    const TwoFloats& getDrawingAreaSize() override { return viewports.drawingAreaSize(); }
    const TwoFloats& getWindowSize() override { return viewports.windowSize(); }
    const ImageEntry* getImage(const std::wstring& name) override { return textures.find(name); }

    // The glyph-atlas factory loadFont uses: the program's one FreeType creator unless a
    // test hands in another. Not owned.
    void setFontAtlasCreator(FontAtlas::Creator* creator) { fonts.setFontAtlasCreator(creator); }
    std::wstring takeNotice() override { return fonts.takeNotice(); }

    // The part of the window the drawing area is shown in, bottom-left origin as GL counts.
    using Viewport = DrawerViewport;
    const Viewport& getViewport() const { return viewports.fittedViewport(); }

    // Fits the same drawing area into the window's new size (see DrawingAreaFit.h).
    void resize(int windowWidth, int windowHeight) override;

    // A viewport in whole window pixels.
    using PixelRect = GLPixelRect;
    // The window pixels a drawing-area rectangle covers inside the current viewport.
    PixelRect subViewportRect(const TwoFloats& pos, const TwoFloats& size) const {
        return viewports.subViewportRect(pos, size);
    }

    // OpenGL 2.0 or later (shaders, core frame buffers, info logs) on the current context.
    static bool glVersionAtLeast2() { return GLShaderRegistry::glVersionAtLeast2(); }
    // Unit vector perpendicular to a -> b (turned a quarter clockwise on screen), or (0, 0)
    // for a = b.
    static TwoFloats normalBetween(const TwoFloats& a, const TwoFloats& b);

  protected:
    // `modelview` and `shaderCalls` are the renderer's own (members of it, used only once init
    // runs); setShader("") selects `emptyShaderName`.
    GLDrawerBase(const wchar_t* logPrefix, GLModelview& modelview, GLShaderCalls& shaderCalls,
                 const UniformNames& uniformNames, const std::wstring& emptyShaderName = std::wstring());

    // --- helpers for the renderers ---

    // The frame buffer of the drawing area's size through `calls`, its colour texture
    // registered as "-frame-buffer-image-".
    void createFrameBuffer(const GLFrameBuffer::Calls& calls);
    // Binds for drawTiledImage: a fresh bind also sets the texture to repeat.
    void bindTiledTexture(GLuint texture);
    // Draws each placed glyph as its image at pos + the glyph's offset.
    void drawPlacedGlyphs(const std::vector<PlacedGlyph>& placed, const TwoFloats& pos, float scale,
                          const ThreeFloats& colour, float alpha);
    // Starts GLEW and logs the start (or failure) with a renderer's prefix; true on success.
    static bool startGlew(const wchar_t* prefix);
    static const wchar_t* yesNo(bool answer) { return answer ? L"true" : L"false"; }

    // The GL viewport set last.
    const PixelRect& viewportInUse() const { return viewports.inUse(); }

    GLModelview& matrices;
    const wchar_t* const prefix;
    // Cached text is laid out at scale 1 and scaled as a whole when drawn.
    bool layoutAtUnitScale = false;
    GLTextureStore textures;
    GLShaderRegistry shaders;
    GLFontStore fonts;
    GLFrameBuffer frameBuffer;
    GLViewports viewports;
    GLBlendModes blendModes;

  private:
    // Whether each point of a connected line has its width, colour and alpha; logs if not.
    bool connectedLineListsMatch(size_t count, size_t widths, size_t colours, size_t alphas) const;
};
