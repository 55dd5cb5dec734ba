// The voyage's picture: sky, depth layers from the horizon forward, the deep below when the
// ship has been sunk, hearts, the little journal, and the journal itself on top.
#include "voyage/GamePlayState.h"

#include "creatures/BikiniWhale.h"
#include "creatures/Poseidon.h"
#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "islands/Island.h"
#include "journal/PaperCard.h"
#include "scenery/Wave.h"
#include "undersea/Undersea.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <algorithm>
#include <string>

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

// The ship's picture reaches this far either side of its x; an island's land is this wide.
const float shipHalfLength = 128.0f;
const float islandLandWidth = 1024.0f;
// The island's shores, from its ends to its shoulders.
const float shoreWidth = 40.0f;
// Over this much of its length coming past an island's shoulder, the water drawn in front of
// the ship fades in.
const float waterRiseLength = 96.0f;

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

    const float worldX = skyOffset * 8.0f;
    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, descent));
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, backgroundColour, 1.0f);
    if (undersea) {
        // The water under the surface, which the sinking view brings into sight, the light
        // and the creatures in it, and the sea floor at its bottom.
        undersea->drawWater(drawer, worldX);
        undersea->draw(drawer, worldX);
    }

    drawSky(drawer, stars, moon, *moonEater, skyOffset / 2.0f);

    // The whale comes down on a ship in its lane: it is drawn over it, so the player sees the
    // blow that sinks them.
    const std::shared_ptr<BikiniWhale> whale = getWhale();
    for (int i = 0; i < numLayers; ++i) {
        layers[i].drawAll(drawer, worldX, i == BikiniWhale::lane ? whale.get() : nullptr);
        if (i == ship->getLane())
            drawWaterInFrontOfShip(drawer, worldX);
    }
    // From below, the surface is the nearest waves' underside, not their foaming edge.
    if (undersea)
        waves.back()->drawUnderside(drawer, worldX);

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, -descent));

    drawEndingSky(drawer, size);
    // Once the closing words are up, the ending's picture and the words are all there is.
    if (!isVoyageOver())
        drawHud(drawer, size);
    else
        drawClosingLine(drawer, size);
    if (leavePrompt > 0)
        drawSlip(drawer, size, leavePromptText, leavePromptCache);
    else if (shoreHint > 0)
        drawSlip(drawer, size, shoreHintText, shoreHintCache);
    if (journalOpen)
        journalView.draw(drawer);
}

void GamePlayState::drawWaterInFrontOfShip(std::shared_ptr<Drawer>& drawer, float worldX) {
    // A ship sailing just behind an island's lane would stand with its keel on the grass,
    // looking beached. Where it passes an island, its own lane's wave is drawn once more
    // across it, in front of it and behind the island, so the ship floats in water behind
    // the land, which covers its hull where it rises in front. Coming past the island's
    // shoulder the water fades in over the hull, so the ship settles into it rather than
    // jumping; outside the hull it is the very water drawn behind the ship. Only the picture
    // changes.
    const int lane = ship->getLane();
    if (ship->isSinking() || lane + 1 >= numLayers)
        return;
    for (size_t k = 0; k < islands.size(); ++k) {
        if (!isIslandInLane(k, lane + 1))
            continue;
        const float left = islands[k]->getX() + shoreWidth;
        const float right = islands[k]->getX() + islandLandWidth - shoreWidth;
        const float stern = ship->getX() - shipHalfLength;
        const float bow = ship->getX() + shipHalfLength;
        const float over = std::min(bow - left, right - stern);
        if (over <= 0.0f)
            continue;
        const float rise = std::min(1.0f, over / waterRiseLength);
        waves[static_cast<size_t>(lane)]->drawSpan(drawer, worldX, stern - worldX, bow - stern, rise);
    }
}

void GamePlayState::drawHud(std::shared_ptr<Drawer>& drawer, const TwoFloats& size) {
    // Top left, clear of the moon, which rises in the top right at the start of a voyage;
    // the last heart left is the leftmost. The stars and the moon-eater pass behind them, so
    // they stand on a patch of night that keeps them clear.
    drawer->drawImage(picture::HeartsBacking, heartsBackingAt, unscaled, white, 1.0f);
    for (int k = 1; k <= 3; ++k) {
        if (player->getHearts() >= k)
            plain::draw(drawer, picture::Heart, TwoFloats(60.0f * static_cast<float>(k) - 44.0f, 16.0f));
    }

    if (onIsland) {
        // The little page fills in from the top as it is written.
        const TwoFloats position(size.x - 100.0f, size.y - 74.0f);
        plain::draw(drawer, picture::WeeJournalOpen, position);
        drawer->drawSubImage(picture::WeeJournalText, position, TwoFloats(0.0f, 0.0f),
                             TwoFloats(1.0f, pageProgress[static_cast<size_t>(currentIsland)]), unscaled,
                             white, 1.0f);
    } else {
        plain::draw(drawer, picture::WeeJournalClosed, TwoFloats(size.x - 62.0f, size.y - 74.0f));
    }
}

void GamePlayState::drawSlip(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, const wchar_t* text,
                             std::vector<PlacedGlyph>& cache) {
    const TwoFloats slipPos(size.x / 2.0f - slipSize.x / 2.0f, slipTop);
    paperCard::draw(*drawer, text, cache, slipPos, slipSize, slipPadding, slipBaseline, 1.0f);
}
