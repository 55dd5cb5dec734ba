// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// ctest-env: LP_NUM_THREADS=0
// (Mesa draws on this thread alone: its rasteriser threads, still alive when the run ends,
// now and then crashed the leak checker's own tracer after every test had passed, about one
// run in twenty. The pixels are the same on one thread.)
#include "drawing/FontAtlas.h"
#include "drawing/FontFinder.h"
#include "drawing/GLDrawerBase.h"
#include "helper/FilePath.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testsupport::LogWatch;
using testsupport::Rgb;

const ThreeFloats black(0.0f, 0.0f, 0.0f);
const ThreeFloats white(1.0f, 1.0f, 1.0f);
const Rgb whitePixel{255, 255, 255};

// Text through both renderers, to the same expectations.
class TextDrawingTest : public testsupport::GLDrawerTest,
                        public ::testing::WithParamInterface<testsupport::DrawerKind> {
  protected:
    void SetUp() override { kind = GetParam(); }
    static constexpr int width = 640;
    static constexpr int height = 160;

    void clearToWhite() {
        drawer->beginFrame();
        drawer->fillRect(TwoFloats(0, 0), TwoFloats(width, height), white, 1.0f);
    }
    // Pixels darker than this count as ink.
    bool isInk(int x, int y) const { return pixelAt(x, y).r < 128; }
    int inkIn(int left, int top, int w, int h) const {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(top + h, height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + w, width); ++x)
                count += isInk(x, y) ? 1 : 0;
        return count;
    }
    int inkAnywhere() const { return inkIn(0, 0, width, height); }
};

