#include "creatures/PoseidonsPunchingHand.h"

#include "common/Plain.h"
#include "creatures/CreatureCommon.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

namespace {
// Under the sea, where the fist waits and where each punch drops back to.
const float loweredY = 768.0f;
const float firstRiseY = 256.0f;
const float punchY = 128.0f;
} // namespace

PoseidonsPunchingHand::PoseidonsPunchingHand(float x0)
    : x(x0), y(loweredY), punchTween(&y, loweredY, loweredY, 1.0f, 0.05f, 0.0f) {}

void PoseidonsPunchingHand::activate() {
    active = true;
    punchTween.restart(firstRiseY);
}

void PoseidonsPunchingHand::update() {
    if (!active) {
        return;
    }
    // A move that has just ended waits one step before the next begins.
    if (!punchTween.isFinished()) {
        punchTween.update(1.0f);
    } else {
        punchTween.restart(y <= punchY ? loweredY : punchY);
    }
}

void PoseidonsPunchingHand::update(EncounterHost& host) {
    const PlayerShip& ship = host.theShip();
    const float shipX = ship.getX();
    const bool laneReached = host.theTraveller().getLane() <= lastLaneReached;
    if (!active) {
        if (x - triggerDistance < shipX) {
            activate();
            if (laneReached) {
                host.strikeShip(ShipBlow::Throw);
            }
        }
        return;
    }
    update();
    // A ship still in the air is not thrown again.
    if (!ship.isAirborne() && laneReached && x + fistLeft < (shipX + hullLeft) + hullLength &&
        shipX + hullLeft < x + fistRight) {
        host.strikeShip(ShipBlow::Throw);
    }
}

void PoseidonsPunchingHand::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    plain::draw(drawer, picture::PoseidonHand, TwoFloats(x - cameraX - leftEdgeOffset, y));
}
