#pragma once

#include "Types.h"
#include "drawing/TextLayout.h"
#include "journal/JournalPages.h"
#include "pictures/PictureName.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Drawer;

// The open journal drawn over the middle of the screen: the how-to-play page from the
// start, then each page the traveller writes. Shows one page at a time, with arrows to
// the pages before and after it.
class JournalView {
  public:
    // Opens on the how-to-play page.
    JournalView();

    // Moves by step pages, staying within the first and the last.
    void turnPage(int step);
    // Appends a page and opens the journal on it.
    void addPage(const std::wstring& title, std::optional<PictureName> imageName, const std::wstring& text);
    void draw(std::shared_ptr<Drawer>& drawer);

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return static_cast<int>(pages.size()); }
    const JournalPage& getPage(int index) const { return pages.at(static_cast<size_t>(index)); }
    // The shown page's prose as last drawn: glyphs placed relative to textOrigin().
    const std::vector<PlacedGlyph>& getTextLayout() const { return textCache; }
    // Where the prose starts on the right page, for a drawing area of this size.
    static TwoFloats textOrigin(const TwoFloats& area);

  private:
    // The laid-out text belongs to the page shown; another page needs a new layout.
    void forgetLayout();

    std::vector<JournalPage> pages;
    int currentPage = 0;
    std::vector<PlacedGlyph> titleCache;
    std::vector<PlacedGlyph> textCache;
    // Frames drawn of the page shown since it came up. Its second draw begins once the first
    // frame has gone to the screen, so that is when the log says the page is open.
    int framesOfPage = 0;
};
