#pragma once

#include "drawing/Drawer.h"

#include <cstdint>
#include <string>
#include <vector>

// A Drawer that shows nothing: loading keeps nothing (getImage knows no image), drawing,
// transforms, viewports, shaders and blend modes do nothing, no feature is supported and
// the screen reads back black. init and resize take the sizes as the GL drawers do. The base
// for a drawer that does only part of the work, overriding what it does (the frame
// benchmark's yardstick over SDL's renderer, the tests' recording drawer), and a stand-in
// wherever game states run without a screen.
class NullDrawer : public Drawer {
  public:
    void init(int windowWidth, int windowHeight, const DrawingArea& area) override;
    void notify(uint32_t) override {}

    void loadSingleImage(ImageData, const std::wstring&) override {}
    void loadTextureAtlas(ImageData, const TextureAtlas&) override {}
    void releaseImage(const std::wstring&) override {}

    bool loadShader(const std::wstring&, const std::wstring&, const std::wstring&) override { return false; }
    void addShaderUniform(const std::wstring&) override {}
    void releaseShader(const std::wstring&) override {}

    void loadFont(const std::wstring&, float, const std::wstring&) override {}
    void releaseFont(const std::wstring&) override {}

    void beginFrame() override {}
    void endFrame() override {}
    void readScreenPixels(std::vector<unsigned char>& out) override;

    void setShader(const std::wstring&) override {}
    void setShaderUniform(const std::wstring&, float) override {}
    void setBlendMode(int32_t) override {}
    void addCustomBlendMode(int32_t, CustomBlendMode*) override {}

    void drawImage(const std::wstring&, const TwoFloats&, const TwoFloats&, const ThreeFloats&,
                   float) override {}
    void drawRotatedImage(const std::wstring&, const TwoFloats&, float, const TwoFloats&, const TwoFloats&,
                          const ThreeFloats&, float) override {}
    void drawSubImage(const std::wstring&, const TwoFloats&, const TwoFloats&, const TwoFloats&,
                      const TwoFloats&, const ThreeFloats&, float) override {}
    void drawTiledImage(const std::wstring&, const TwoFloats&, const TwoFloats&, const TwoFloats&,
                        const TwoFloats&, const ThreeFloats&, float) override {}
    void drawTextCached(const std::wstring&, const std::wstring&, std::vector<PlacedGlyph>&, const TwoFloats&,
                        float, int32_t, float, const ThreeFloats&, float) override {}
    void drawText(const std::wstring&, const std::wstring&, const TwoFloats&, float, int32_t, float,
                  const ThreeFloats&, float) override {}
    void drawLine(const std::wstring&, const TwoFloats&, const TwoFloats&, const ThreeFloats&,
                  float) override {}
    void drawConnectedLines(const std::wstring&, const std::vector<TwoFloats>&, const std::vector<float>&,
                            const std::vector<ThreeFloats>&, const std::vector<float>&) override {}
    void fillRect(const TwoFloats&, const TwoFloats&, const ThreeFloats&, float) override {}
    void fillGradientRect(const TwoFloats&, const TwoFloats&, const ThreeFloats&, const ThreeFloats&, float,
                          float) override {}

    void translate(const TwoFloats&) override {}
    void scale(const TwoFloats&) override {}
    void rotate(float, const TwoFloats&) override {}

    void setSubViewport(const TwoFloats&, const TwoFloats&) override {}
    void resetViewport() override {}

    void startDrawingToFrameBuffer() override {}
    void stopDrawingToFrameBuffer() override {}
    std::wstring getFrameBufferImageName() override { return L"-frame-buffer-image-"; }

    bool canSupport(DrawerFeature) override { return false; }
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const TwoFloats& getWindowSize() override { return windowSize; }
    const ImageEntry* getImage(const std::wstring&) override { return nullptr; }
    void resize(int windowWidth, int windowHeight) override;

  protected:
    TwoFloats drawingAreaSize{1280.0f, 720.0f};
    TwoFloats windowSize{1280.0f, 720.0f};
};
