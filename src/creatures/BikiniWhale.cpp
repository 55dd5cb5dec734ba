#include "creatures/BikiniWhale.h"

#include "creatures/CreatureCommon.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <algorithm>
#include <cmath>

using creatures::eighthPi;

namespace {
const float seaY = 610.0f;
// Coming down, the whale is drawn this much above its path at the middle of its dive, so
// it arches over the lane and comes down on whatever sails there rather than sliding past
// it under the waves. Only the picture moves; the blow is where the path says.
const float diveArch = 170.0f;
const float pi = 3.1415927f;
} // namespace

BikiniWhale::BikiniWhale(float x0)
    : TiltingCreature(TwoFloats(x0, seaY), eighthPi),
      leapTween(&position, position, TwoFloats(x0 - 512.0f, 98.0f), 0.0f, 0.01f, 0.0f),
      diveTween(&position, position, position, 1.0f, 0.01f, 0.0f),
      swimTween(&position, position, position, 1.0f, 0.1f, 0.0f), diveTarget(x0 - 1024.0f, seaY),
      tiltTween(&angle, eighthPi, 0.0f, 0.0f, 0.01f, 0.0f) {}

void BikiniWhale::update() {
    if (!active) {
        return;
    }
    // Each move hands over to the next in the step it ends, so the whale never pauses.
    if (!leapTween.isFinished()) {
        leapTween.update(1.0f);
        if (leapTween.isFinished()) {
            diveTween.restart(diveTarget);
        }
    }
    if (!diveTween.isFinished()) {
        diveTween.update(1.0f);
        if (diveTween.isFinished()) {
            swimTween.restart(TwoFloats(diveTarget.x - 2048.0f, diveTarget.y));
        }
    }
    if (!swimTween.isFinished()) {
        swimTween.update(1.0f);
    }
    // Nose up while leaving the water, level at the top, nose down into the dive.
    if (!tiltTween.isFinished()) {
        tiltTween.update(1.0f);
        if (tiltTween.isFinished() && angle > -eighthPi) {
            tiltTween.restart(-eighthPi);
        }
    }
}

void BikiniWhale::meetShip(EncounterHost& host) {
    const Player& traveller = host.theTraveller();
    if (host.theShip().isSinking() || traveller.getLane() != lane || getX() >= reachEnd ||
        std::fabs(getX() - traveller.getX()) >= reach) {
        return;
    }
    host.endVoyage(VoyageEnding::Sunk);
    // No heart to lose, but the player hears the blow and the ship filling with water.
    host.playSound(L"SFXPunch");
    host.playSound(L"SFXDrink");
}

void BikiniWhale::update(EncounterHost& host) {
    if (!active && getX() - triggerDistance < host.theShip().getX()) {
        activate();
    }
    update();
}

void BikiniWhale::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    float arch = 0.0f;
    if (!diveTween.isFinished() && diveTween.start.x != diveTween.end.x) {
        const float along = (diveTween.start.x - position.x) / (diveTween.start.x - diveTween.end.x);
        arch = diveArch * std::sin(pi * std::clamp(along, 0.0f, 1.0f));
    }
    drawTilted(drawer, picture::BikiniWhale, cameraX, arch);
}
