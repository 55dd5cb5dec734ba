#pragma once

#include "Types.h"
#include "drawing/ImageData.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlacedGlyph; // engine/drawing/TextLayout.h

// How init fits the logical drawing area into the window (DrawingArea::aspectMode). Kept as
// plain ints in a namespace: the drawing area stores the value as an int.
namespace AspectMode {
enum : int32_t {
    KeepRatio = 0,    // letterbox / pillarbox, centred
    AdjustHeight = 1, // drawing-area height follows the window's aspect
    Stretch = 2       // any other value: stretch over the whole window
};
}

// The logical drawing area a drawer is set up with: its size in drawing units and how init
// fits it into the window. The application's settings hold one (AppSettings::drawingArea).
struct DrawingArea {
    int width = 1280;
    int height = 720;
    int aspectMode = AspectMode::KeepRatio;
};

// Argument of canSupport. Values outside the list are answered false.
enum class DrawerFeature : int32_t { Shaders = 0, FrameBuffer = 1, VertexArrayObjects = 2 };

// Built-in blend modes for setBlendMode; any other number names a mode registered with
// addCustomBlendMode.
namespace BlendMode {
enum : int32_t { Normal = 0, Additive = 1 };
}

// What a drawer remembers per named image. Sub-images of an atlas and font glyphs are
// entries of their own sharing the atlas's texture.
struct ImageEntry {
    float width = 0.0f; // drawn size at scale 1, in pixels
    float height = 0.0f;
    float texX = 0.0f; // top-left texture coordinate inside the texture
    float texY = 0.0f;
    float texWidth = 0.0f; // extent in texture coordinates (< 1 when padded or in an atlas)
    float texHeight = 0.0f;
    uint32_t texture = 0; // GL texture name
};

// An embedded single picture: PNG bytes plus the name it is drawn by.
class SingleImage {
  public:
    virtual ~SingleImage() = default;
    virtual std::wstring getName() = 0;

    const unsigned char* data = nullptr;
    uint32_t dataSize = 0;
};

// One named rectangle of an atlas; all four numbers are fractions (0..1) of the atlas
// picture's width or height.
struct AtlasSubImage {
    std::wstring name;      // name the sub-image is drawn by
    std::wstring atlasName; // only used in log lines
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// An embedded atlas picture (PNG bytes; raw RGBA for font atlases) and its sub-image table.
class TextureAtlas {
  public:
    virtual ~TextureAtlas() = default;

    const unsigned char* data = nullptr;
    uint32_t dataSize = 0;
    int32_t subImageCount = 0;
    const AtlasSubImage* subImages = nullptr;
};

// Sets whatever blend state it stands for. Registered with a drawer by number; the drawer
// does not own it.
class CustomBlendMode {
  public:
    virtual ~CustomBlendMode() = default;
    virtual void apply() = 0;
};

// The abstract renderer. Everything is drawn in drawing-area units (1280 x 720 by default,
// origin top-left, y down); colours are premultiplied by their alpha when used; angles are
// radians, positive turning clockwise on screen. Images, fonts and shaders are loaded under
// names and drawn by name. Only used from the thread that owns the GL context.
//
// Frame protocol: init once after the GL context exists; then per frame beginFrame, any
// drawing, endFrame, and the application swaps buffers. Transform operations accumulate
// until the next beginFrame.
//
// The order of the virtual operations below is fixed; keep it when adding to this class.
class Drawer {
  public:
    virtual ~Drawer() = default;

    virtual void init(int windowWidth, int windowHeight, const DrawingArea& area) = 0;
    virtual void notify(uint32_t value) = 0;

    // Both take ownership of image.pixels.
    virtual void loadSingleImage(ImageData image, const std::wstring& name) = 0;
    virtual void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) = 0;
    // Deletes the image's texture and forgets every image on that texture.
    virtual void releaseImage(const std::wstring& name) = 0;

