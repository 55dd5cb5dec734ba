/*
 * Rasterises a font into one square RGBA picture and keeps the face open so that single glyphs can
 * be added afterwards. Construction goes over the character set twice: the first pass measures the
 * largest cell, which fixes the side of the picture, and the second renders and places. Both
 * passes and the later additions share the face's one glyph slot, which a new load overwrites, so
 * bitmap and metrics must be read before the next character is loaded. Later glyphs carry on from
 * the cursor the build left. A failed build leaves no face and a side of 0.
 */
#include "drawing/FreetypeFontAtlas.h"

#include "helper/DebugFile.h"
#include "helper/FilePath.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {
// FreeType's 26.6 fixed point to whole pixels, truncated.
int32_t wholePixels(FT_Pos value) {
    // 415 gives 6, since 415 / 64 is 6.48; negative values round towards zero as well.
    return static_cast<int32_t>(value / 64);
}
} // namespace

// The constructor does the whole build, so glyphMap is already filled on return. A font that fails
// to load still yields a non-null atlas, only an empty one.
std::shared_ptr<FontAtlas> FreetypeFontAtlas::Creator::createFontAtlas(const FontSource& font, float size,
                                                                       GlyphMap& glyphMap,
                                                                       const std::wstring& name) {
    return std::make_shared<FreetypeFontAtlas>(font, size, glyphMap, name);
}

FreetypeFontAtlas::Creator& FreetypeFontAtlas::Creator::instance() {
    static Creator creator;
    return creator;
}

void FreetypeFontAtlas::FaceDeleter::operator()(FT_FaceRec_* openFace) const {
    // Runs while the deleter still holds its share of the library, so the face is closed before
    // that share can be released.
    FT_Done_Face(openFace);
}

// The order here is the order of the cells: 4 + 2 + 91 = 97 characters.
const std::wstring& FreetypeFontAtlas::characterSet() {
    // Space to "#", then the two Latin-1 characters the first fonts needed, then "$" to "~".
    static const std::wstring set = [] {
        std::wstring s;
        for (wchar_t c = 0x20; c <= 0x23; ++c)
            s += c;
        s += static_cast<wchar_t>(0xC2);
        s += static_cast<wchar_t>(0xA3);
        for (wchar_t c = 0x24; c <= 0x7E; ++c)
            s += c;
        return s;
    }();
    return set;
}

int32_t FreetypeFontAtlas::atlasSideFor(int32_t characterCount, int32_t cellWidth, int32_t rowHeight) {
    // The added 1 leaves spare cells even for a perfect square: 97 characters give 9 + 1 = 10
    // cells a side, 100 give 11.
    const int64_t cellsPerSide =
        static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(std::max(characterCount, 0))))) + 1;
    // The longer edge of the cell counts in both directions. 97 cells of 20 x 30 want 10 * 30 =
    // 300, which the doubling below turns into 512.
    const int64_t wanted = cellsPerSide * std::max(cellWidth, rowHeight);
    int64_t side = 1;
    while (side < wanted)
        side *= 2;
    // Caps the side at 2^30, the largest power of two an int32_t can hold; the arithmetic before
    // it is 64-bit so that it cannot wrap first.
    return static_cast<int32_t>(std::min<int64_t>(side, INT32_MAX / 2 + 1));
}

FreetypeFontAtlas::FreetypeFontAtlas(const FontSource& font, float size, GlyphMap& glyphMap,
                                     const std::wstring& atlasName)
    : name(atlasName) {
    build(font, size, glyphMap);
}

FreetypeFontAtlas::~FreetypeFontAtlas() = default;

