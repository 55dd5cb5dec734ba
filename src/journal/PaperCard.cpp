/*
 * Draws a framed card in three layers whose order matters: a filled brown rectangle, a stretched
 * patch of the journal picture that leaves the rectangle's rim showing as the frame, then the
 * words. If the journal picture is not to be had, the words stand on the plain brown.
 */
#include "journal/PaperCard.h"

#include "drawing/Drawer.h"
#include "pictures/PictureNames.h"

namespace paperCard {

namespace {

const float frameWidth = 4.0f;
const ThreeFloats frameColour(0.33f, 0.22f, 0.13f);
const ThreeFloats ink(0.0f, 0.0f, 0.0f);
// A plain stretch of the journal's right page, clear of the spine's shadow and the text.
const TwoFloats paperFrom(0.56f, 0.3f);
const TwoFloats paperSize(0.34f, 0.26f);

} // namespace

void draw(Drawer& drawer, const std::wstring& text, std::vector<PlacedGlyph>& cache,
          const TwoFloats& position, const TwoFloats& size, float padding, float baseline, float alpha) {
    drawer.fillRect(position, size, frameColour, alpha);
    const ImageEntry* journal = drawer.getImage(picture::Journal);
    if (journal && journal->width > 0.0f) {
        const TwoFloats inner(size.x - 2.0f * frameWidth, size.y - 2.0f * frameWidth);
        // The scale is the inner size over the patch's size in pixels: on a book 812 wide the
        // patch is 276.08 wide, so a 560-wide card, 552 inside its frame, stretches it about 2
        // times.
        drawer.drawSubImage(
            picture::Journal, TwoFloats(position.x + frameWidth, position.y + frameWidth), paperFrom,
            paperSize,
            TwoFloats(inner.x / (journal->width * paperSize.x), inner.y / (journal->height * paperSize.y)),
            ThreeFloats(1.0f, 1.0f, 1.0f), alpha);
    }
    drawer.drawTextCached(text, L"JournalFont0", cache,
                          TwoFloats(position.x + padding, position.y + baseline), size.x - 2.0f * padding, 1,
                          1.0f, ink, alpha);
}

} // namespace paperCard
