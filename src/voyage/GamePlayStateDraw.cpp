// The voyage's picture: sky, depth layers from the horizon forward, the deep below when the
// ship has been sunk, hearts, the little journal, and the journal itself on top.
#include "voyage/GamePlayState.h"

#include "creatures/Poseidon.h"
#include "drawing/Drawer.h"
#include "islands/IslandEntity.h"
#include "voyage/Player.h"
#include "voyage/PlayerShip.h"

#include <algorithm>
#include <string>

namespace {

const ThreeFloats white(1.0f, 1.0f, 1.0f);
const ThreeFloats moonlight(0.95f, 0.9f, 0.75f);
const TwoFloats unscaled(1.0f, 1.0f);

// The camera stops this far before the sea god's head, so he fills the last screen.
const float cameraStopBeforeHead = 516.0f;

// The line that asks for a second Escape, in the journal's hand on a slip of its paper:
// a piece of the right page without its spine shadow, stretched to hold the words.
const wchar_t* const leavePromptText = L"Escape again to leave the voyage";
const TwoFloats slipSize(520.0f, 64.0f);
// The journal's ink, for the slip's outline as for its words.
const ThreeFloats ink(0.11f, 0.10f, 0.18f);
// The text's position is its first line's baseline.
const float slipBaseline = 42.0f;
const TwoFloats slipPaperPos(460.0f / 812.0f, 250.0f / 720.0f);
const TwoFloats slipPaperSize(300.0f / 812.0f, 64.0f / 720.0f);
const float slipTop = 200.0f;

} // namespace

float GamePlayState::cameraX(float drawingAreaWidth) const {
    const float followedX = onIsland ? player->getX() : ship->getX();
    if (drawingAreaWidth / 2.0f > followedX)
        return 0.0f;
    return std::min(followedX - drawingAreaWidth / 2.0f, poseidonHead->getX() - cameraStopBeforeHead);
}

bool GamePlayState::isVoyageOver() const {
    if (ship->isSinking())
        return descent <= deepestDescent;
    if (!ship->isSailingOff())
        return false;
    // Over once the ship has left the last screen on the right.
    return ship->getX() - 128.0f > cameraX(areaSize.x) + areaSize.x;
}

void GamePlayState::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const TwoFloats size = drawer->getDrawingAreaSize();
    skyOffset = cameraX(size.x) / 8.0f;

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, descent));
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, backgroundColour, 1.0f);
    if (descent < 0.0f) {
        // The deep water under the surface, which the sinking view brings into sight.
        drawer->fillGradientRect(TwoFloats(0.0f, size.y), TwoFloats(size.x, 2048.0f),
                                 ThreeFloats(0.25f, 0.25f, 0.75f), ThreeFloats(0.0f, 0.0f, 0.05f), 1.0f,
                                 1.0f);
    }

    drawSky(drawer, stars, moon, moonEater, skyOffset / 2.0f);

    for (int i = 0; i < numLayers; ++i) {
        if (descent < 0.0f && i == numLayers - 1) {
            // The underside of the surface, lit from above, fading into the deep.
            drawer->fillRect(TwoFloats(0.0f, size.y), TwoFloats(size.x, 96.0f), white, 1.0f);
            drawer->fillGradientRect(TwoFloats(0.0f, size.y + 96.0f), TwoFloats(size.x, 720.0f), white, white,
                                     1.0f, 0.0f);
        }
        layers[i].drawAll(drawer, skyOffset * 8.0f);
    }

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, -descent));

    drawHud(drawer, size);
    if (isVoyageOver())
        drawClosingLine(drawer, size);
    if (leavePrompt > 0)
        drawLeavePrompt(drawer, size);
    if (journalOpen)
        journalView.draw(drawer);
}

void GamePlayState::drawHud(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    // Top left, clear of the moon, which rises in the top right at the start of a voyage;
    // the last heart left is the leftmost.
    for (int k = 1; k <= 3; ++k) {
        if (player->getHearts() >= k)
            drawer->drawImage(L"Heart", TwoFloats(60.0f * static_cast<float>(k) - 44.0f, 16.0f), unscaled,
                              white, 1.0f);
    }

    if (onIsland) {
        // The little page fills in from the top as it is written.
        const TwoFloats position(size.x - 100.0f, size.y - 74.0f);
        drawer->drawImage(L"WeeJournalOpen", position, unscaled, white, 1.0f);
        drawer->drawSubImage(L"WeeJournalText", position, TwoFloats(0.0f, 0.0f),
                             TwoFloats(1.0f, pageProgress[static_cast<size_t>(currentIsland)]), unscaled,
                             white, 1.0f);
    } else {
        drawer->drawImage(L"WeeJournalClosed", TwoFloats(size.x - 62.0f, size.y - 74.0f), unscaled, white,
                          1.0f);
    }
}

std::wstring GamePlayState::closingLine() const {
    const std::wstring what = ship->isSinking()
                                  ? L"The whale has taken the ship down to the bottom of the sea."
                                  : L"The ship sails on past the sea god, out into the night.";
    return what + L"\nPages written: " + std::to_wstring(pagesWritten()) + L" of " +
           std::to_wstring(numIslands) + L".\nPress Escape to return to the title.";
}

void GamePlayState::drawClosingLine(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    const std::wstring text = closingLine();
    if (text != closingCacheText) {
        closingCache.clear();
        closingCacheText = text;
    }
    drawer->drawTextCached(text, L"JournalFont0", closingCache, TwoFloats(size.x / 2.0f - 450.0f, 120.0f),
                           900.0f, 1, 1.0f, moonlight, 1.0f);
}

void GamePlayState::drawLeavePrompt(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    const TwoFloats slipPos(size.x / 2.0f - slipSize.x / 2.0f, slipTop);
    drawer->fillRect(TwoFloats(slipPos.x - 2.0f, slipPos.y - 2.0f),
                     TwoFloats(slipSize.x + 4.0f, slipSize.y + 4.0f), ink, 1.0f);
    drawer->drawSubImage(L"Journal", slipPos, slipPaperPos, slipPaperSize,
                         TwoFloats(slipSize.x / 300.0f, slipSize.y / 64.0f), white, 1.0f);
    drawer->drawTextCached(leavePromptText, L"JournalFont0", leavePromptCache,
                           TwoFloats(slipPos.x, slipPos.y + slipBaseline), slipSize.x, 1, 1.0f, ink, 1.0f);
}
