#pragma once

#include "drawing/FontAtlas.h"
#include "drawing/FreetypeSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

// A glyph atlas rasterised with FreeType. At construction it renders the 97 characters of
// characterSet() into one square picture, one cell per character in rows; missing
// characters are added later from the same face, which stays open for the atlas's lifetime.
class FreetypeFontAtlas : public FontAtlas {
  public:
    class Creator : public FontAtlas::Creator {
      public:
        std::shared_ptr<FontAtlas> createFontAtlas(const FontSource& font, float size, GlyphMap& glyphMap,
                                                   const std::wstring& name) override;
        // The program's one creator; the drawers keep a pointer to it.
        static Creator& instance();
    };

    FreetypeFontAtlas(const FontSource& font, float size, GlyphMap& glyphMap, const std::wstring& name);
    ~FreetypeFontAtlas() override;

    FreetypeFontAtlas(const FreetypeFontAtlas&) = delete;
    FreetypeFontAtlas& operator=(const FreetypeFontAtlas&) = delete;

    void renderMissingGlyph(wchar_t character, GlyphMap& glyphMap, const AtlasSubImage*& outSubImage,
                            std::unique_ptr<unsigned char[]>& outPixels, int32_t& outWidth,
                            int32_t& outHeight, bool& outNewPage) override;
    int32_t getAtlasSize() override { return atlasSize; }

    // The characters rendered at construction, in cell order.
    static const std::wstring& characterSet();
    // Side of the picture for `characterCount` cells of the given size: room for a square
    // of floor(sqrt(count)) + 1 cells a side, rounded up to a power of two.
    static int32_t atlasSideFor(int32_t characterCount, int32_t cellWidth, int32_t rowHeight);
    // Larger pictures are refused rather than allocated: a nonsense size would ask for
    // gigabytes. 4096 x 4096 RGBA is already 64 MB (the journal font needs 512 x 512).
    static constexpr int32_t maxAtlasSize = 4096;

    int32_t getRowHeight() const { return rowHeight; }
    float getCursorX() const { return cursorX; }
    float getCursorY() const { return cursorY; }

  private:
    struct FaceDeleter {
        FreetypeSingleton::Library library; // keeps the library alive while the face is open
        void operator()(FT_FaceRec_* face) const;
    };
    using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

    void build(const FontSource& font, float size, GlyphMap& glyphMap);
    // Loads the character's metrics (and renders its bitmap when asked); false, after
    // logging, when the face has no such character or FreeType fails.
    bool loadChar(wchar_t character, bool render);
    // Copies the face's current bitmap into an RGBA buffer at (x, y), clipped to the buffer.
    void copyBitmap(unsigned char* target, int32_t targetWidth, int32_t targetHeight, int32_t x,
                    int32_t y) const;
    GlyphInfo currentGlyphInfo(const std::wstring& imageName) const;
    void publishTable();

    std::wstring name;
    Face face;
    int32_t atlasSize = 0;
    int32_t rowHeight = 0;
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    size_t pixelsSize = 0;
    std::vector<AtlasSubImage> glyphTable;
};
