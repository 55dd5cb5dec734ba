#include "drawing/TextLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A made-up font: every letter advances 10 (bearing 1, top 8), the space advances 5, and
// lines are 20 apart. Round numbers keep the expected positions easy to check by hand.
const float letterAdvance = 10.0f;
const float spaceAdvance = 5.0f;
const float bearing = 1.0f;
const float top = 8.0f;
const float lineHeight = 20.0f;

GlyphMap makeFont(const std::wstring& letters) {
    GlyphMap map;
    for (wchar_t c : letters)
        map[c] = GlyphInfo{L"F" + std::wstring(1, c), 8.0f, bearing, letterAdvance, top, lineHeight};
    map[L' '] = GlyphInfo{L"F ", 0.0f, 0.0f, spaceAdvance, 0.0f, lineHeight};
    return map;
}

float advanceOf(wchar_t c) {
    return c == L' ' ? spaceAdvance : letterAdvance;
}

// Supplies the characters it is given (like a drawer whose atlas can render them) and
// records every request.
class FakeCallback : public TextLayout::MissingGlyphCallback {
  public:
    explicit FakeCallback(std::wstring renderable_) : renderable(std::move(renderable_)) {}
    GlyphMap::iterator loadMissingGlyph(wchar_t c, GlyphMap& glyphs, const std::wstring& font) override {
        requests += c;
        lastFont = font;
        if (renderable.find(c) == std::wstring::npos)
            return glyphs.end();
        return glyphs
            .emplace(c, GlyphInfo{L"F" + std::wstring(1, c), 8.0f, bearing, letterAdvance, top, lineHeight})
            .first;
    }
    std::wstring renderable;
    std::wstring requests;
    std::wstring lastFont;
};

struct Line {
    int number;         // baselines below the first
    std::wstring chars; // what it holds, in order
};

struct LayoutCase {
    const char* name;
    std::wstring text;
    float maxWidth;
    float scale;
    int alignment;
    std::vector<Line> expected;
};

