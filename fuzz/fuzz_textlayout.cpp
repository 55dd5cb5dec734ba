// Text layout with any string, width, scale and alignment, and a font that lacks most
// characters (some of which the missing-glyph callback can supply).
#include "drawing/TextLayout.h"
#include "helper/UTF8File.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Supplier : TextLayout::MissingGlyphCallback {
    GlyphMap::iterator loadMissingGlyph(wchar_t character, GlyphMap& glyphs, const std::wstring&) override {
        // One character code in three is supplied: 'f' (102) gets width 22 and advance 23, while
        // 'd' (100) is refused with end().
        if (character % 3 != 0)
            return glyphs.end();
        GlyphInfo info;
        info.imageName = L"g";
        info.width = static_cast<float>(character % 40);
        info.advance = info.width + 1.0f;
        info.lineHeight = 30.0f;
        return glyphs.emplace(character, info).first;
    }
};

// Moves the caller's data and size past the four bytes it takes. With fewer than four left it
// takes none and gives 0. The bits are copied unchecked, so NaN, infinities and negative numbers
// reach the layout too.
float takeFloat(const uint8_t*& data, size_t& size) {
    float value = 0.0f;
    if (size >= 4) {
        std::memcpy(&value, data, 4);
        data += 4;
        size -= 4;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const float maxWidth = takeFloat(data, size);
    const float scale = takeFloat(data, size);
    // Gives 0 to 3; a byte of 7 becomes 3. The pointer moves here and size on the next line under
    // the same test, so the two stay in step.
    const int alignment = size > 0 ? static_cast<int>(*data++) % 4 : 0;
    size -= size > 0 ? 1 : 0;
    std::wstring text;
    if (!UTF8File::tryCharToWstring(std::string(reinterpret_cast<const char*>(data), size), text))
        for (size_t i = 0; i < size; ++i)
            text += static_cast<wchar_t>(data[i]);

    // Built anew for each input because the supplier adds to it; a kept map would make a result
    // depend on earlier inputs.
    GlyphMap glyphs;
    for (wchar_t c : std::wstring(L"abc ,.\n")) {
        GlyphInfo info;
        info.imageName = std::wstring(1, c);
        info.width = 10.0f;
        info.advance = 12.0f;
        info.lineHeight = 30.0f;
        glyphs[c] = info;
    }
    Supplier supplier;
    std::vector<PlacedGlyph> placed;
    TextLayout::layoutInto(placed, text, glyphs, maxWidth, scale, alignment, L"font", &supplier);
    // A character may yield one glyph or none, never two: six placed glyphs for five characters
    // abort.
    if (placed.size() > text.size())
        std::abort();
    return 0;
}
