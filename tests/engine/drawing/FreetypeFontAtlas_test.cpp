/*
 * Renders fonts through FreeType into glyph atlases and checks the picture, the table of
 * sub-images, the glyph map and the log. Constructing an atlas fills the picture and the map
 * passed to it; renderMissingGlyph then adds one character at a time at the cursor, and newPage
 * tells whether the returned pixels are just that glyph or a whole fresh page. Sub-images store
 * fractions of the atlas side, so the tests turn them back into pixels before comparing positions.
 * The fixture notes the length of the shared log before each test, so that checks on log text see
 * only later lines.
 */
#include "drawing/FreetypeFontAtlas.h"

#include "helper/DebugFile.h"
#include "helper/FilePath.h"
#include "helper/UTF8File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// The journal font as the build places it beside the executables.
std::wstring journalFontPath() {
    // Without the variable the path starts at the current directory, so the tests then have to run
    // from the build folder.
    const char* build = std::getenv("SALTMARROW_BUILD_DIR");
    std::wstring wide;
    UTF8File::tryCharToWstring(std::string(build ? build : ".") + "/fonts/Janitor.ttf", wide);
    return wide;
}

class FreetypeFontAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Logging is switched on and the log measured before the test body builds an atlas;
        // otherwise its messages would be lost or fall before logStart.
        DebugFile::instance().setActive(true);
        logStart = testsupport::newestDebugLog().size();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without the
        // font.
        ASSERT_TRUE(FilePath(journalFontPath()).exists())
            << "fonts/Janitor.ttf is missing from the build folder (install fonts-breip and re-run cmake)";
    }
    // Only what this test wrote: the whole run shares one log file.
    bool logHas(const std::string& text) const {
        std::string log = testsupport::newestDebugLog();
        // If the newest log is shorter than logStart, the search begins at its end and finds
        // nothing instead of matching older text.
        return log.find(text, std::min(logStart, log.size())) != std::string::npos;
    }
    // An offset into the log text. A test may move it forward to tell the messages of one case
    // from those of the case before.
    size_t logStart = 0;
};

// Whole pixels of a sub-image's fraction of the atlas.
int px(float fraction, int32_t atlasSize) {
    // Rounds rather than truncates, so that a float result of 30.9999 still counts as pixel 31.
    return static_cast<int>(std::lround(fraction * atlasSize));
}

// Coverage of the RGBA buffer inside and outside a rectangle.
struct Coverage {
    // Sums of alpha bytes, not pixel counts: one fully covered pixel adds 255, which is why the
    // thresholds below are written as 255 times a number of pixels.
    long inside = 0;
    long outside = 0;
    bool premultipliedWhite = true; // every pixel's four bytes equal
};
// Expects rows packed without padding, four bytes to a pixel. A rectangle as large as the buffer
// leaves the outside sum at zero.
Coverage coverage(const unsigned char* rgba, int width, int height, int rx, int ry, int rw, int rh) {
    Coverage c;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            if (p[0] != p[3] || p[1] != p[3] || p[2] != p[3])
                c.premultipliedWhite = false;
            // The right and bottom edges are excluded: rx = 0 with rw = 8 covers columns 0 to 7.
            bool in = x >= rx && x < rx + rw && y >= ry && y < ry + rh;
            (in ? c.inside : c.outside) += p[3];
        }
    return c;
}

