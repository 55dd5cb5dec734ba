#pragma once

#include <map>
#include <string>
#include <vector>

// How one character of a font is placed. Written by the font's glyph atlas when the font is
// loaded (and when a missing character is added later); read by TextLayout.
struct GlyphInfo {
    std::wstring imageName;  // the glyph's image in the drawer
    float width = 0.0f;      // metric width in pixels
    float bearingX = 0.0f;   // pen position to the glyph's left edge
    float advance = 0.0f;    // pen advance to the next glyph
    float top = 0.0f;        // baseline up to the glyph image's top row
    float lineHeight = 0.0f; // distance between baselines, the same for every glyph of a font
};

// A font's glyphs by character code. Ordered, so "the first glyph" is well defined.
using GlyphMap = std::map<wchar_t, GlyphInfo>;

// One glyph of a finished layout, relative to the text's origin (which sits on the first
// line's baseline).
struct PlacedGlyph {
    std::wstring imageName;
    float x = 0.0f;       // left edge
    float y = 0.0f;       // top edge
    float advance = 0.0f; // already scaled
    wchar_t character = 0;
};

// Turns a string into placed glyphs: lines break at newlines and, when a line would grow
// wider than maxWidth, after the last space (or inside a word that has none). Characters
// the glyph map lacks are requested from a MissingGlyphCallback; those it cannot supply are
// left out. The result depends only on the arguments, so callers may keep it as a cache.
class TextLayout {
  public:
    // Implemented by the drawers, which can render a glyph into a font's atlas on demand.
    class MissingGlyphCallback {
      public:
        virtual ~MissingGlyphCallback() = default;
        // Adds `character` to `glyphs` and answers its position, or glyphs.end() when the
        // character cannot be had.
        virtual GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                                    const std::wstring& fontName) = 0;
    };

    // alignment: 0 left, 1 centred, 2 right within maxWidth (anything else is left).
    std::vector<PlacedGlyph>& layout(const std::wstring& text, GlyphMap& glyphs, float maxWidth, float scale,
                                     int alignment, const std::wstring& fontName,
                                     MissingGlyphCallback* callback);

    // The same layout written into a vector the caller owns (replacing its contents).
    static void layoutInto(std::vector<PlacedGlyph>& result, const std::wstring& text, GlyphMap& glyphs,
                           float maxWidth, float scale, int alignment, const std::wstring& fontName,
                           MissingGlyphCallback* callback);

    const std::vector<PlacedGlyph>& getGlyphs() const { return glyphs; }

  private:
    // Shifts the pending line by the alignment offset and appends it to `result`.
    static void finishLine(std::vector<PlacedGlyph>& pending, std::vector<PlacedGlyph>& result,
                           float maxWidth, float lineWidth, int alignment);

    std::vector<PlacedGlyph> glyphs;
};
