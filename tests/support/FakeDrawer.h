#pragma once

#include "drawing/Drawer.h"
#include "drawing/TextLayout.h"

#include <map>
#include <string>
#include <vector>

// A Drawer that draws nothing and records every call, for testing what states and
// entities draw without a GL context.
class FakeDrawer : public Drawer {
  public:
    // One recorded call. Fields a call does not use keep their defaults.
    struct Call {
        std::wstring op;     // the operation's name: "drawImage", "fillRect", "loadFont", ...
        std::wstring name;   // image, font or shader name; for loadTextureAtlas the atlas name
        TwoFloats pos;       // position (start for drawLine)
        TwoFloats size;      // size, or the scale of the image operations (end for drawLine)
        TwoFloats texOffset; // drawTiledImage texOffset, drawSubImage subPos, drawRotatedImage pivot
        TwoFloats texExtent; // drawTiledImage texExtent, drawSubImage subSize
        ThreeFloats colour;
        float alpha = 0.0f;
        float angle = 0.0f;
        float number = 0.0f;    // loadFont size, text scale
        std::wstring text;      // text of the text operations, face name of loadFont
        int32_t imageWidth = 0; // the decoded image handed to the load operations
        int32_t imageHeight = 0;
        int32_t subImageCount = 0;
        bool hadPixels = false;
        float maxWidth = 0.0f; // text operations
        int32_t alignment = 0;
        // drawTextCached: the cache handed in and how many glyphs it held on the way in
        // (the fake lays a text out as one glyph per character when the cache is empty).
        const std::vector<PlacedGlyph>* cache = nullptr;
        size_t cachedGlyphs = 0;
    };

    std::vector<Call> calls;
    TwoFloats drawingAreaSize{1280.0f, 720.0f};
    TwoFloats windowSize{1280.0f, 720.0f};
    // What getImage answers; names not in here are unknown, as with a real drawer.
    std::map<std::wstring, ImageEntry> images;

    void addImage(const std::wstring& name, float width, float height) {
        ImageEntry entry;
        entry.width = width;
        entry.height = height;
        images[name] = entry;
    }

    // Calls with the given operation name, in order.
    std::vector<Call> callsOf(const std::wstring& op) const {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }
    void clear() { calls.clear(); }

    void init(int windowWidth, int windowHeight, const AppSettings&) override {
        windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        record(L"init");
    }
    void notify(uint32_t) override { record(L"notify"); }

    void loadSingleImage(ImageData image, const std::wstring& name) override {
        Call call = make(L"loadSingleImage");
        call.name = name;
        describe(call, image);
        calls.push_back(call);
    }
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override {
        Call call = make(L"loadTextureAtlas");
        call.name = atlas.subImageCount > 0 ? atlas.subImages[0].atlasName : L"";
        call.subImageCount = atlas.subImageCount;
        describe(call, image);
        calls.push_back(call);
    }
    void releaseImage(const std::wstring& name) override { record(L"releaseImage", name); }

    bool loadShader(const std::wstring& vertexSource, const std::wstring&,
                    const std::wstring& name) override {
        Call call = make(L"loadShader");
        call.name = name;
        call.text = vertexSource;
        calls.push_back(call);
        return true;
    }
    void addShaderUniform(const std::wstring& uniformName) override {
        record(L"addShaderUniform", uniformName);
    }
    void releaseShader(const std::wstring& name) override { record(L"releaseShader", name); }

    void loadFont(const std::wstring& faceName, float size, const std::wstring& name) override {
        Call call = make(L"loadFont");
        call.name = name;
        call.text = faceName;
        call.number = size;
        calls.push_back(call);
    }
    void releaseFont(const std::wstring& name) override { record(L"releaseFont", name); }

    void beginFrame() override { record(L"beginFrame"); }
    void endFrame() override { record(L"endFrame"); }
    void readScreenPixels(std::vector<unsigned char>& out) override {
        out.assign(static_cast<size_t>(windowSize.x * windowSize.y * 3), 0);
        record(L"readScreenPixels");
    }

    void setShader(const std::wstring& name) override { record(L"setShader", name); }
    void setShaderUniform(const std::wstring& uniformName, float value) override {
        Call call = make(L"setShaderUniform");
        call.name = uniformName;
        call.number = value;
        calls.push_back(call);
    }
    void setBlendMode(int32_t mode) override {
        Call call = make(L"setBlendMode");
        call.number = static_cast<float>(mode);
        calls.push_back(call);
    }
    void addCustomBlendMode(int32_t, CustomBlendMode*) override { record(L"addCustomBlendMode"); }