void FreetypeFontAtlas::build(const FontSource& font, float size, GlyphMap& glyphMap) {
    const std::wstring fontPath = font.describe();
    FreetypeSingleton::Library library = FreetypeSingleton::getLibrary();
    LOG(L"FreetypeFontAtlas: Initialising atlas for " << fontPath);
    // No exception on failure, here or below: the object stays usable but empty, and later glyph
    // requests fail in loadChar for want of a face.
    if (!library)
        return;

    FT_Face opened = nullptr;
    FT_Error err = 0;
    if (font.isBuiltIn()) {
        // FreeType reads the bytes where they lie, for as long as the face is open: they are
        // the program's own data.
        err = FT_New_Memory_Face(library.get(), font.bytes.data, static_cast<FT_Long>(font.bytes.size), 0,
                                 &opened);
    } else {
        const std::string path = FilePath(font.path).toUtf8();
        err = FT_New_Face(library.get(), path.c_str(), 0, &opened);
    }
    if (err == FT_Err_Unknown_File_Format) {
        LOG(L"FreetypeFontAtlas: " << fontPath << L" is of an unknown format.");
        return;
    }
    if (err) {
        LOG(L"FreetypeFontAtlas: Error loading font face: " << fontPath << L"; error code = " << err);
        return;
    }
    // From here the face owns a share of the library, so it stays valid after the local handle is
    // gone.
    face = Face(opened, FaceDeleter{library});
    LOG(L"FreetypeFontAtlas: Loaded font face.");

    // FreeType accepts absurd sizes, and the picture grows with the square of the size;
    // refuse them here with the same message as a size FreeType itself rejects.
    if (!(size >= 1.0f && size <= 2048.0f)) {
        LOG(L"FreetypeFontAtlas: Error setting char size: "
            << fontPath << L"; error code = " << FT_Err_Invalid_Argument << L" (size " << size << L")");
        face.reset();
        return;
    }
    // The size goes in as 26.6 fixed point: 12.5 becomes 800. With both resolutions 0 FreeType
    // assumes 72 dpi, where one point is one pixel.
    const FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(size * 64.0f);
    err = FT_Set_Char_Size(face.get(), charSize, charSize, 0, 0);
    if (err) {
        LOG(L"FreetypeFontAtlas: Error setting char size: " << fontPath << L"; error code = " << err);
        face.reset();
        return;
    }
    LOG(L"FreetypeFontAtlas: Character size set to " << charSize);

    // Measure. A character the face lacks is logged and gets no cell: text layout then
    // asks for it like any other missing character, and skips it when that fails too.
    const std::wstring& set = characterSet();
    // Remembers which characters loaded, so that the placing pass neither retries nor logs the
    // absent ones again.
    std::vector<bool> usable(set.size(), false);
    int32_t cellWidth = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        if (!loadChar(set[i], false))
            continue;
        usable[i] = true;
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        // The wider of ink and advance sets the cell, as a glyph's ink can reach beyond its
        // advance.
        cellWidth = std::max(cellWidth, wholePixels(std::max(metrics.width, metrics.horiAdvance)));
        const int32_t height = wholePixels(metrics.height);
        if (height > rowHeight)
            rowHeight = height + 1;
    }
    // One spare column keeps neighbouring glyphs apart.
    cellWidth += 1;

    const int32_t side = atlasSideFor(static_cast<int32_t>(set.size()), cellWidth, rowHeight);
    // The atlas is named after the font's file, or the face of a built-in copy.
    const std::wstring fileAtlasName =
        font.isBuiltIn() ? font.builtInFace : FilePath(font.path).getFileNameWithoutExtension();
    LOG(L"FreetypeFontAtlas: Font " << (font.isBuiltIn() ? font.builtInFace
                                                         : FilePath(font.path).getFileName())
                                    << L":" << size << L" atlasSize = " << side);
    if (side > 1024)
        LOG(L"FreetypeFontAtlas: Warning: Font atlas dimensions greater than 1024: (" << side << L")");
    // Checked before anything is allocated. With 97 characters a cell edge of 409 wants 4090 and
    // gets 4096; 410 wants 4100, gets 8192 and is refused.
    if (side > maxAtlasSize) {
        LOG(L"FreetypeFontAtlas: Font atlas dimensions greater than " << maxAtlasSize << L": (" << side
                                                                      << L"); font not loaded.");
        face.reset();
        // Measuring has already raised the row height, so it is put back to match an atlas that
        // holds nothing.
        rowHeight = 0;
        return;
    }
    atlasSize = side;

    pixelsSize = static_cast<size_t>(atlasSize) * static_cast<size_t>(atlasSize) * 4;
    // make_unique zeroes the array, so gaps and unused cells are fully transparent.
    pixels = std::make_unique<unsigned char[]>(pixelsSize);
    glyphTable.reserve(set.size());

    // Place, row by row.
    const float invSize = 1.0f / static_cast<float>(atlasSize);
    int32_t x = 0;
    int32_t y = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        // A glyph that fails to render now takes no cell, because the cursor moves only after a
        // successful placement.
        if (!usable[i] || !loadChar(set[i], true))
            continue;
        copyBitmap(pixels.get(), atlasSize, atlasSize, x, y);
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        AtlasSubImage sub;
        sub.name = name + set[i];
        sub.atlasName = fileAtlasName;
        sub.x = static_cast<float>(x) * invSize;
        sub.y = static_cast<float>(y) * invSize;
        sub.width = static_cast<float>(wholePixels(metrics.width)) * invSize;
        sub.height = static_cast<float>(wholePixels(metrics.height)) * invSize;
        glyphTable.push_back(sub);
        // emplace keeps an entry the map already has for this character.
        glyphMap.emplace(set[i], currentGlyphInfo(sub.name));

        x += cellWidth;
        // Wraps as soon as another cell would reach the right edge. With a side of 512 and cells
        // of 20, the last start is 480: the next, 500, would end at 520. That makes 25 cells a
        // row.
        if (x + cellWidth >= atlasSize) {
            y += rowHeight;
            x = 0;
        }
        cursorX = static_cast<float>(x);
        cursorY = static_cast<float>(y);
    }

    // Only a borrowed pointer: pixels keeps ownership, so data is valid no longer than that
    // buffer.
    data = pixels.get();
    dataSize = static_cast<uint32_t>(pixelsSize);
    publishTable();
    LOG(L"FreetypeFontAtlas: Atlas initialised.");
}