TEST_F(FreetypeFontAtlasTest, BuildsTheCharacterSetIntoOnePictureAndFillsTheGlyphMap) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(journalFontPath(), 28.0f, glyphs, L"JournalFont0");

    // FreeType takes character sizes in 64ths, so 28 becomes 28 x 64 = 1792.
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Character size set to 1792"));
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Atlas initialised."));
    const int32_t size = atlas.getAtlasSize();
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Font Janitor.ttf:28 atlasSize = " + std::to_string(size)));
    ASSERT_GT(size, 0);
    // A power of two shares no bit with the number below it, as in 512 & 511 = 0. Zero would pass
    // as well, hence the check for a positive size first.
    EXPECT_EQ(size & (size - 1), 0) << "a power of two";

    // The journal font covers the whole set, so every character has a cell, in set order.
    const std::wstring& set = FreetypeFontAtlas::characterSet();
    // Fatal because the loops below index both the table and the character set with this count.
    ASSERT_EQ(atlas.subImageCount, 97);
    ASSERT_EQ(glyphs.size(), 97u);
    ASSERT_NE(atlas.data, nullptr);
    EXPECT_EQ(atlas.dataSize, static_cast<uint32_t>(size) * size * 4);
    for (int i = 0; i < atlas.subImageCount; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        // The prefix given to the constructor plus the character. The glyph map stores the same
        // name, which ties a character to its sub-image.
        EXPECT_EQ(sub.name, L"JournalFont0" + std::wstring(1, set[i]));
        // For the characters built at construction this is the font file's name without folder and
        // extension, not the prefix.
        EXPECT_EQ(sub.atlasName, L"Janitor");
        EXPECT_EQ(glyphs.at(set[i]).imageName, sub.name);
        EXPECT_LE(px(sub.x + sub.width, size), size);
        EXPECT_LE(px(sub.y + sub.height, size), size);
    }
    EXPECT_EQ(glyphs.at(L'A').imageName, L"JournalFont0A");

    // Cells: the first row steps by one cell width; rows step by the row height.
    const int cellWidth = px(atlas.subImages[1].x, size);
    EXPECT_EQ(px(atlas.subImages[0].x, size), 0);
    EXPECT_EQ(FreetypeFontAtlas::atlasSideFor(97, cellWidth, atlas.getRowHeight()), size);
    int rows = 0;
    for (int i = 1; i < atlas.subImageCount; ++i) {
        const AtlasSubImage& prev = atlas.subImages[i - 1];
        const AtlasSubImage& sub = atlas.subImages[i];
        if (px(sub.y, size) == px(prev.y, size)) {
            EXPECT_EQ(px(sub.x, size) - px(prev.x, size), cellWidth) << i;
        } else {
            ++rows;
            EXPECT_EQ(px(sub.x, size), 0) << i;
            EXPECT_EQ(px(sub.y, size) - px(prev.y, size), atlas.getRowHeight()) << i;
            // prev.x + cellWidth is where another cell would start, and a second cellWidth gives
            // its right edge. With a side of 512 and cells of 28, the cell at 476 ends its row
            // because 476 + 56 = 532, while the one at 448 does not: 448 + 56 = 504.
            EXPECT_GE(px(prev.x, size) + 2 * cellWidth, size)
                << "a row ends when the next cell would not fit";
        }
        EXPECT_LE(px(sub.width, size), cellWidth);
        EXPECT_LE(px(sub.height, size), atlas.getRowHeight());
    }
    // Without a second row the checks on row steps above would never have run.
    EXPECT_GT(rows, 0);

    // Metrics: every glyph shares the row height as line height; "A" stands on the
    // baseline, "g" hangs below it, the space is empty but advances.
    const GlyphInfo& a = glyphs.at(L'A');
    const GlyphInfo& g = glyphs.at(L'g');
    const GlyphInfo& space = glyphs.at(L' ');
    EXPECT_FLOAT_EQ(a.lineHeight, static_cast<float>(atlas.getRowHeight()));
    EXPECT_FLOAT_EQ(g.lineHeight, a.lineHeight);
    EXPECT_GT(a.advance, 5.0f);
    EXPECT_GT(a.width, 5.0f);
    EXPECT_GT(a.top, 10.0f);
    // top is measured upwards from the baseline, so a picture taller than its top reaches below
    // the line: 20 high with a top of 12 leaves 8 pixels under it.
    EXPECT_LT(g.top, px(atlas.subImages[set.find(L'g')].height, size)) << "descender below the baseline";
    EXPECT_FLOAT_EQ(space.width, 0.0f);
    EXPECT_GT(space.advance, 0.0f);

    // Pixels: "A"'s cell holds white coverage; the space's cell holds none.
    const AtlasSubImage& subA = atlas.subImages[set.find(L'A')];
    // The position in the character set serves as the table index, which holds only because the
    // cells are in set order with none left out.
    Coverage inA = coverage(atlas.data, size, size, px(subA.x, size), px(subA.y, size), px(subA.width, size),
                            px(subA.height, size));
    EXPECT_GT(inA.inside, 255 * 20);
    EXPECT_TRUE(inA.premultipliedWhite);
}

