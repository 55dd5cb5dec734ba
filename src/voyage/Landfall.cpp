#include "voyage/Landfall.h"

#include "common/EntityLayer.h"
#include "helper/DebugFile.h"
#include "islands/Island.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"

namespace {

// An island's land, for a ship in its lane, runs the picture's width from its x: a ship
// that reaches its left shore sailing right lands; from any other side it runs aground.
const float islandLandWidth = 1024.0f;
// The traveller steps ashore where the walk over the island starts, and back aboard there.
const float landingOffset = islandGround::walkStart;

// True when a ship at x would stand on the land of an island at islandX.
bool onIslandLand(float islandX, float x) {
    return islandX < x && x < islandX + islandLandWidth;
}

} // namespace

Landfall::Landfall(EntityLayer* layers_, std::shared_ptr<PlayerShip> ship_,
                   std::shared_ptr<Player> traveller_, const std::vector<std::shared_ptr<Island>>& islands_)
    : layers(layers_), ship(std::move(ship_)), traveller(std::move(traveller_)), islands(islands_) {}

bool Landfall::isLaneFree(int lane) const {
    // A ship that the sea is moving (thrown, knocked, sunk or carried off by the end of the
    // voyage) is not the player's to steer: its y belongs to that motion.
    if (!ship->isSteerable())
        return false;
    return islandAt(lane, ship->getX()) < 0;
}

bool Landfall::isIslandInLane(size_t k, int lane) const {
    for (const auto& entity : layers[lane].getEntities()) {
        if (entity == islands[k])
            return true;
    }
    return false;
}

int Landfall::islandAt(int lane, float x) const {
    // Islands stand in their layers in voyage order, so the first one found is the first
    // in the lane.
    for (size_t k = 0; k < islands.size(); ++k) {
        if (onIslandLand(islands[k]->getX(), x) && isIslandInLane(k, lane))
            return static_cast<int>(k);
    }
    return -1;
}

void Landfall::moveToLane(int lane, float screenHeight, bool byKnock) {
    const int from = ship->getLane();
    layers[from].remove(traveller);
    layers[from].remove(ship);
    traveller->setLane(lane, screenHeight);
    if (byKnock)
        ship->knockIntoLane(lane, screenHeight); // the knock carries ship and traveller there
    else
        ship->setLane(lane, screenHeight);
    layers[lane].add(traveller);
    layers[lane].add(ship);
}

Landfall::Meeting Landfall::meetIslands(float shipXBefore) {
    // A ship the sea is moving, or going down, is not the player's: it does not land
    // (keepShipOffLand sees that it does not come down on land either).
    if (!ship->isSteerable())
        return Meeting::Nothing;
    const int k = islandAt(ship->getLane(), ship->getX());
    if (k < 0)
        return Meeting::Nothing;
    const float islandX = islands[static_cast<size_t>(k)]->getX();
    if (shipXBefore > islandX) {
        // Come from the right (or set down on the land some other way): the ship runs
        // aground at the nearer shore and nobody goes ashore.
        const bool nearerLeft = ship->getX() - islandX < islandLandWidth / 2.0f;
        ship->stopAt(nearerLeft ? islandX : islandX + islandLandWidth);
        return nearerLeft ? Meeting::Aground : Meeting::AgroundAtFarShore;
    }
    currentIsland = k;
    // The ship waits at the shore. A direction still held walks the traveller on.
    const int held = ship->getDirection();
    ship->setDirection(0);
    ship->stopAt(islandX);
    traveller->setOnLand(true);
    onIsland = true;
    const float landingX = islandX + landingOffset;
    traveller->placeAt(landingX);
    traveller->setWalkOrigin(landingX);
    traveller->setWalkDirection(held);
    LOG(L"GamePlayState: Landed on island " << currentIsland << L".");
    return Meeting::Landed;
}

void Landfall::keepShipOffLand(float screenHeight) {
    const int lane = ship->getLane();
    for (size_t k = 0; k < islands.size(); ++k) {
        if (!isIslandInLane(k, lane))
            continue;
        const float islandX = islands[k]->getX();
        if (ship->keepOffLand(islandX, islandX + islandLandWidth)) {
            // Knocked back onto an island, it is knocked past it in the lane in front
            // (islands never overlap, so that lane is open there). Stopped at the shore it
            // would still lie in the reach of whatever knocked it, to be struck again and
            // again.
            moveToLane(lane + 1, screenHeight, true);
            return;
        }
    }
}

bool Landfall::isWalkingBackAboard() const {
    return onIsland &&
           islands[static_cast<size_t>(currentIsland)]->getX() + landingOffset > traveller->getX();
}

void Landfall::goBackAboard() {
    const float islandX = islands[static_cast<size_t>(currentIsland)]->getX();
    traveller->setOnLand(false);
    onIsland = false;
    ship->setX(islandX - 16.0f);
    // Walking off with the key still held sails the ship on that way.
    ship->setDirection(traveller->getWalkDirection());
}
