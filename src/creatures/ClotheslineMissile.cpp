#include "creatures/ClotheslineMissile.h"

#include "creatures/CreatureCommon.h"
#include "creatures/Periscope.h"
#include "pictures/PictureNames.h"

using creatures::eighthPi;

namespace {
// Below the bottom edge of the screen: where the missile starts and where it falls back to.
const float underSeaY = 760.0f;
} // namespace

ClotheslineMissile::ClotheslineMissile(float x0, std::shared_ptr<const Periscope> launcher_)
    : TiltingCreature(TwoFloats(x0, underSeaY), eighthPi), launcher(std::move(launcher_)),
      flightTween(&position, position, TwoFloats(x0 - 1792.0f, -1280.0f), 0.0f, 0.005f, 0.0f),
      returnTween(&position, position, position, 1.0f, 0.01f, 0.0f), returnTarget(x0 - 1280.0f, underSeaY),
      tiltTween(&angle, eighthPi, -eighthPi, 0.0f, 0.005f, 0.0f) {}

void ClotheslineMissile::update() {
    if (!active) {
        return;
    }
    if (!flightTween.isFinished()) {
        flightTween.update(1.0f);
        if (flightTween.isFinished()) {
            returnTween.restart(returnTarget);
        }
    }
    // Whatever goes up comes down: left hanging at the end of its flight, the missile would
    // wait above the screen for ever.
    if (!returnTween.isFinished()) {
        returnTween.update(1.0f);
    }
    if (!tiltTween.isFinished()) {
        tiltTween.update(1.0f);
    }
}

void ClotheslineMissile::update(EncounterHost& /*host*/) {
    if (!active && launcher && launcher->hasLaunchedMissile()) {
        activate();
    }
    update();
}

void ClotheslineMissile::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawTilted(drawer, picture::ClotheslineMissile, cameraX);
}