// The journal font, drawn for real: every glyph's ink lies in the rectangle the layout gave
// it, there is ink in each, and nowhere else. "é" is not among the characters rendered at
// load, so it is added to the atlas texture on demand.
TEST_P(TextDrawingTest, WordReadsBackAsInkWhereTheLayoutPlacedItsGlyphs) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    drawer->loadFont(L"Janitor", 28.0f, L"JournalFont0");
    ASSERT_TRUE(log.contains(logPrefix() + "Loading font face Janitor to JournalFont0"));
    ASSERT_TRUE(log.contains(logPrefix() + "Font JournalFont0 loaded.")) << log.text();
    const ImageEntry* a = drawer->getImage(L"JournalFont0A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(drawer->getImage(L"JournalFont0\u00e9"), nullptr);

    const std::wstring word = L"Salt caf\u00e9";
    const TwoFloats pos(40.0f, 90.0f);
    std::vector<PlacedGlyph> cache;
    clearToWhite();
    drawer->drawTextCached(word, L"JournalFont0", cache, pos, 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();

    // The missing glyph went into the font's existing texture.
    EXPECT_TRUE(log.contains(logPrefix() + "Loading missing glyph \xc3\xa9 to font JournalFont0"));
    EXPECT_TRUE(log.contains(logPrefix() + "Inserting glyph into existing atlas."));
    EXPECT_TRUE(log.contains(logPrefix() + "Glyph inserted into existing atlas."));
    const ImageEntry* eAcute = drawer->getImage(L"JournalFont0\u00e9");
    ASSERT_NE(eAcute, nullptr);
    EXPECT_EQ(eAcute->texture, a->texture);
    EXPECT_GT(eAcute->width, 0.0f);

    ASSERT_EQ(cache.size(), word.size());
    std::vector<bool> covered(static_cast<size_t>(width) * height, false);
    for (const PlacedGlyph& glyph : cache) {
        const ImageEntry* image = drawer->getImage(glyph.imageName);
        ASSERT_NE(image, nullptr);
        const int left = static_cast<int>(std::floor(pos.x + glyph.x));
        const int top = static_cast<int>(std::floor(pos.y + glyph.y));
        const int w = static_cast<int>(std::ceil(image->width)) + 1;
        const int h = static_cast<int>(std::ceil(image->height)) + 1;
        if (glyph.character != L' ') {
            EXPECT_GE(inkIn(left, top, w, h), 10)
                << "no ink for '" << static_cast<char>(glyph.character & 0x7f) << "' at " << left << ", "
                << top;
        }
        // Linear filtering may smear a glyph's edge by a pixel.
        for (int y = top - 1; y <= top + h; ++y)
            for (int x = left - 1; x <= left + w; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    covered[static_cast<size_t>(y) * width + x] = true;
    }
    int stray = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!covered[static_cast<size_t>(y) * width + x] && isInk(x, y))
                ++stray;
    EXPECT_EQ(stray, 0) << "ink outside every glyph's rectangle";

    // The accent sits above the baseline's x-height: there is ink in the top part of "é".
    const PlacedGlyph& last = cache.back();
    EXPECT_EQ(last.character, L'\u00e9');
    EXPECT_GT(inkIn(static_cast<int>(pos.x + last.x), static_cast<int>(pos.y + last.y),
                    static_cast<int>(eAcute->width) + 1, static_cast<int>(eAcute->height * 0.35f)),
              0);

    // Laid out afresh, the same text gives the same picture.
    const std::vector<unsigned char> cachedPicture = pixels;
    clearToWhite();
    drawer->drawText(word, L"JournalFont0", pos, 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    EXPECT_TRUE(pixels == cachedPicture);

    // A character the face lacks is left out; the rest still draws.
    std::vector<PlacedGlyph> lacking;
    clearToWhite();
    drawer->drawTextCached(L"a\u0175b", L"JournalFont0", lacking, pos, 600.0f, 0, 1.0f, black, 1.0f);
    drawer->endFrame();
    EXPECT_TRUE(log.contains(logPrefix() + "Could not load missing glyph: \xc5\xb5 for font: JournalFont0"));
    ASSERT_EQ(lacking.size(), 2u);
    EXPECT_EQ(lacking[1].character, L'b');
}

// Fonts that cannot be loaded: each is logged, nothing is registered, and text in that font
// draws nothing.
TEST_P(TextDrawingTest, FontsThatCannotLoadDrawNothing) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    // The user's font folder is searched before the game's, so faces put there are found.
    const std::string userFonts = std::string(std::getenv("HOME")) + "/.fonts";
    std::filesystem::create_directories(userFonts);
    testsupport::writeBytes(userFonts + "/Scribble.ttf", "a shopping list, not a font\n");
    testsupport::writeBytes(userFonts + "/Empty.ttf", "");
    // One 8-pixel bitmap strike: FreeType opens it but cannot size it to 28.
    testsupport::writeBytes(userFonts + "/Stamp.ttf",
                            "STARTFONT 2.1\nFONT -test-stamp-medium-r-normal--8-80-72-72-c-80-iso10646-1\n"
                            "SIZE 8 72 72\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 1\nPIXEL_SIZE 8\n"
                            "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\n"
                            "BBX 8 8 0 0\nBITMAP\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n");

    struct Case {
        std::wstring face;
        std::string logLine;
    };
    // (A face found nowhere is drawn in a plain font instead: see below.)
    const Case cases[] = {
        {L"Scribble", "Scribble.ttf is of an unknown format."},
        {L"Empty", "Empty.ttf is of an unknown format."},
        {L"Stamp", "FreetypeFontAtlas: Error setting char size: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        LogWatch log;
        drawer->loadFont(c.face, 28.0f, L"Broken");
        EXPECT_TRUE(log.contains(c.logLine)) << log.text();
        EXPECT_FALSE(log.contains(logPrefix() + "Font Broken loaded."));
        EXPECT_TRUE(log.contains(logPrefix() + "Could not load font file: "));
        EXPECT_EQ(drawer->getImage(L"BrokenA"), nullptr);

        std::vector<PlacedGlyph> cache;
        clearToWhite();
        drawer->drawText(L"Hello", L"Broken", TwoFloats(20, 80), 600.0f, 0, 1.0f, black, 1.0f);
        drawer->drawTextCached(L"Hello", L"Broken", cache, TwoFloats(20, 80), 600.0f, 0, 1.0f, black, 1.0f);
        readBack();
        drawer->endFrame();
        EXPECT_TRUE(cache.empty());
        EXPECT_EQ(inkAnywhere(), 0);

        drawer->releaseFont(L"Broken");
        EXPECT_TRUE(log.contains(logPrefix() + "Could not find font Broken to release."));
    }
    testsupport::removeAll(userFonts);
}

// Without the game's fonts/ folder and with the face nowhere on the system, the journal's
// letter and the window's notices were blank. The text is drawn in a plain face the system
// has instead, the log says which, and the player is told once (a second missing face adds
// no second notice).
TEST_P(TextDrawingTest, AFaceFoundNowhereIsDrawnInAPlainFontAndThePlayerToldOnce) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    if (findPlainFontFile().empty())
        GTEST_SKIP() << "no plain font on this system (Debian: fonts-dejavu-core)";
    LogWatch log;
    drawer->loadFont(L"NoSuchFace", 28.0f, L"Stand-in");
    EXPECT_TRUE(log.contains(logPrefix() + "Font file NoSuchFace.ttf (or .otf) doesn't exist in the system's "
                                           "font folders or in "));
    EXPECT_TRUE(log.contains(logPrefix() + "Drawing Stand-in in the plain font ")) << log.text();
    EXPECT_TRUE(log.contains(logPrefix() + "Font Stand-in loaded."));
    const std::wstring notice = drawer->takeNotice();
    EXPECT_NE(notice.find(L"The font NoSuchFace.ttf was not found"), std::wstring::npos);
    EXPECT_EQ(drawer->takeNotice(), L"");

    clearToWhite();
    drawer->drawText(L"Hello", L"Stand-in", TwoFloats(20, 80), 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    // Five letters at 28 pixels: a few hundred pixels of ink at the least.
    EXPECT_GT(inkAnywhere(), 200);

    drawer->loadFont(L"AnotherMissingFace", 20.0f, L"Second stand-in");
    EXPECT_TRUE(log.contains(logPrefix() + "Font Second stand-in loaded."));
    EXPECT_EQ(drawer->takeNotice(), L"");
    drawer->releaseFont(L"Stand-in");
    drawer->releaseFont(L"Second stand-in");
}

// The game carries its own hand inside the program: a face found nowhere on the machine but
// carried so is drawn in that hand, with no notice (nothing looks wrong to the player).
TEST_P(TextDrawingTest, AFaceFoundNowhereButCarriedByTheProgramIsDrawnInItsOwnHand) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    static const std::vector<unsigned char> carried = [] {
        std::ifstream file(
            std::string(std::getenv("SALTMARROW_BUILD_DIR") ? std::getenv("SALTMARROW_BUILD_DIR") : ".") +
                "/fonts/Janitor.ttf",
            std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>());
    }();
    ASSERT_FALSE(carried.empty()) << "fonts/Janitor.ttf is missing from the build folder";
    addBuiltInFont(L"CarriedOnlyFace", FontBytes{carried.data(), carried.size()});
    LogWatch log;
    drawer->loadFont(L"CarriedOnlyFace", 28.0f, L"Carried");
    EXPECT_TRUE(log.contains(logPrefix() + "Drawing Carried in the game's built-in copy of CarriedOnlyFace."))
        << log.text();
    EXPECT_FALSE(log.contains(logPrefix() + "Drawing Carried in the plain font"));
    EXPECT_TRUE(log.contains(logPrefix() + "Font Carried loaded."));
    EXPECT_EQ(drawer->takeNotice(), L"");

    clearToWhite();
    drawer->drawText(L"Hello", L"Carried", TwoFloats(20, 80), 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    EXPECT_GT(inkAnywhere(), 200);
    drawer->releaseFont(L"Carried");
}

// A made-up atlas with square glyphs, so the drawer's side of missing glyphs can be driven
// exactly: "b" and "d" go into free room of the current page, "c" starts a new page.
class SquareAtlas : public FontAtlas {
  public:
    static constexpr int32_t side = 64;
    static constexpr int32_t glyph = 16;

    SquareAtlas(GlyphMap& glyphs, const std::wstring& fontName) : font(fontName) {
        table.reserve(8);
        pixels = page();
        fill(pixels.get(), side, 0, 0);
        add(L'a', 0, 0, glyphs, fontName);
        data = pixels.get();
        dataSize = side * side * 4;
    }
    void renderMissingGlyph(wchar_t c, GlyphMap& glyphs, const AtlasSubImage*& outSub,
                            std::unique_ptr<unsigned char[]>& outPixels, int32_t& outWidth,
                            int32_t& outHeight, bool& outNewPage) override {
        outSub = nullptr;
        outPixels.reset();
        outWidth = outHeight = 0;
        outNewPage = false;
        if (c == L'b' || c == L'd') {
            outPixels.reset(new unsigned char[glyph * glyph * 4]);
            fill(outPixels.get(), glyph, 0, 0);
            outWidth = outHeight = glyph;
            outSub = add(c, glyph, 0, glyphs, font);
        } else if (c == L'c') {
            outPixels = page();
            fill(outPixels.get(), side, 0, 0);
            outWidth = outHeight = side;
            outNewPage = true;
            outSub = add(c, 0, 0, glyphs, font);
        }
    }
    int32_t getAtlasSize() override { return side; }

  private:
    static std::unique_ptr<unsigned char[]> page() {
        return std::unique_ptr<unsigned char[]>(new unsigned char[side * side * 4]());
    }
    static void fill(unsigned char* buffer, int32_t bufferWidth, int32_t x0, int32_t y0) {
        for (int y = y0; y < y0 + glyph; ++y)
            for (int x = x0; x < x0 + glyph; ++x)
                for (int k = 0; k < 4; ++k)
                    buffer[(y * bufferWidth + x) * 4 + k] = 255;
    }
    const AtlasSubImage* add(wchar_t c, int32_t x, int32_t y, GlyphMap& glyphs,
                             const std::wstring& fontName) {
        AtlasSubImage sub;
        sub.name = fontName + c;
        sub.atlasName = fontName;
        sub.x = static_cast<float>(x) / side;
        sub.y = static_cast<float>(y) / side;
        sub.width = sub.height = static_cast<float>(glyph) / side;
        table.push_back(sub);
        subImages = table.data();
        subImageCount = static_cast<int32_t>(table.size());
        glyphs.emplace(c, GlyphInfo{sub.name, 16.0f, 0.0f, 20.0f, 16.0f, 20.0f});
        return &table.back();
    }
    std::wstring font;
    std::vector<AtlasSubImage> table;
};

class SquareCreator : public FontAtlas::Creator {
  public:
    std::shared_ptr<FontAtlas> createFontAtlas(const FontSource&, float, GlyphMap& glyphs,
                                               const std::wstring& name) override {
        return std::make_shared<SquareAtlas>(glyphs, name);
    }
};

TEST_P(TextDrawingTest, MissingGlyphsFillTheCurrentPageThenANewOneAndReleaseTakesAllPages) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    SquareCreator creator;
    drawer->setFontAtlasCreator(&creator);
    LogWatch log;
    drawer->loadFont(L"Janitor", 16.0f, L"Squares"); // any face that exists; the creator ignores it
    ASSERT_NE(drawer->getImage(L"Squaresa"), nullptr);
    const GLuint firstPage = drawer->getImage(L"Squaresa")->texture;

    // Squares advance 20 with their tops 16 above the baseline at y = 80.
    clearToWhite();
    drawer->drawText(L"abcdx", L"Squares", TwoFloats(10, 80), 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();

    EXPECT_TRUE(log.contains(logPrefix() + "Need new atlas to accommodate missing glyph."));
    EXPECT_TRUE(log.contains(logPrefix() + "New atlas initialised."));
    EXPECT_TRUE(log.contains(logPrefix() + "Could not load missing glyph: x for font: Squares"));
    const ImageEntry* b = drawer->getImage(L"Squaresb");
    const ImageEntry* c = drawer->getImage(L"Squaresc");
    const ImageEntry* d = drawer->getImage(L"Squaresd");
    ASSERT_TRUE(b && c && d);
    EXPECT_EQ(b->texture, firstPage);
    EXPECT_NE(c->texture, firstPage);
    EXPECT_EQ(d->texture, c->texture) << "after a new page, glyphs go into it";
    EXPECT_FLOAT_EQ(c->width, 16.0f);
    EXPECT_FLOAT_EQ(d->texX, 0.25f);

    // Each square is solid ink in its own place: from the new page (c), from free room of
    // either page (b, d); the gaps between them and the skipped "x" leave paper.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int left = 10 + 20 * i;
        EXPECT_EQ(inkIn(left + 2, 66, 12, 12), 144);
        EXPECT_TRUE(pixelNear(left + 18, 72, whitePixel, 8));
    }
    EXPECT_EQ(inkIn(90, 50, 100, 50), 0);

    // Loading the name again keeps the first font.
    drawer->loadFont(L"Janitor", 16.0f, L"Squares");
    EXPECT_TRUE(log.contains(logPrefix() + "Font Squares is already loaded"));
    EXPECT_EQ(drawer->getImage(L"Squaresc")->texture, c->texture);

    drawer->releaseFont(L"Squares");
    EXPECT_TRUE(log.contains(logPrefix() + "Font Squares released."));
    for (const wchar_t* name : {L"Squaresa", L"Squaresb", L"Squaresc", L"Squaresd"})
        EXPECT_EQ(drawer->getImage(name), nullptr) << "every page's glyphs go with the font";
    clearToWhite();
    drawer->drawText(L"abcd", L"Squares", TwoFloats(10, 80), 600.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    EXPECT_EQ(inkAnywhere(), 0);
}

// Alignment and scale reach the screen: centred text at scale 2 in a 600-wide column sits
// symmetrically about the column's middle.
TEST_P(TextDrawingTest, CentredScaledTextIsCentredOnScreen) {
    if (!openDrawer(width, height))
        GTEST_SKIP() << skipReason;
    SquareCreator creator;
    drawer->setFontAtlasCreator(&creator);
    drawer->loadFont(L"Janitor", 16.0f, L"Squares");
    clearToWhite();
    // Two squares at scale 2: 32 wide each, 40 apart; the line is 80 wide, so it starts at
    // 20 + (600 - 80) / 2 = 280.
    drawer->drawText(L"aa", L"Squares", TwoFloats(20, 100), 600.0f, 1, 2.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    EXPECT_EQ(inkIn(282, 70, 28, 28), 28 * 28);
    EXPECT_EQ(inkIn(322, 70, 28, 28), 28 * 28);
    EXPECT_EQ(inkIn(0, 0, 278, height), 0);
    EXPECT_EQ(inkIn(314, 0, 6, height), 0);
    EXPECT_EQ(inkIn(354, 0, width - 354, height), 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextDrawingTest, testsupport::allDrawerKinds(),
                         testsupport::drawerKindParamName);

} // namespace
