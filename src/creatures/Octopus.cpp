#include "creatures/Octopus.h"

#include "common/Random.h"
#include "creatures/CreatureCommon.h"

#include <cmath>

namespace {
const float headWidth = 320.0f;
// The arm picture's width; a mirrored arm is drawn this much further right so that it
// covers the same place.
const float armWidth = 220.0f;
const float lashDistance = 256.0f;
const float twoPi = 2.0f * 3.1415927f;
} // namespace

OctopusHead::OctopusHead(float x0) : x(x0) {}

void OctopusHead::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    if (cameraX < x + headWidth && x < cameraX + creatures::drawingAreaWidth(drawer)) {
        creatures::drawPlain(drawer, L"OctopusHead", TwoFloats(x - cameraX, y));
    }
}

OctopusArm::OctopusArm(const TwoFloats& position_, float facing_)
    : position(position_), facing(facing_), swayPhase(randomUnit()),
      swingTween(&position, position_, position_, 1.0f, 0.066f, 0.0f), home(position_) {}

void OctopusArm::update() {
    if (!swingTween.isFinished()) {
        swingTween.update(1.0f);
        // Out at full stretch: swing back the way it came.
        if (swingTween.isFinished() && !creatures::sameSpot(position, home)) {
            swingTween.restart(home);
        }
    } else {
        swayPhase += 0.005f;
        // Back to exactly 0 rather than the excess, like the waves.
        if (swayPhase > 1.0f) {
            swayPhase = 0.0f;
        }
    }
}

void OctopusArm::hit() {
    if (facing > 0.0f && swingTween.isFinished()) {
        swingTween.restart(TwoFloats(position.x - lashDistance, position.y));
    }
}

void OctopusArm::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    if (cameraX < position.x + armWidth && position.x < cameraX + creatures::drawingAreaWidth(drawer)) {
        const float px =
            position.x - cameraX + (facing < 0.0f ? armWidth : 0.0f) + std::sin(twoPi * swayPhase) * 16.0f;
        const float py = position.y + std::cos(twoPi * swayPhase) * 8.0f;
        creatures::drawPlain(drawer, L"OctopusArm", TwoFloats(px, py), TwoFloats(facing, scaleY));
    }
}