void FreetypeFontAtlas::renderMissingGlyph(wchar_t character, GlyphMap& glyphMap,
                                           const AtlasSubImage*& outSubImage,
                                           std::unique_ptr<unsigned char[]>& outPixels, int32_t& outWidth,
                                           int32_t& outHeight, bool& outNewPage) {
    LOG(L"FreetypeFontAtlas: Loading missing glyph: " << character);
    // Outputs are cleared first, so a caller sees a null image and no pixels when the character
    // cannot be loaded.
    outNewPage = false;
    outSubImage = nullptr;
    outPixels.reset();
    outWidth = 0;
    outHeight = 0;
    // An atlas that was never built has no face; loadChar logs the failure.
    if (!loadChar(character, true))
        return;

    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    const int32_t cellWidth = wholePixels(std::max(metrics.width, metrics.horiAdvance)) + 1;
    const int32_t width = wholePixels(metrics.width);
    const int32_t height = wholePixels(metrics.height);
    // Raised before the cursor moves, so that the step to the next row clears the tallest glyph so
    // far.
    if (rowHeight < height + 1)
        rowHeight = height + 1;

    // In both branches cursorX ends at the right edge of the new cell. With a side of 512, cursorX
    // 500 and a cell of 20, 520 does not fit: the glyph starts a row and cursorX becomes 20.
    if (atlasSize < static_cast<int32_t>(cursorX) + cellWidth) {
        // Not enough room left in this row: start the next one, or a new page below the last.
        cursorX = static_cast<float>(cellWidth);
        cursorY += static_cast<float>(rowHeight);
        if (atlasSize < static_cast<int32_t>(cursorY) + rowHeight) {
            cursorY = 0.0f;
            outNewPage = true;
        }
    } else {
        cursorX += static_cast<float>(cellWidth);
        if (atlasSize < static_cast<int32_t>(cursorY) + rowHeight) {
            // A taller glyph grew the row past the bottom of the page: its pixels would
            // fall outside the texture, so it starts a new page instead.
            cursorX = static_cast<float>(cellWidth);
            cursorY = 0.0f;
            outNewPage = true;
        }
    }
    // Steps back from the right edge to the left one; on a new page this gives 0, 0.
    const int32_t cellX = static_cast<int32_t>(cursorX) - cellWidth;
    const int32_t cellY = static_cast<int32_t>(cursorY);

    // A new page is handed over as a full picture, otherwise just the glyph's own rectangle. The
    // glyph sits at 0, 0 of the buffer either way, which on a new page is also its cell.
    const int32_t bufferWidth = outNewPage ? atlasSize : width;
    const int32_t bufferHeight = outNewPage ? atlasSize : height;
    std::unique_ptr<unsigned char[]> buffer = std::make_unique<unsigned char[]>(
        static_cast<size_t>(bufferWidth) * static_cast<size_t>(bufferHeight) * 4);
    copyBitmap(buffer.get(), bufferWidth, bufferHeight, 0, 0);

    const float invSize = 1.0f / static_cast<float>(atlasSize);
    AtlasSubImage sub;
    sub.name = name + character;
    sub.atlasName = name;
    sub.x = static_cast<float>(cellX) * invSize;
    sub.y = static_cast<float>(cellY) * invSize;
    sub.width = static_cast<float>(width) * invSize;
    sub.height = static_cast<float>(height) * invSize;
    glyphTable.push_back(sub);
    publishTable();
    glyphMap.emplace(character, currentGlyphInfo(sub.name));

    // Points into the vector, so it holds only until a later glyph makes the table reallocate.
    outSubImage = &glyphTable.back();
    outPixels = std::move(buffer);
    outWidth = bufferWidth;
    outHeight = bufferHeight;
    LOG(L"FreetypeFontAtlas: Missing glyph loaded.");
}