TEST(FreetypeFontAtlasArithmetic, CharacterSetIsSpaceToHashThenCircumflexAPoundThenDollarToTilde) {
    // Six characters here and the 91 from dollar to tilde make the 97 that the other tests count
    // on.
    std::wstring expected = L" !\"#\u00c2\u00a3";
    for (wchar_t c = L'$'; c <= L'~'; ++c)
        expected += c;
    EXPECT_EQ(FreetypeFontAtlas::characterSet(), expected);
    EXPECT_EQ(FreetypeFontAtlas::characterSet().size(), 97u);
}

// A side holds floor(sqrt(count)) + 1 cells, each as large as the greater of cell width and row
// height, and the product is raised to a power of two. The extra cell is added for a perfect
// square too, so 100 cells count as 11 along a side and not 10.
TEST(FreetypeFontAtlasArithmetic, AtlasSideIsTheNextPowerOfTwoOfTenCells) {
    struct Case {
        int32_t count, cellWidth, rowHeight, side;
    };
    const Case cases[] = {
        {97, 28, 31, 512},  // 10 x 31 = 310
        {97, 31, 28, 512},  // the larger of the two decides
        {97, 51, 10, 512},  // 510 still fits
        {97, 52, 10, 1024}, // 520 does not
        {97, 1, 1, 16},     // 10
        {99, 10, 10, 128},  // floor(sqrt(99)) + 1 = 10 cells
        {100, 10, 10, 128}, // 11 cells: 110
        {1, 3, 3, 8},       // 2 cells: 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreetypeFontAtlas::atlasSideFor(c.count, c.cellWidth, c.rowHeight), c.side)
            << c.count << " cells of " << c.cellWidth << " x " << c.rowHeight;
}

TEST_F(FreetypeFontAtlasTest, FirstMissingGlyphGoesIntoTheNextCell) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(journalFontPath(), 28.0f, glyphs, L"JournalFont0");
    const int32_t size = atlas.getAtlasSize();
    ASSERT_GT(size, 0);
    // Read before the call, since the new glyph is expected exactly where the cursor stood.
    const float cursorX = atlas.getCursorX();
    const float cursorY = atlas.getCursorY();
    // A copy, so the later comparison is with the entry as it was before the new glyph was added.
    const AtlasSubImage last = atlas.subImages[atlas.subImageCount - 1];
    // After construction the cursor stands one full cell past the last character, however narrow
    // that character's own picture is.
    EXPECT_FLOAT_EQ(cursorX, static_cast<float>(px(last.x, size) + px(atlas.subImages[1].x, size)));

    const AtlasSubImage* sub = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    // The outputs start with values the call must not leave behind, so each has to be written.
    int32_t width = -1, height = -1;
    bool newPage = true;
    atlas.renderMissingGlyph(L'\u00e9', glyphs, sub, pixels, width, height, newPage);

    ASSERT_NE(sub, nullptr);
    ASSERT_NE(pixels, nullptr);
    EXPECT_FALSE(newPage);
    EXPECT_EQ(sub->name, L"JournalFont0\u00e9");
    // A glyph added later carries the constructor's prefix as its atlas name, unlike the first 97,
    // which carry the font file's name.
    EXPECT_EQ(sub->atlasName, L"JournalFont0");
    EXPECT_EQ(px(sub->x, size), static_cast<int>(cursorX));
    EXPECT_EQ(px(sub->y, size), static_cast<int>(cursorY));
    // Same page: the buffer is just the glyph, sized by its metrics.
    EXPECT_EQ(width, px(sub->width, size));
    EXPECT_EQ(height, px(sub->height, size));
    Coverage c = coverage(pixels.get(), width, height, 0, 0, width, height);
    EXPECT_GT(c.inside, 255 * 10);
    EXPECT_TRUE(c.premultipliedWhite);

    // The glyph is in the map and the table; earlier entries are untouched.
    ASSERT_EQ(atlas.subImageCount, 98);
    // The returned pointer refers to the atlas's own table entry and not to a separate copy, so
    // the caller does not own it.
    EXPECT_EQ(&atlas.subImages[97], sub);
    EXPECT_EQ(atlas.subImages[96].name, last.name);
    EXPECT_FLOAT_EQ(atlas.subImages[96].x, last.x);
    ASSERT_EQ(glyphs.count(L'\u00e9'), 1u);
    EXPECT_EQ(glyphs.at(L'\u00e9').imageName, L"JournalFont0\u00e9");
    EXPECT_FLOAT_EQ(glyphs.at(L'\u00e9').lineHeight, static_cast<float>(atlas.getRowHeight()));
    EXPECT_GT(glyphs.at(L'\u00e9').advance, 0.0f);
    // The log is UTF-8, so the character appears as its two bytes.
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Loading missing glyph: \xc3\xa9"));
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Missing glyph loaded."));
}

