#include "creatures/Octopus.h"

#include "common/EntityLayer.h"
#include "common/Random.h"
#include "common/Plain.h"
#include "creatures/CreatureCommon.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <cmath>

namespace {
const float headWidth = 320.0f;
// The arm picture's width; a mirrored arm is drawn this much further right so that it
// covers the same place.
const float armWidth = 220.0f;
const float lashDistance = 256.0f;
const float twoPi = 2.0f * 3.1415927f;

// Where each arm stands from the head's x, in which layer, and which way it reaches. The
// two in front reach right, from the left of the head; the two behind face the other way.
struct ArmPlace {
    float dx;
    float y;
    float facing;
    int layer;
};
const ArmPlace armPlaces[Octopus::armCount] = {
    {-192.0f, 192.0f, 1.0f, 2},
    {-256.0f, 272.0f, 1.0f, 4},
    {192.0f + 96.0f, 208.0f, -1.0f, 2},
    {256.0f + 96.0f, 280.0f, -1.0f, 4},
};
} // namespace

OctopusHead::OctopusHead(float x0) : x(x0) {}

void OctopusHead::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    if (cameraX < x + headWidth && x < cameraX + creatures::drawingAreaWidth(drawer)) {
        plain::draw(drawer, picture::OctopusHead, TwoFloats(x - cameraX, y));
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
        plain::draw(drawer, picture::OctopusArm, TwoFloats(px, py), TwoFloats(facing, scaleY));
    }
}

Octopus::Octopus(float headX) : head(std::make_shared<OctopusHead>(headX)) {
    for (size_t i = 0; i < arms.size(); ++i) {
        const ArmPlace& place = armPlaces[i];
        arms[i] = std::make_shared<OctopusArm>(TwoFloats(headX + place.dx, place.y), place.facing);
    }
}

void Octopus::enterLayers(EntityLayer* layers) const {
    layers[headLayer].add(head);
    for (size_t i = 0; i < arms.size(); ++i) {
        layers[armPlaces[i].layer].add(arms[i]);
    }
}

void Octopus::meetShip(EncounterHost& host) {
    // Only the arms reaching right, in front of the head, can touch the ship: the one in
    // the traveller's lane, if any.
    const Player& traveller = host.theTraveller();
    OctopusArm* arm = nullptr;
    for (size_t i = 0; i < arms.size() && arm == nullptr; ++i) {
        if (armPlaces[i].facing > 0.0f && armPlaces[i].layer == traveller.getLane()) {
            arm = arms[i].get();
        }
    }
    if (arm == nullptr) {
        return;
    }
    const float travellerX = traveller.getX();
    if (!(arm->getX() - reachLeft < travellerX && travellerX < arm->getX() + reachRight)) {
        return;
    }
    arm->hit();
    if (host.theShip().isKnockFinished() && arm->isSwinging()) {
        host.strikeShip(ShipBlow::Knock);
    }
}

void Octopus::update(EncounterHost& /*host*/) {
    for (auto& arm : arms) {
        arm->update();
    }
}