    void drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                   const ThreeFloats& colour, float alpha) override {
        Call call = make(L"drawImage");
        call.name = name;
        call.pos = pos;
        call.size = scale;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle, const TwoFloats& pivot,
                          const TwoFloats& scale, const ThreeFloats& colour, float alpha) override {
        Call call = make(L"drawRotatedImage");
        call.name = name;
        call.pos = pos;
        call.angle = angle;
        call.texOffset = pivot;
        call.size = scale;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                      const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                      float alpha) override {
        Call call = make(L"drawSubImage");
        call.name = name;
        call.pos = pos;
        call.texOffset = subPos;
        call.texExtent = subSize;
        call.size = scale;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                        const TwoFloats& texOffset, const TwoFloats& texExtent, const ThreeFloats& colour,
                        float alpha) override {
        Call call = make(L"drawTiledImage");
        call.name = name;
        call.pos = pos;
        call.size = size;
        call.texOffset = texOffset;
        call.texExtent = texExtent;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void drawTextCached(const std::wstring& text, const std::wstring& fontName,
                        std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                        int32_t alignment, float scale, const ThreeFloats& colour, float alpha) override {
        recordText(L"drawTextCached", text, fontName, pos, maxWidth, alignment, scale, colour, alpha);
        calls.back().cache = &cache;
        calls.back().cachedGlyphs = cache.size();
        if (cache.empty()) {
            for (wchar_t character : text) {
                PlacedGlyph glyph;
                glyph.character = character;
                cache.push_back(glyph);
            }
        }
    }
    void drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                  float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                  float alpha) override {
        recordText(L"drawText", text, fontName, pos, maxWidth, alignment, scale, colour, alpha);
    }
    void drawLine(const std::wstring& imageName, const TwoFloats& start, const TwoFloats& end,
                  const ThreeFloats& colour, float alpha) override {
        Call call = make(L"drawLine");
        call.name = imageName;
        call.pos = start;
        call.size = end;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void drawConnectedLines(const std::wstring& imageName, const std::vector<TwoFloats>&,
                            const std::vector<float>&, const std::vector<ThreeFloats>&,
                            const std::vector<float>&) override {
        record(L"drawConnectedLines", imageName);
    }
    void fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                  float alpha) override {
        Call call = make(L"fillRect");
        call.pos = pos;
        call.size = size;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
    void fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& topColour,
                          const ThreeFloats&, float topAlpha, float) override {
        Call call = make(L"fillGradientRect");
        call.pos = pos;
        call.size = size;
        call.colour = topColour;
        call.alpha = topAlpha;
        calls.push_back(call);
    }

    void translate(const TwoFloats& offset) override {
        Call call = make(L"translate");
        call.pos = offset;
        calls.push_back(call);
    }
    void scale(const TwoFloats& factors) override {
        Call call = make(L"scale");
        call.size = factors;
        calls.push_back(call);
    }
    void rotate(float angle, const TwoFloats& centre) override {
        Call call = make(L"rotate");
        call.angle = angle;
        call.pos = centre;
        calls.push_back(call);
    }

    void setSubViewport(const TwoFloats& pos, const TwoFloats& size) override {
        Call call = make(L"setSubViewport");
        call.pos = pos;
        call.size = size;
        calls.push_back(call);
    }
    void resetViewport() override { record(L"resetViewport"); }

    void startDrawingToFrameBuffer() override { record(L"startDrawingToFrameBuffer"); }
    void stopDrawingToFrameBuffer() override { record(L"stopDrawingToFrameBuffer"); }
    std::wstring getFrameBufferImageName() override { return L"-frame-buffer-image-"; }

    bool canSupport(DrawerFeature) override { return false; }
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const TwoFloats& getWindowSize() override { return windowSize; }
    void resize(int windowWidth, int windowHeight) override {
        windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        record(L"resize");
    }
    const ImageEntry* getImage(const std::wstring& name) override {
        auto found = images.find(name);
        return found == images.end() ? nullptr : &found->second;
    }

  private:
    static Call make(const std::wstring& op) {
        Call call;
        call.op = op;
        return call;
    }
    void record(const std::wstring& op, const std::wstring& name = L"") {
        Call call = make(op);
        call.name = name;
        calls.push_back(call);
    }
    static void describe(Call& call, const ImageData& image) {
        call.imageWidth = image.width;
        call.imageHeight = image.height;
        call.hadPixels = image.pixels != nullptr;
    }
    void recordText(const std::wstring& op, const std::wstring& text, const std::wstring& fontName,
                    const TwoFloats& pos, float maxWidth, int32_t alignment, float scale,
                    const ThreeFloats& colour, float alpha) {
        Call call = make(op);
        call.maxWidth = maxWidth;
        call.alignment = alignment;
        call.name = fontName;
        call.text = text;
        call.pos = pos;
        call.number = scale;
        call.colour = colour;
        call.alpha = alpha;
        calls.push_back(call);
    }
};
