#pragma once

#include "drawing/Drawer.h"
#include "drawing/FontFinder.h"
#include "drawing/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

// A font rasterised into one square RGBA picture plus a table of its glyphs. Seen as a
// TextureAtlas, `data` is the raw picture (not PNG bytes) and `subImages` the glyph table,
// so a drawer can upload it like any atlas. Glyph pixels are white with the coverage as
// alpha, already premultiplied (all four bytes hold the coverage).
//
// Characters outside the initial set are rendered one at a time by renderMissingGlyph,
// either into free room of the current picture or onto a new blank page.
class FontAtlas : public TextureAtlas {
  public:
    class Creator {
      public:
        virtual ~Creator() = default;
        // Builds an atlas of the font (its file, or the program's copy) at `size` pixels,
        // filling `glyphMap` (owned by the caller). A font that cannot be used gives an empty
        // atlas and leaves the map alone.
        virtual std::shared_ptr<FontAtlas> createFontAtlas(const FontSource& font, float size,
                                                           GlyphMap& glyphMap, const std::wstring& name) = 0;
    };

    ~FontAtlas() override = default;

    // Renders one more character and adds its GlyphInfo to `glyphMap`. On success
    // `outSubImage` points at the new glyph-table entry (valid until the next call) and
    // `outPixels` holds a new RGBA buffer of outWidth x outHeight: the glyph alone for the
    // current page, or a whole blank page with the glyph at (0, 0) when `outNewPage` is set.
    // On failure `outSubImage` and `outPixels` are null and both sizes 0.
    virtual void renderMissingGlyph(wchar_t character, GlyphMap& glyphMap, const AtlasSubImage*& outSubImage,
                                    std::unique_ptr<unsigned char[]>& outPixels, int32_t& outWidth,
                                    int32_t& outHeight, bool& outNewPage) = 0;

    // Side of the square picture in pixels (a power of two); 0 for an atlas that failed.
    virtual int32_t getAtlasSize() = 0;

    // Hands the picture built at construction to the caller (the drawer uploads it and lets
    // it go); `data` and `dataSize` become empty. Later glyphs never need it again.
    std::unique_ptr<unsigned char[]> takePixels() {
        data = nullptr;
        dataSize = 0;
        return std::move(pixels);
    }

  protected:
    std::unique_ptr<unsigned char[]> pixels;
};
