#pragma once

#include "drawing/FontAtlas.h"
#include "drawing/GLFontEntry.h"
#include "drawing/TextLayout.h"

#include <map>
#include <string>
#include <vector>

class GLTextureStore;

// The fonts of a GL drawer: loading (with a plain font standing in for a missing one, which
// the player is told about once), release with every atlas page, the layout of text, and
// glyphs rendered and added to a font's atlas when a text first needs them. The glyphs are
// images of the texture store. Log lines start with the renderer's prefix; the caller draws
// whatever it holds back before calling in.
class GLFontStore : public TextLayout::MissingGlyphCallback {
  public:
    GLFontStore(const wchar_t* logPrefix, GLTextureStore& textureStore);
    ~GLFontStore() override;
    GLFontStore(const GLFontStore&) = delete;
    GLFontStore& operator=(const GLFontStore&) = delete;

    void loadFont(const std::wstring& faceName, float size, const std::wstring& name);
    void releaseFont(const std::wstring& name);
    // The font's glyphs, or null for an unknown font.
    GlyphMap* glyphsOf(const std::wstring& fontName);
    // Lays text out with the store's own layout; null for an unknown font.
    const std::vector<PlacedGlyph>* layoutText(const std::wstring& text, const std::wstring& fontName,
                                               float maxWidth, int32_t alignment, float scale);
    // The notice for the player, once, that a font is drawn in a plain one; empty otherwise.
    std::wstring takeNotice();

    // The glyph-atlas factory loadFont uses: the program's one FreeType creator unless a
    // test hands in another. Not owned.
    void setFontAtlasCreator(FontAtlas::Creator* creator) { fontAtlasCreator = creator; }

    // TextLayout::MissingGlyphCallback
    GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                        const std::wstring& fontName) override;

  private:
    const wchar_t* const prefix;
    GLTextureStore& store;
    std::map<std::wstring, FontEntry> fonts;
    TextLayout textLayout;
    FontAtlas::Creator* fontAtlasCreator;
    std::wstring pendingNotice;
    bool plainFontNoticeGiven = false;
};
