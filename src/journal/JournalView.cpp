/*
 * Keeps the journal's pages in a growing list and draws the current one over an open book. The
 * constructor adds the how-to-play page and no method removes one, so the list is never empty and
 * currentPage is a valid index. Turning or adding a page drops the cached text layouts, and the
 * next draw fills them again for the page then shown.
 */
#include "journal/JournalView.h"

#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "pictures/PictureNames.h"

#include <algorithm>

namespace {
// The open book is 812 x 720; everything on it is placed from its top-left corner.
const float bookHalfWidth = 406.0f;
const float bookHalfHeight = 360.0f;
const wchar_t* const font = L"JournalFont0";
const ThreeFloats ink(0.0f, 0.0f, 0.0f);
using plain::white;
const float arrowScale = 0.66f;
} // namespace

JournalView::JournalView() {
    pages.push_back(JournalPage{L"How to Play", picture::HowToPlay, howToPlayLetter()});
}

void JournalView::turnPage(int step) {
    const int last = static_cast<int>(pages.size()) - 1;
    // With three pages and the last one open, a step of 1 gives clamp(3, 0, 2) = 2: the page
    // stays, and framesOfPage is kept so the log does not report it again.
    const int turnedTo = std::clamp(currentPage + step, 0, last);
    if (turnedTo != currentPage)
        framesOfPage = 0;
    currentPage = turnedTo;
    forgetLayout();
}

void JournalView::addPage(const std::wstring& title, std::optional<PictureName> imageName,
                          const std::wstring& text) {
    pages.push_back(JournalPage{title, imageName, text});
    currentPage = static_cast<int>(pages.size()) - 1;
    framesOfPage = 0;
    forgetLayout();
}

void JournalView::forgetLayout() {
    titleCache.clear();
    textCache.clear();
}

TwoFloats JournalView::textOrigin(const TwoFloats& area) {
    // In a 1280 x 720 area this is (670, 102), level with the title on the left page.
    return TwoFloats(area.x / 2.0f + 30.0f, area.y / 2.0f - bookHalfHeight + 70.0f + 32.0f);
}

void JournalView::draw(std::shared_ptr<Drawer>& drawer) {
    const TwoFloats area = drawer->getDrawingAreaSize();
    const float cx = area.x / 2.0f;
    const float cy = area.y / 2.0f;
    const float left = cx - bookHalfWidth;
    const float top = cy - bookHalfHeight;
    const JournalPage& page = pages[static_cast<size_t>(currentPage)];
    // The first draw counts to 1, the second to 2 and logs; after that the left-hand test fails,
    // so the count stops and the line appears once per opening.
    if (framesOfPage < 2 && ++framesOfPage == 2)
        LOG(L"JournalView: Open at \"" << page.title << L"\", page " << currentPage + 1 << L" of "
                                       << pages.size() << L".");

    plain::draw(drawer, picture::Journal, TwoFloats(left, top));
    // Centred over the left page.
    drawer->drawTextCached(page.title, font, titleCache, TwoFloats(left + 86.0f, top + 102.0f), 300.0f, 1,
                           1.0f, ink, 1.0f);
    // An empty imageName compares unequal here and fails the next test too, so such a page shows
    // only its words.
    if (page.imageName == picture::HowToPlay) {
        // The instructions fill the whole left page.
        plain::draw(drawer, *page.imageName, TwoFloats(left, top));
    } else if (page.imageName) {
        const ImageEntry* image = drawer->getImage(*page.imageName);
        const float width = image ? image->width : 0.0f;
        plain::draw(drawer, *page.imageName, TwoFloats(left + 224.0f - width / 2.0f, top + 102.0f + 150.0f));
    }
    // The prose on the right page, flush left.
    drawer->drawTextCached(page.text, font, textCache, textOrigin(area), 332.0f, 0, 1.0f, ink, 1.0f);

    const float arrowY = cy + 250.0f;
    if (currentPage > 0) {
        // Mirrored, pointing back.
        drawer->drawImage(picture::JournalArrow, TwoFloats(left + 60.0f + 42.24f, arrowY),
                          TwoFloats(-arrowScale, arrowScale), white, 1.0f);
    }
    if (currentPage < static_cast<int>(pages.size()) - 1) {
        drawer->drawImage(picture::JournalArrow, TwoFloats(cx + bookHalfWidth - 110.0f, arrowY),
                          TwoFloats(arrowScale, arrowScale), white, 1.0f);
    }
}