TEST_F(FreetypeFontAtlasTest, FullPageStartsANewPageWithTheGlyphAtTheOrigin) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(journalFontPath(), 28.0f, glyphs, L"JournalFont0");
    const int32_t size = atlas.getAtlasSize();
    ASSERT_GT(size, 0);

    const AtlasSubImage* sub = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    int32_t width = 0, height = 0;
    bool newPage = false;
    int added = 0;
    // Keep adding until the page is full; every glyph on the old page must lie inside it.
    while (!newPage && added < 10000) {
        // The same character is added again and again: the call does not look whether the map
        // already has it, and each time takes a new place. The limit of 10000 ends the loop if no
        // new page ever comes.
        atlas.renderMissingGlyph(L'\u00e9', glyphs, sub, pixels, width, height, newPage);
        ASSERT_NE(sub, nullptr);
        ++added;
        if (!newPage) {
            // While the page stays the same, width and height are those of the glyph alone, so
            // they can be added to its position.
            ASSERT_LE(px(sub->x, size) + width, size) << added;
            ASSERT_LE(px(sub->y, size) + height, size) << added;
        }
    }
    ASSERT_TRUE(newPage) << "the page never filled up";
    EXPECT_GT(added, 10);

    // The new page: a whole blank page with only this glyph, at (0, 0).
    EXPECT_EQ(px(sub->x, size), 0);
    EXPECT_EQ(px(sub->y, size), 0);
    ASSERT_EQ(width, size);
    ASSERT_EQ(height, size);
    // On a new page width and height describe the whole page, so the size of the glyph has to come
    // from its sub-image.
    const int glyphWidth = px(sub->width, size);
    const int glyphHeight = px(sub->height, size);
    Coverage c = coverage(pixels.get(), width, height, 0, 0, glyphWidth, glyphHeight);
    EXPECT_GT(c.inside, 255 * 10);
    // The caller gets a full page to upload, so everything outside the glyph must be cleared and
    // not left with stray bytes.
    EXPECT_EQ(c.outside, 0);

    // Later glyphs continue along the new page's first row.
    atlas.renderMissingGlyph(L'\u00e8', glyphs, sub, pixels, width, height, newPage);
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(newPage);
    EXPECT_EQ(px(sub->y, size), 0);
    // On the new page the cursor moves by the glyph's own size instead of a fixed cell: the larger
    // of width and advance, cut to whole pixels, plus one pixel of gap. A width of 10 and an
    // advance of 12.5 would put the next glyph at 13.
    EXPECT_EQ(px(sub->x, size),
              static_cast<int>(std::max(glyphs.at(L'\u00e9').width, glyphs.at(L'\u00e9').advance)) + 1);
    EXPECT_EQ(width, px(sub->width, size));
}

