#include "creatures/BikiniWhaleEntity.h"

#include "creatures/CreatureCommon.h"

using creatures::eighthPi;

namespace {
const float seaY = 610.0f;
} // namespace

BikiniWhaleEntity::BikiniWhaleEntity(float x0)
    : TiltingCreature(TwoFloats(x0, seaY), eighthPi),
      leapTween(&position, position, TwoFloats(x0 - 512.0f, 98.0f), 0.0f, 0.01f, 0.0f),
      diveTween(&position, position, position, 1.0f, 0.01f, 0.0f),
      swimTween(&position, position, position, 1.0f, 0.1f, 0.0f), diveTarget(x0 - 1024.0f, seaY),
      tiltTween(&angle, eighthPi, 0.0f, 0.0f, 0.01f, 0.0f) {}

void BikiniWhaleEntity::update() {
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

void BikiniWhaleEntity::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawTilted(drawer, L"BikiniWhale", cameraX);
}
