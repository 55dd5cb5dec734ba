// The voyage's two endings: the view sinking past the sea's creatures to the floor after the
// whale has taken the ship, or the bitten moon filling the sky once the sea god's jaw has
// shut over it; and the closing words over either, on a card of journal paper.
#include "voyage/Ending.h"

#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "journal/PaperCard.h"
#include "undersea/Undersea.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <algorithm>

namespace {

// The card the closing words stand on.
const float cardWidth = 860.0f;
const float cardHeight = 190.0f;
const float cardTop = 48.0f;
const float cardPadding = 28.0f;

// The handwriting's digits are easily misread, so the counts are written out.
const wchar_t* const countWords[] = {L"none", L"one", L"two", L"three", L"four", L"five", L"six"};
const int largestCount = 6;

// The close view of the bitten moon (1024 x 924) fills the night sky over the closing words.
const float moonEndScale = 0.62f;
const float moonEndTop = -36.0f;
const ThreeFloats night(0.02f, 0.03f, 0.08f);

// The air leaves the wreck this far down its picture, from the hull.
const float wreckAirY = 130.0f;

} // namespace

bool Ending::set(VoyageEnding how) {
    if (ending != VoyageEnding::None)
        return false;
    ending = how;
    if (how == VoyageEnding::Sunk)
        descent = -1.0f;
    return true;
}

bool Ending::isOver(const PlayerShip& ship, float viewRightX, bool mouthShut) const {
    if (ending == VoyageEnding::Sunk)
        return descent <= deepestDescent;
    if (ending != VoyageEnding::Swallowed)
        return false;
    // Over once the ship has gone from sight into the mouth and the jaw has shut after it.
    return ship.getSternX() > viewRightX && mouthShut;
}

void Ending::update(PlayerShip& ship, float cameraX, const TwoFloats& area, bool mouthShut) {
    if (descent < 0.0f && descent > deepestDescent)
        descent -= 1.0f;
    if (descent < 0.0f && !undersea) {
        undersea = std::make_shared<UnderseaScene>(cameraX, area, -deepestDescent);
        // The words say the whale took the ship to the bottom: it settles on the sand.
        ship.restOnSand(undersea->getSandTop());
        LOG(L"GamePlayState: The ship sinks to the sea floor.");
    }
    if (undersea) {
        // Air escapes from the wreck's hull as it goes down and lies on the sand.
        undersea->followWreck(TwoFloats(ship.getX(), ship.getY() + wreckAirY));
        undersea->update();
    }
    if (!isOver(ship, cameraX + area.x, mouthShut))
        return;
    if (fade == 0.0f)
        LOG(L"GamePlayState: The closing words show: "
            << (ending == VoyageEnding::Sunk ? L"the whale." : L"the sea god."));
    fade = std::min(1.0f, fade + 1.0f / 60.0f);
}

std::wstring Ending::closingLine(int pagesWritten, int pageCount) const {
    const std::wstring what = ending == VoyageEnding::Sunk
                                  ? L"The whale took the ship down to the bottom of the sea,\n"
                                    L"among the crabs and the turtles and the swaying weed."
                                  : L"The ship sailed into the sea god's open mouth,\n"
                                    L"and his great jaw closed over it.";
    return what + L"\n\nPages written: " + countWords[std::clamp(pagesWritten, 0, pageCount)] + L" of " +
           countWords[std::clamp(pageCount, 0, largestCount)] + L".\nPress Escape to return to the title.";
}

void Ending::closingCardBounds(const TwoFloats& area, TwoFloats& position, TwoFloats& size) const {
    // Over the deep water above the sea floor, or under the moon.
    const float top = ending == VoyageEnding::Sunk ? cardTop : area.y - cardTop - cardHeight;
    position = TwoFloats((area.x - cardWidth) / 2.0f, top);
    size = TwoFloats(cardWidth, cardHeight);
}

void Ending::drawSky(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    if (ending == VoyageEnding::Sunk || fade <= 0.0f)
        return;
    // The sea god has swallowed the ship; the night and the bitten moon close over the sea.
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, night, fade);
    const ImageEntry* image = drawer->getImage(picture::MoonEnd);
    const float width = image ? image->width * moonEndScale : 0.0f;
    drawer->drawImage(picture::MoonEnd, TwoFloats((size.x - width) / 2.0f + 60.0f, moonEndTop),
                      TwoFloats(moonEndScale, moonEndScale), ThreeFloats(1, 1, 1), fade);
}

void Ending::drawClosingLine(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, int pagesWritten,
                             int pageCount) {
    const std::wstring text = closingLine(pagesWritten, pageCount);
    if (text != closingCacheText) {
        closingCache.clear();
        closingCacheText = text;
    }
    TwoFloats at, extent;
    closingCardBounds(size, at, extent);
    paperCard::draw(*drawer, text, closingCache, at, extent, cardPadding, cardPadding + 26.0f, fade);
}