TEST_F(FreetypeFontAtlasTest, CharacterTheFaceLacksIsRefusedAndLeavesTheMapAlone) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(journalFontPath(), 28.0f, glyphs, L"JournalFont0");
    const float cursorX = atlas.getCursorX();

    // The outputs start out filled, so the checks below show that a refusal clears them rather
    // than leaving an earlier glyph's values for the caller to use.
    const AtlasSubImage* sub = &atlas.subImages[0];
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[4]);
    int32_t width = 7, height = 7;
    bool newPage = true;
    atlas.renderMissingGlyph(L'\u0175', glyphs, sub, pixels, width, height, newPage); // ŵ

    EXPECT_EQ(sub, nullptr);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(newPage);
    EXPECT_EQ(glyphs.count(L'\u0175'), 0u);
    EXPECT_EQ(atlas.subImageCount, 97);
    // A refused character takes no space: the next one that can be drawn goes where this one would
    // have gone.
    EXPECT_FLOAT_EQ(atlas.getCursorX(), cursorX);
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Could not load char: \xc5\xb5"));
}

TEST_F(FreetypeFontAtlasTest, TakingThePixelsEmptiesTheAtlasPicture) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(journalFontPath(), 28.0f, glyphs, L"JournalFont0");
    // Kept only for comparing addresses: takePixels hands over the same buffer without copying it,
    // and from then on the unique_ptr owns it.
    const unsigned char* before = atlas.data;
    std::unique_ptr<unsigned char[]> taken = atlas.takePixels();
    EXPECT_EQ(taken.get(), before);
    EXPECT_EQ(atlas.data, nullptr);
    EXPECT_EQ(atlas.dataSize, 0u);

    // Missing glyphs never needed the picture.
    const AtlasSubImage* sub = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    int32_t width = 0, height = 0;
    bool newPage = false;
    // Works after the pixels have gone because the glyph is drawn into a buffer of its own, so a
    // drawer may take the picture and still ask for more characters.
    atlas.renderMissingGlyph(L'\u00f1', glyphs, sub, pixels, width, height, newPage);
    EXPECT_NE(sub, nullptr);
}

