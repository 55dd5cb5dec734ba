#include "voyage/Hud.h"

#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "journal/PaperCard.h"
#include "pictures/PictureNames.h"

namespace {

using plain::unscaled;
using plain::white;

// The line that asks for a second Escape, on a slip of journal paper like the closing words;
// and on one like it, the first time the ship runs aground coming from the right, how to
// land.
const wchar_t* const leavePromptText = L"Escape again to leave the voyage";
const wchar_t* const shoreHintText = L"Land from the left shore";
const TwoFloats slipSize(520.0f, 64.0f);
// The text's position is its first line's baseline.
const float slipBaseline = 42.0f;
const float slipPadding = 16.0f;
const float slipTop = 200.0f;

// The hearts' patch of night, in the top left corner.
const TwoFloats heartsBackingAt(0.0f, 0.0f);

} // namespace

void Hud::hintAtTheLeftShore() {
    if (hintGiven)
        return;
    hintGiven = true;
    hint = hintSteps;
}

void Hud::update() {
    if (hint > 0)
        --hint;
}

void Hud::draw(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, int hearts, float pageWritten) {
    // Top left, clear of the moon, which rises in the top right at the start of a voyage;
    // the last heart left is the leftmost. The stars and the moon-eater pass behind them, so
    // they stand on a patch of night that keeps them clear.
    drawer->drawImage(picture::HeartsBacking, heartsBackingAt, unscaled, white, 1.0f);
    for (int k = 1; k <= 3; ++k) {
        if (hearts >= k)
            plain::draw(drawer, picture::Heart, TwoFloats(60.0f * static_cast<float>(k) - 44.0f, 16.0f));
    }

    if (pageWritten >= 0.0f) {
        // The little page fills in from the top as it is written.
        const TwoFloats position(size.x - 100.0f, size.y - 74.0f);
        plain::draw(drawer, picture::WeeJournalOpen, position);
        drawer->drawSubImage(picture::WeeJournalText, position, TwoFloats(0.0f, 0.0f),
                             TwoFloats(1.0f, pageWritten), unscaled, white, 1.0f);
    } else {
        plain::draw(drawer, picture::WeeJournalClosed, TwoFloats(size.x - 62.0f, size.y - 74.0f));
    }
}

void Hud::drawSlips(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, bool askingToLeave) {
    if (askingToLeave)
        drawSlip(drawer, size, leavePromptText, leavePromptCache);
    else if (hint > 0)
        drawSlip(drawer, size, shoreHintText, hintCache);
}

void Hud::drawSlip(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, const wchar_t* text,
                   std::vector<PlacedGlyph>& cache) {
    const TwoFloats slipPos(size.x / 2.0f - slipSize.x / 2.0f, slipTop);
    paperCard::draw(*drawer, text, cache, slipPos, slipSize, slipPadding, slipBaseline, 1.0f);
}
