// The voyage's picture: sky, depth layers from the horizon forward, the deep below when the
// ship has been sunk, hearts, the little journal, and the journal itself on top.
#include "voyage/GamePlayState.h"

#include "creatures/Poseidon.h"
#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "islands/IslandEntity.h"
#include "journal/PaperCard.h"
#include "undersea/Undersea.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"

#include <algorithm>
#include <string>

namespace {

using plain::unscaled;
using plain::white;

// The line that asks for a second Escape, on a slip of journal paper like the closing words.
const wchar_t* const leavePromptText = L"Escape again to leave the voyage";
const TwoFloats slipSize(520.0f, 64.0f);
// The text's position is its first line's baseline.
const float slipBaseline = 42.0f;
const float slipPadding = 16.0f;
const float slipTop = 200.0f;

} // namespace

float GamePlayState::cameraX(float drawingAreaWidth) const {
    const float followedX = onIsland ? player->getX() : ship->getX();
    if (drawingAreaWidth / 2.0f > followedX)
        return 0.0f;
    return std::min(followedX - drawingAreaWidth / 2.0f, seaGod->cameraLimit());
}

void GamePlayState::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const TwoFloats size = drawer->getDrawingAreaSize();
    skyOffset = cameraX(size.x) / 8.0f;

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, descent));
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, backgroundColour, 1.0f);
    if (descent < 0.0f) {
        // The deep water under the surface, which the sinking view brings into sight, and
        // the sea floor at its bottom.
        drawer->fillGradientRect(TwoFloats(0.0f, size.y), TwoFloats(size.x, 2048.0f),
                                 ThreeFloats(0.25f, 0.25f, 0.75f), ThreeFloats(0.0f, 0.0f, 0.05f), 1.0f,
                                 1.0f);
        if (undersea)
            undersea->draw(drawer, skyOffset * 8.0f);
    }

    drawSky(drawer, stars, moon, *moonEater, skyOffset / 2.0f);

    for (int i = 0; i < numLayers; ++i) {
        if (descent < 0.0f && i == numLayers - 1) {
            // Moonlight through the foam of the surface, fading into the deep.
            drawer->fillGradientRect(TwoFloats(0.0f, size.y), TwoFloats(size.x, 420.0f),
                                     ThreeFloats(0.8f, 0.9f, 1.0f), ThreeFloats(0.25f, 0.25f, 0.75f), 0.7f,
                                     0.0f);
        }
        layers[i].drawAll(drawer, skyOffset * 8.0f);
    }

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, -descent));

    drawEndingSky(drawer, size);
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
            plain::draw(drawer, L"Heart", TwoFloats(60.0f * static_cast<float>(k) - 44.0f, 16.0f));
    }

    if (onIsland) {
        // The little page fills in from the top as it is written.
        const TwoFloats position(size.x - 100.0f, size.y - 74.0f);
        plain::draw(drawer, L"WeeJournalOpen", position);
        drawer->drawSubImage(L"WeeJournalText", position, TwoFloats(0.0f, 0.0f),
                             TwoFloats(1.0f, pageProgress[static_cast<size_t>(currentIsland)]), unscaled,
                             white, 1.0f);
    } else {
        plain::draw(drawer, L"WeeJournalClosed", TwoFloats(size.x - 62.0f, size.y - 74.0f));
    }
}

void GamePlayState::drawLeavePrompt(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    const TwoFloats slipPos(size.x / 2.0f - slipSize.x / 2.0f, slipTop);
    paperCard::draw(*drawer, leavePromptText, leavePromptCache, slipPos, slipSize, slipPadding, slipBaseline,
                    1.0f);
}
