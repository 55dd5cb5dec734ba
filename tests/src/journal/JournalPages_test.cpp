#include "journal/JournalPages.h"

#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ExpectedPage {
    const wchar_t* title;
    PictureName imageName;
    std::size_t targetLength;
};

// Island order; the titles and picture names are what the world and the atlas use.
const ExpectedPage expectedPages[] = {
    {L"Lioningo", picture::BigAnimalLioningo, 182}, {L"Locobra", picture::BigAnimalWheelybox, 162},
    {L"Omercid", picture::BigAnimalGirager, 255},   {L"Cobrovi", picture::BigAnimalSlithersheep, 319},
    {L"Elemu", picture::BigAnimalElemu, 308},       {L"Duver", picture::BigAnimalBeavuck, 294},
};

const std::size_t letterTargetLength = 153;

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

// The page texts are laid out on a page of fixed size, so they must stay near the length
// the page was designed for.
void expectNearLength(const std::wstring& text, std::size_t target) {
    const double tolerance = 0.15 * static_cast<double>(target);
    EXPECT_LE(std::abs(static_cast<double>(text.size()) - static_cast<double>(target)), tolerance)
        << "length " << text.size() << ", designed for about " << target;
}

// The journal font only holds printable Latin-1 glyphs; a line feed is the only control
// character the text layout understands.
void expectFontSafe(const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned long c = static_cast<unsigned long>(text[i]);
        const bool printable = (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
        EXPECT_TRUE(printable || c == L'\n') << "character U+" << std::hex << c << " at " << std::dec << i;
    }
}

std::vector<std::wstring> splitParagraphs(const std::wstring& text) {
    std::vector<std::wstring> paragraphs;
    std::size_t start = 0;
    for (;;) {
        const std::size_t gap = text.find(L"\n\n", start);
        paragraphs.push_back(text.substr(start, gap - start));
        if (gap == std::wstring::npos)
            return paragraphs;
        start = gap + 2;
    }
}

// Paragraphs are separated by exactly one blank line: no text starts or ends with a line
// break, no two blank lines follow each other, and no line is blank but for spaces
// (which would show as an uneven gap) or carries stray spaces at its ends.
void expectParagraphShape(const std::wstring& text, std::size_t minParagraphs) {
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.front(), L'\n');
    EXPECT_NE(text.back(), L'\n');
    EXPECT_EQ(text.find(L"\n\n\n"), std::wstring::npos) << "more than one blank line";
    EXPECT_EQ(text.find(L'\r'), std::wstring::npos);
    const std::vector<std::wstring> paragraphs = splitParagraphs(text);
    EXPECT_GE(paragraphs.size(), minParagraphs);
    for (const std::wstring& paragraph : paragraphs) {
        SCOPED_TRACE(narrow(paragraph));
        std::size_t lineStart = 0;
        for (;;) {
            const std::size_t end = paragraph.find(L'\n', lineStart);
            const std::wstring line = paragraph.substr(lineStart, end - lineStart);
            ASSERT_FALSE(line.empty());
            EXPECT_NE(line.front(), L' ');
            EXPECT_NE(line.back(), L' ');
            if (end == std::wstring::npos)
                break;
            lineStart = end + 1;
        }
    }
}

TEST(JournalPages, IslandPagesFollowTheIslandTableInOrder) {
    const std::vector<JournalPage>& pages = islandPages();
    ASSERT_EQ(pages.size(), std::size(expectedPages));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("island " + std::to_string(i));
        EXPECT_EQ(pages[i].title, expectedPages[i].title);
        EXPECT_EQ(pages[i].imageName, expectedPages[i].imageName);
        EXPECT_FALSE(pages[i].text.empty()) << "every island's page tells of its animal";
    }
}

TEST(JournalPages, WrittenPagesFitTheirPageAndFont) {
    const std::vector<JournalPage>& pages = islandPages();
    ASSERT_EQ(pages.size(), std::size(expectedPages));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(narrow(pages[i].title));
        expectNearLength(pages[i].text, expectedPages[i].targetLength);
        expectFontSafe(pages[i].text);
        expectFontSafe(pages[i].title);
        expectParagraphShape(pages[i].text, 2);
    }
}

TEST(JournalPages, DialogueQuotesArePairedAndPresentOnTheOmercidPage) {
    for (const JournalPage& page : islandPages()) {
        SCOPED_TRACE(narrow(page.title));
        std::size_t quotes = 0;
        for (wchar_t c : page.text)
            quotes += (c == L'"');
        EXPECT_EQ(quotes % 2, 0u) << "an unclosed quotation";
        if (page.title == L"Omercid") {
            EXPECT_GE(quotes, 4u) << "the page tells a conversation";
        }
    }
}

TEST(JournalPages, HowToPlayLetterIsAnAddressedLetterOfTwoParagraphs) {
    const std::wstring& letter = howToPlayLetter();
    expectNearLength(letter, letterTargetLength);
    expectFontSafe(letter);
    expectParagraphShape(letter, 3);
    const std::vector<std::wstring> blocks = splitParagraphs(letter);
    ASSERT_EQ(blocks.size(), 3u) << "an addressee line and two paragraphs";
    EXPECT_EQ(blocks[0].find(L'\n'), std::wstring::npos) << "the addressee takes one line";
    EXPECT_EQ(blocks[0].back(), L',');
}

} // namespace