bool FreetypeFontAtlas::loadChar(wchar_t character, bool render) {
    // FreeType happily loads glyph 0 (the "missing" box) for characters the face lacks;
    // those count as not loadable so that they are skipped rather than drawn as boxes.
    FT_UInt index = face ? FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(character)) : 0;
    if (index == 0 || FT_Load_Glyph(face.get(), index, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) {
        LOG(L"FreetypeFontAtlas: Could not load char: " << character);
        return false;
    }
    return true;
}

void FreetypeFontAtlas::copyBitmap(unsigned char* target, int32_t targetWidth, int32_t targetHeight,
                                   int32_t x, int32_t y) const {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (!bitmap.buffer || (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO))
        return;
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    const int32_t columns = static_cast<int32_t>(bitmap.width);
    // The absolute stride, since the row order is dealt with separately: of 3 rows stored bottom
    // first, row 0 is read from stored row 2.
    const int32_t pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    // Stretches the bitmap's own grey range to 0..255; with 256 levels the values stay as they
    // are.
    const int32_t maxGray = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= targetHeight)
            continue;
        // A negative pitch means the rows are stored bottom row first.
        const unsigned char* source =
            bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch < 0 ? rows - 1 - row : row) * pitch;
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t tx = x + column;
            if (tx < 0 || tx >= targetWidth)
                continue;
            unsigned char coverage;
            if (gray)
                coverage = static_cast<unsigned char>(source[column] * 255 / maxGray);
            else
                coverage = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
            unsigned char* pixel =
                target +
                (static_cast<size_t>(ty) * static_cast<size_t>(targetWidth) + static_cast<size_t>(tx)) * 4;
            // Coverage in all four channels is white with premultiplied alpha.
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = coverage;
        }
    }
}

// Describes whatever glyph was loaded last, which must have been rendered for bitmap_top to be
// set. Metrics keep their fractions here (416 gives 6.5), unlike the truncated sizes in the atlas
// table.
GlyphInfo FreetypeFontAtlas::currentGlyphInfo(const std::wstring& imageName) const {
    const FT_GlyphSlot slot = face->glyph;
    GlyphInfo info;
    info.imageName = imageName;
    info.width = static_cast<float>(slot->metrics.width) / 64.0f;
    info.bearingX = static_cast<float>(slot->metrics.horiBearingX) / 64.0f;
    info.advance = static_cast<float>(slot->metrics.horiAdvance) / 64.0f;
    info.top = static_cast<float>(slot->bitmap_top);
    info.lineHeight = static_cast<float>(rowHeight);
    return info;
}

// Must follow every push to glyphTable, whose growth can move the elements subImages points at.
void FreetypeFontAtlas::publishTable() {
    subImageCount = static_cast<int32_t>(glyphTable.size());
    subImages = glyphTable.empty() ? nullptr : glyphTable.data();
}