// Where a line's glyphs must be, worked out from the font's numbers: glyph k sits at the
// alignment offset plus the scaled advances before it plus its scaled bearing.
std::vector<PlacedGlyph> expectedGlyphs(const LayoutCase& c) {
    std::vector<PlacedGlyph> out;
    for (const Line& line : c.expected) {
        float width = 0.0f;
        for (wchar_t ch : line.chars)
            width += c.scale * advanceOf(ch);
        float offset = c.alignment == 1   ? (c.maxWidth - width) * 0.5f
                       : c.alignment == 2 ? c.maxWidth - width
                                          : 0.0f;
        float pen = 0.0f;
        for (wchar_t ch : line.chars) {
            PlacedGlyph g;
            g.character = ch;
            g.imageName = L"F" + std::wstring(1, ch);
            g.x = offset + pen + c.scale * (ch == L' ' ? 0.0f : bearing);
            g.y =
                static_cast<float>(line.number) * c.scale * lineHeight - c.scale * (ch == L' ' ? 0.0f : top);
            g.advance = c.scale * advanceOf(ch);
            out.push_back(g);
            pen += c.scale * advanceOf(ch);
        }
    }
    return out;
}

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, PlacesGlyphsLineByLine) {
    const LayoutCase& c = GetParam();
    GlyphMap font = makeFont(L"abcdefghijklmnopqrstuvwxyz");
    TextLayout layout;
    const std::vector<PlacedGlyph>& got =
        layout.layout(c.text, font, c.maxWidth, c.scale, c.alignment, L"Test", nullptr);
    const std::vector<PlacedGlyph> want = expectedGlyphs(c);

    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "glyph " << i);
        EXPECT_EQ(got[i].character, want[i].character);
        EXPECT_EQ(got[i].imageName, want[i].imageName);
        EXPECT_FLOAT_EQ(got[i].x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].y, want[i].y);
        EXPECT_FLOAT_EQ(got[i].advance, want[i].advance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, LayoutTable,
    ::testing::Values(
        LayoutCase{"EmptyText", L"", 300, 1, 0, {}},
        // Line two is one scaled line height (2 x 20) lower, and starts again at 2 x bearing.
        LayoutCase{"NewlineStartsNextLine", L"ab\ncd", 300, 2, 0, {{0, L"ab"}, {1, L"cd"}}},
        LayoutCase{"BlankLineStillAdvances", L"ab\n\ncd", 300, 1, 0, {{0, L"ab"}, {2, L"cd"}}},
        // Ten letters are 100 wide; centred in 300 they move right by 100.
        LayoutCase{"CentredLine", L"abcdefghij", 300, 1, 1, {{0, L"abcdefghij"}}},
        LayoutCase{"RightAlignedLine", L"abcdefghij", 300, 1, 2, {{0, L"abcdefghij"}}},
        LayoutCase{"UnknownAlignmentIsLeft", L"abc", 300, 1, 7, {{0, L"abc"}}},
        // "abc de" is 55 wide; "f" would make 65 > 60, so the line breaks after the space,
        // which is placed on neither line.
        LayoutCase{"BreakAfterSpace", L"abc defg", 60, 1, 0, {{0, L"abc"}, {1, L"defg"}}},
        LayoutCase{"BreakAfterLastSpace", L"ab cd efgh", 60, 1, 0, {{0, L"ab cd"}, {1, L"efgh"}}},
        LayoutCase{"CentredLinesAfterBreak", L"abc defg", 60, 1, 1, {{0, L"abc"}, {1, L"defg"}}},
        // No space: the overflowing "f" takes the line's last glyph "e" with it.
        LayoutCase{"BreakInsideWord", L"abcdefgh", 55, 1, 0, {{0, L"abcd"}, {1, L"efgh"}}},
        LayoutCase{"LongWordOverSeveralLines",
                   L"abcdefghijkl",
                   45,
                   1,
                   0,
                   {{0, L"abc"}, {1, L"def"}, {2, L"ghi"}, {3, L"jkl"}}},
        LayoutCase{"ScaledBreak", L"abc defg", 120, 2, 0, {{0, L"abc"}, {1, L"defg"}}},
        // The trailing newline finishes the line; nothing is left over to place twice.
        LayoutCase{"TrailingNewline", L"ab\n", 300, 1, 1, {{0, L"ab"}}},
        // Too narrow for two glyphs: one glyph per line, and the layout ends.
        LayoutCase{"NarrowerThanTwoGlyphs", L"abc", 15, 1, 0, {{0, L"a"}, {1, L"b"}, {2, L"c"}}},
        LayoutCase{"NarrowerThanOneGlyph", L"abc", 4, 1, 0, {{0, L"a"}, {1, L"b"}, {2, L"c"}}},
        // The space gets a line of its own first, then is dropped when "c" breaks after it.
        LayoutCase{"ZeroWidth", L"ab cd", 0, 1, 0, {{0, L"a"}, {1, L"b"}, {3, L"c"}, {4, L"d"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, AsksTheCallbackForMissingCharactersOnlyAndSkipsThoseItCannotSupply) {
    GlyphMap font = makeFont(L"abc");
    FakeCallback callback(L"\u00e9"); // can render é but not ŵ
    TextLayout layout;
    const std::vector<PlacedGlyph>& got =
        layout.layout(L"a\u00e9\u0175b\nc", font, 300, 1, 0, L"JournalFont0", &callback);

    EXPECT_EQ(callback.requests, L"\u00e9\u0175") << "newline and known glyphs never reach the callback";
    EXPECT_EQ(callback.lastFont, L"JournalFont0");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].character, L'\u00e9');
    EXPECT_FLOAT_EQ(got[1].x, 11.0f);
    EXPECT_EQ(got[2].character, L'b') << "the unrenderable character takes no room";
    EXPECT_FLOAT_EQ(got[2].x, 21.0f);
    EXPECT_EQ(font.count(L'\u00e9'), 1u);

    // Next time é is in the map and is not requested again.
    callback.requests.clear();
    layout.layout(L"\u00e9", font, 300, 1, 0, L"JournalFont0", &callback);
    EXPECT_EQ(callback.requests, L"");
}

TEST(TextLayout, WithoutCallbackUnknownCharactersAreSkipped) {
    GlyphMap font = makeFont(L"ab");
    TextLayout layout;
    const std::vector<PlacedGlyph>& got = layout.layout(L"a?b", font, 300, 1, 0, L"F", nullptr);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[1].x, 11.0f);
}

// A skipped character between the space and the overflow must not shift where the next line
// resumes: counting back over the placed glyphs would land one character too far on and
// drop the "c" here.
TEST(TextLayout, BreakResumesAtTheRightCharacterWhenOneWasSkipped) {
    GlyphMap font = makeFont(L"abcde");
    FakeCallback callback(L""); // '?' cannot be rendered
    std::vector<PlacedGlyph> out;
    TextLayout::layoutInto(out, L"ab c?de", font, 45, 1, 0, L"F", &callback);
    std::wstring line1, line2;
    for (const PlacedGlyph& g : out)
        (g.y < 0 ? line1 : line2) += g.character;
    EXPECT_EQ(line1, L"ab");
    EXPECT_EQ(line2, L"cde");
}

TEST(TextLayout, LayoutIntoACallersVectorMatchesTheOwnLayoutAndReplacesOldContents) {
    GlyphMap font = makeFont(L"abcdefgh");
    TextLayout layout;
    const std::vector<PlacedGlyph>& own = layout.layout(L"abc defgh", font, 60, 1.5f, 1, L"F", nullptr);
    std::vector<PlacedGlyph> cache(3);
    TextLayout::layoutInto(cache, L"abc defgh", font, 60, 1.5f, 1, L"F", nullptr);
    ASSERT_EQ(cache.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(cache[i].character, own[i].character);
        EXPECT_FLOAT_EQ(cache[i].x, own[i].x);
        EXPECT_FLOAT_EQ(cache[i].y, own[i].y);
    }
    // A second layout replaces the first.
    EXPECT_EQ(layout.layout(L"a", font, 60, 1, 0, L"F", nullptr).size(), 1u);
}

TEST(TextLayout, NewlineInAFontWithoutGlyphsDoesNotCrash) {
    GlyphMap empty;
    TextLayout layout;
    EXPECT_TRUE(layout.layout(L"\n\nx\n", empty, 300, 1, 0, L"F", nullptr).empty());
}

} // namespace
