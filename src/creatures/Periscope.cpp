#include "creatures/Periscope.h"

#include "common/Plain.h"
#include "creatures/CreatureCommon.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <algorithm>

namespace {
const float surfacedY = 440.0f;
const float sunkY = 640.0f;
// Deep enough that nobody sees the missile leave.
const float launchY = 480.0f;
const float lookSteps = 60.0f;
// The picture's width, and where a mirrored one must be drawn so it covers the same place
// with its eyepiece turned the other way.
const float pictureWidth = 151.0f;
const float mirroredOffset = 215.0f;
} // namespace

Periscope::Periscope(float x0) : x(x0) {}

void Periscope::update() {
    if (!active) {
        return;
    }
    if (rising) {
        if (y > surfacedY) {
            y = std::max(y - 1.0f, surfacedY);
        } else {
            // Up: look one way, then the other, then back again, and go down.
            turnTimer -= 1.0f;
            if (turnTimer <= 0.0f) {
                facing = -facing;
                turnTimer = lookSteps;
                if (facing > 0.0f) {
                    rising = false;
                }
            }
        }
    } else if (y < sunkY) {
        y = std::min(y + 1.0f, sunkY);
        if (y > launchY) {
            launchedMissile = true;
        }
    }
}

void Periscope::update(EncounterHost& host) {
    if (!active && x - triggerDistance < host.theShip().getX()) {
        activate();
    }
    update();
}

void Periscope::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    if (cameraX < x + pictureWidth && x < cameraX + creatures::drawingAreaWidth(drawer)) {
        const float px = x - cameraX + (facing < 0.0f ? mirroredOffset : 0.0f);
        plain::draw(drawer, picture::Periscope, TwoFloats(px, y), TwoFloats(facing, 1.0f));
    }
}
