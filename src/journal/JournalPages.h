#pragma once

#include "pictures/PictureName.h"

#include <optional>
#include <string>
#include <vector>

// One page of the traveller's journal: a title over the picture on the left page and
// the prose on the right page. The texts use '\n' for line breaks and "\n\n" between
// paragraphs; they stay within Latin-1 because the journal font is rasterised from a
// fixed character set.
struct JournalPage {
    std::wstring title;
    std::optional<PictureName> imageName;
    std::wstring text;
};

// The six island pages in island order: island k yields page k.
const std::vector<JournalPage>& islandPages();

// The farewell letter on the journal's first page, shown beside the "HowToPlay" picture.
const std::wstring& howToPlayLetter();