// Files that cannot become a font: each is logged as such and leaves an empty atlas and an
// untouched glyph map, so the drawer treats the font as not loaded.
TEST_F(FreetypeFontAtlasTest, UnusableFilesAndSizesGiveAnEmptyAtlas) {
    testsupport::TempDir dir("freetype-bad");
    testsupport::writeBytes(dir.file("notafont.ttf"), "This is a shopping list, not a font.\n");
    testsupport::writeBytes(dir.file("empty.ttf"), "");
    std::wstring folder = dir.filePath().str();

    struct Case {
        std::wstring path;
        float size;
        std::string logLine;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first three cases fail while the face is opened, the other four when its size is set.
    // The last size is finite but far too large: 1.0e9 x 64 is more than a signed 32-bit integer
    // holds.
    const Case cases[] = {
        {folder + L"/missing.ttf", 28.0f, "FreetypeFontAtlas: Error loading font face: "},
        {folder + L"/notafont.ttf", 28.0f, "notafont.ttf is of an unknown format."},
        {folder + L"/empty.ttf", 28.0f, "empty.ttf is of an unknown format."},
        {journalFontPath(), 0.0f, "FreetypeFontAtlas: Error setting char size: "},
        {journalFontPath(), -12.0f, "FreetypeFontAtlas: Error setting char size: "},
        {journalFontPath(), nan, "FreetypeFontAtlas: Error setting char size: "},
        {journalFontPath(), 1.0e9f, "FreetypeFontAtlas: Error setting char size: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // Four cases expect the same message, so the start is moved on each time; otherwise one
        // case's line would satisfy the next.
        logStart = testsupport::newestDebugLog().size();
        GlyphMap glyphs;
        // An entry from elsewhere, to show that a failed atlas neither clears nor adds to a map
        // that is already in use.
        glyphs[L'x'] = GlyphInfo{L"keep", 1, 2, 3, 4, 5};
        FreetypeFontAtlas atlas(c.path, c.size, glyphs, L"Broken");
        EXPECT_TRUE(logHas(c.logLine));
        EXPECT_EQ(atlas.getAtlasSize(), 0);
        EXPECT_EQ(atlas.data, nullptr);
        EXPECT_EQ(atlas.subImageCount, 0);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs.at(L'x').imageName, L"keep");

        const AtlasSubImage* sub = nullptr;
        std::unique_ptr<unsigned char[]> pixels;
        int32_t width = 0, height = 0;
        bool newPage = false;
        // An atlas that failed to load can still be asked for a glyph and must answer with none.
        atlas.renderMissingGlyph(L'a', glyphs, sub, pixels, width, height, newPage);
        EXPECT_EQ(sub, nullptr);
    }
}

// A bitmap font with a single 8-pixel strike: FreeType cannot size it to 28 pixels, and at
// 8 pixels its one-bit glyphs still come out as full-coverage pixels.
TEST_F(FreetypeFontAtlasTest, BitmapFontSizesOnlyToItsStrike) {
    testsupport::TempDir dir("freetype-bdf");
    testsupport::writeBytes(dir.file("Box.bdf"),
                            "STARTFONT 2.1\n"
                            "FONT -test-box-medium-r-normal--8-80-72-72-c-80-iso10646-1\n"
                            "SIZE 8 72 72\n"
                            "FONTBOUNDINGBOX 8 8 0 0\n"
                            "STARTPROPERTIES 3\n"
                            "PIXEL_SIZE 8\n"
                            "FONT_ASCENT 8\n"
                            "FONT_DESCENT 0\n"
                            "ENDPROPERTIES\n"
                            "CHARS 1\n"
                            "STARTCHAR A\n"
                            "ENCODING 65\n"
                            "SWIDTH 1000 0\n"
                            "DWIDTH 8 0\n"
                            "BBX 8 8 0 0\n"
                            "BITMAP\n"
                            "FF\n81\n81\n81\n81\n81\n81\nFF\n"
                            "ENDCHAR\n"
                            "ENDFONT\n");
    std::wstring path = dir.filePath().str() + L"/Box.bdf";

    // A failed size stops the construction before any character is loaded, so this map stays empty
    // even though the face itself opened.
    GlyphMap unsized;
    FreetypeFontAtlas big(path, 28.0f, unsized, L"Box");
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Error setting char size: "));
    EXPECT_EQ(big.getAtlasSize(), 0);
    EXPECT_TRUE(unsized.empty());

    GlyphMap glyphs;
    FreetypeFontAtlas atlas(path, 8.0f, glyphs, L"Box");
    ASSERT_GT(atlas.getAtlasSize(), 0);
    // Only "A" exists; the other 96 characters are logged and get no cell.
    ASSERT_EQ(glyphs.size(), 1u);
    // Characters the face lacks leave no gap in the table, so the one that exists is entry 0
    // although "A" comes much later in the set.
    ASSERT_EQ(atlas.subImageCount, 1);
    EXPECT_EQ(atlas.subImages[0].name, L"BoxA");
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Could not load char: B"));
    const int32_t size = atlas.getAtlasSize();
    // The box outline: the corner is full coverage, the middle empty.
    EXPECT_EQ(atlas.data[0 * 4 + 3], 255);
    // Row times side plus column, times four bytes, plus 3 for alpha: this is pixel (7, 7), the
    // opposite corner of the 8 x 8 glyph, whose cell starts at (0, 0).
    EXPECT_EQ(atlas.data[(7 * size + 7) * 4 + 3], 255);
    EXPECT_EQ(atlas.data[(3 * size + 3) * 4 + 3], 0);
}

// The program's own copy of a face (read from memory) makes the very atlas its file does.
TEST_F(FreetypeFontAtlasTest, TheProgramsOwnCopyOfAFaceMakesTheSameAtlasAsItsFile) {
    std::ifstream file(FilePath(journalFontPath()).toUtf8(), std::ios::binary);
    // The extra parentheses round the first iterator keep this line from being read as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    GlyphMap fromFile, fromMemory;
    FreetypeFontAtlas filed(journalFontPath(), 28.0f, fromFile, L"Filed");
    // bytes is declared before this atlas and so outlives it, which matters because FreeType reads
    // a face in memory from the caller's buffer for as long as the face is open.
    FreetypeFontAtlas carried(FontSource(L"Janitor", FontBytes{bytes.data(), bytes.size()}), 28.0f,
                              fromMemory, L"Carried");
    EXPECT_TRUE(logHas("FreetypeFontAtlas: Initialising atlas for the built-in copy of Janitor"));
    ASSERT_GT(carried.getAtlasSize(), 0);
    ASSERT_EQ(carried.getAtlasSize(), filed.getAtlasSize());
    // Must hold before the comparison below, which reads this many bytes from both pictures.
    // Sub-image names are not compared, as the two prefixes differ.
    ASSERT_EQ(carried.dataSize, filed.dataSize);
    EXPECT_TRUE(std::equal(carried.data, carried.data + carried.dataSize, filed.data));
    ASSERT_EQ(carried.subImageCount, filed.subImageCount);
    // With no file to take it from, the atlas name is the one given to the FontSource.
    EXPECT_EQ(carried.subImages[0].atlasName, L"Janitor");
    EXPECT_EQ(fromMemory.size(), fromFile.size());

    // A copy that is no font is refused like such a file.
    const unsigned char nonsense[] = "not a font at all";
    GlyphMap none;
    // sizeof counts the string's closing zero byte as part of the data too.
    FreetypeFontAtlas refused(FontSource(L"Nonsense", FontBytes{nonsense, sizeof nonsense}), 28.0f, none,
                              L"No");
    EXPECT_EQ(refused.getAtlasSize(), 0);
    EXPECT_TRUE(none.empty());
    // (FreeType answers a broken table rather than an unknown format for these bytes.)
    EXPECT_TRUE(
        logHas("FreetypeFontAtlas: Error loading font face: the built-in copy of Nonsense; error code = "));
}

TEST(FreetypeFontAtlasCreator, IsOneObjectThatBuildsFreetypeAtlases) {
    FontAtlas::Creator* first = &FreetypeFontAtlas::Creator::instance();
    EXPECT_EQ(first, &FreetypeFontAtlas::Creator::instance());
    GlyphMap glyphs;
    std::shared_ptr<FontAtlas> atlas = first->createFontAtlas(journalFontPath(), 12.0f, glyphs, L"Small");
    ASSERT_NE(atlas, nullptr);
    // The creator returns the base type, so the cast is what shows which kind of atlas was built.
    EXPECT_NE(dynamic_cast<FreetypeFontAtlas*>(atlas.get()), nullptr);
    EXPECT_GT(atlas->getAtlasSize(), 0);
    // The map and prefix given to the creator reach the atlas it constructs.
    EXPECT_EQ(glyphs.at(L'Z').imageName, L"SmallZ");
}

} // namespace
