// The voyage's picture: sky, depth layers from the horizon forward, the deep below when the
// ship has been sunk, the ending or what is drawn over the sea, and the journal on top.
#include "voyage/GamePlayState.h"

#include "creatures/Poseidon.h"
#include "drawing/Drawer.h"
#include "islands/Island.h"
#include "scenery/Wave.h"
#include "undersea/Undersea.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <algorithm>
#include <string>

namespace {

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
    const float followedX = landfall->isOnIsland() ? player->getX() : ship->getX();
    if (drawingAreaWidth / 2.0f > followedX)
        return 0.0f;
    return std::min(followedX - drawingAreaWidth / 2.0f, seaGod->cameraLimit());
}

void GamePlayState::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const TwoFloats size = drawer->getDrawingAreaSize();
    skyOffset = cameraX(size.x) / 8.0f;

    const float worldX = skyOffset * 8.0f;
    const float descent = ending.getDescent();
    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, descent));
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, writing->getBackgroundColour(), 1.0f);
    UnderseaScene* undersea = ending.getUndersea();
    if (undersea) {
        // The water under the surface, which the sinking view brings into sight, the light
        // and the creatures in it, and the sea floor at its bottom.
        undersea->drawWater(drawer, worldX);
        undersea->draw(drawer, worldX);
    }

    drawSky(drawer, nightSky.stars, nightSky.moon, *moonEater, skyOffset / 2.0f);

    for (int i = 0; i < numLayers; ++i) {
        layers[i].drawAll(drawer, worldX, cast.inFrontIn(i));
        if (i == ship->getLane())
            drawWaterInFrontOfShip(drawer, worldX);
    }
    // From below, the surface is the nearest waves' underside, not their foaming edge.
    if (undersea)
        waves.back()->drawUnderside(drawer, worldX);

    if (descent < 0.0f)
        drawer->translate(TwoFloats(0.0f, -descent));

    ending.drawSky(drawer, size);
    // Once the closing words are up, the ending's picture and the words are all there is.
    if (!isVoyageOver()) {
        const bool ashore = landfall->isOnIsland();
        hud.draw(drawer, size, player->getHearts(),
                 ashore ? writing->getProgress()[static_cast<size_t>(landfall->getCurrentIsland())] : -1.0f);
    } else {
        ending.drawClosingLine(drawer, size, writing->pagesWritten(), numIslands);
    }
    hud.drawSlips(drawer, size, leavePrompt.isAsking());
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
    if (ending.which() == VoyageEnding::Sunk || lane + 1 >= numLayers)
        return;
    for (size_t k = 0; k < islands.size(); ++k) {
        if (!landfall->isIslandInLane(k, lane + 1))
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