    virtual bool loadShader(const std::wstring& vertexSource, const std::wstring& fragmentSource,
                            const std::wstring& name) = 0;
    virtual void addShaderUniform(const std::wstring& uniformName) = 0;
    virtual void releaseShader(const std::wstring& name) = 0;

    virtual void loadFont(const std::wstring& faceName, float size, const std::wstring& name) = 0;
    virtual void releaseFont(const std::wstring& name) = 0;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Window width x height x 3 bytes, RGB, bottom row first.
    virtual void readScreenPixels(std::vector<unsigned char>& out) = 0;

    virtual void setShader(const std::wstring& name) = 0;
    virtual void setShaderUniform(const std::wstring& uniformName, float value) = 0;
    virtual void setBlendMode(int32_t mode) = 0;
    virtual void addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) = 0;

    virtual void drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                           const ThreeFloats& colour, float alpha) = 0;
    // pivot is in the image's own unscaled pixels from its top-left corner.
    virtual void drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle,
                                  const TwoFloats& pivot, const TwoFloats& scale, const ThreeFloats& colour,
                                  float alpha) = 0;
    // subPos and subSize are fractions (0..1) of the image.
    virtual void drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                              const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                              float alpha) = 0;
    // Texture coordinates run from texOffset to texOffset + texExtent, repeating.
    virtual void drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                                const TwoFloats& texOffset, const TwoFloats& texExtent,
                                const ThreeFloats& colour, float alpha) = 0;
    // Lays the text out into `cache` only while it is empty; callers clear it when the text
    // or its settings change.
    virtual void drawTextCached(const std::wstring& text, const std::wstring& fontName,
                                std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                                int32_t alignment, float scale, const ThreeFloats& colour, float alpha) = 0;
    virtual void drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                          float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                          float alpha) = 0;
    // A textured band 8 units wide; unknown image names fall back to "-default-line-".
    virtual void drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                          const ThreeFloats& colour, float alpha) = 0;
    // A strip through the points; widths are half-widths; first and last point only steer.
    virtual void drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>& points,
                                    const std::vector<float>& widths, const std::vector<ThreeFloats>& colours,
                                    const std::vector<float>& alphas) = 0;
    virtual void fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                          float alpha) = 0;
    virtual void fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                                  const ThreeFloats& bottomColour, float topAlpha, float bottomAlpha) = 0;

    virtual void translate(const TwoFloats& offset) = 0;
    virtual void scale(const TwoFloats& factors) = 0;
    virtual void rotate(float angle, const TwoFloats& centre) = 0;

    virtual void setSubViewport(const TwoFloats& pos, const TwoFloats& size) = 0;
    virtual void resetViewport() = 0;

    virtual void startDrawingToFrameBuffer() = 0;
    virtual void stopDrawingToFrameBuffer() = 0;
    virtual std::wstring getFrameBufferImageName() = 0;

    virtual bool canSupport(DrawerFeature feature) = 0;
    virtual const TwoFloats& getDrawingAreaSize() = 0;
    virtual const TwoFloats& getWindowSize() = 0;
    // Null for names never loaded; registers nothing.
    virtual const ImageEntry* getImage(const std::wstring& name) = 0;

    // The window's drawable changed size (the player resized it, or switched between window
    // and full screen): fits the same drawing area into the new size by the aspect mode and
    // sets the viewport. The drawing area itself stays as init made it. Between frames only.
    virtual void resize(int windowWidth, int windowHeight) = 0;

    // The part of loading a decoded picture that needs no graphics context (measuring it,
    // padding it), for a loading thread to do ahead of loadSingleImage or loadTextureAtlas,
    // which then skip it. `atlas` is null for a single image. Reads nothing of the drawer's,
    // so it is safe on any thread. The default prepares nothing.
    virtual void prepareImage(ImageData& image, const TextureAtlas* atlas) const {
        (void)image;
        (void)atlas;
    }

    // A line the player should read about how things are drawn (a font that was missing and
    // is drawn in a plain one instead), handed over once and then forgotten; the application
    // shows it. Empty when there is none.
    virtual std::wstring takeNotice() { return {}; }
};
