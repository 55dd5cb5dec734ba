#pragma once

#include "drawing/NullDrawer.h"
#include "drawing/TextLayout.h"

#include <map>
#include <string>
#include <vector>

// A Drawer that draws nothing and records what game states and entities ask of it (loading
// images, atlases, fonts and shaders, drawing, fills, text, translate), for testing what
// they draw without a GL context. The rest is NullDrawer's: the application's own calls
// (init, frames, resize) and what the game never calls do nothing and are not recorded.
class FakeDrawer : public NullDrawer {
  public:
    // One recorded call. Fields a call does not use keep their defaults.
    struct Call {
        std::wstring op;     // the operation's name: "drawImage", "fillRect", "loadFont", ...
        std::wstring name;   // image, font or shader name; for loadTextureAtlas the atlas name
        TwoFloats pos;       // position; translate's offset
        TwoFloats size;      // size, or the scale of the image operations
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
    using NullDrawer::drawingAreaSize;
    using NullDrawer::windowSize;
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
    bool loadShader(const std::wstring& vertexSource, const std::wstring&,
                    const std::wstring& name) override {
        Call call = make(L"loadShader");
        call.name = name;
        call.text = vertexSource;
        calls.push_back(call);
        return true;
    }
    void loadFont(const std::wstring& faceName, float size, const std::wstring& name) override {
        Call call = make(L"loadFont");
        call.name = name;
        call.text = faceName;
        call.number = size;
        calls.push_back(call);
    }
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
