#include "ship/PlayerShip.h"

#include "drawing/Drawer.h"
#include "ship/Lanes.h"
#include "ship/Player.h"
#include "pictures/PictureNames.h"

#include <algorithm>

namespace {
const TwoFloats startPosition(640.0f, 402.25f);
const float maxSpeed = 1.5f;
const float steerAcceleration = 0.01f;
// Coasting loses speed twice as fast as steering gains it.
const float coastDeceleration = 0.02f;
const float rightLimit = 14080.0f;
const float sinkDepth = 600.0f;
const float sinkSpeed = 1.5f;
// Under the surface the wreck goes down just faster than the view sinks (one pixel a
// step), so it reaches the sand a little before the view stops and is seen settling.
const float wreckSinkSpeed = 1.05f;
// The keel is this far down the picture; the wreck settles with it this deep in the sand.
const float keelY = 184.0f;
const float keelInSand = 40.0f;
const float sailOffSpeed = 1.5f;
const float throwDistance = 384.0f;
const float knockDistance = 256.0f;

// The ship carries the traveller 48 to the left of its own x, standing 8 higher.
const float travellerOffsetX = -48.0f;
const float travellerOffsetY = -8.0f;
// Seated in a sunk ship he is raised this much, so his crossed legs are behind the hull and
// he sits at the gunwale.
const float sunkSeatRaise = 71.0f;

bool isNone(const TwoFloats& point) {
    return point.x == 0.0f && point.y == 0.0f;
}
} // namespace

PlayerShip::PlayerShip()
    : position(startPosition),
      // The throw waits 1 / 0.065 steps (15) before the ship leaves the water.
      throwTween(&position, startPosition, startPosition, 1.0f, 0.065f, 1.0f),
      landTween(&position, startPosition, startPosition, 1.0f, 0.01f, 0.0f),
      knockTween(&position, startPosition, startPosition, 1.0f, 0.065f, 0.0f) {}

void PlayerShip::update() {
    if (sailingOff) {
        position.x += sailOffSpeed;
        return;
    }
    if (sinking) {
        if (position.y < sinkDepth) {
            position.y += sinkSpeed;
        } else if (position.y < seaBed) {
            position.y = std::min(seaBed, position.y + wreckSinkSpeed);
        }
        return;
    }
    steer();

    if (!throwTween.isFinished()) {
        throwTween.update(1.0f);
        if (throwTween.isFinished()) {
            startLanding();
        }
    } else if (!isNone(landingPoint)) {
        startLanding();
    }
    if (!landTween.isFinished()) {
        landTween.update(1.0f);
    }
    if (!knockTween.isFinished()) {
        knockTween.update(1.0f);
    }
}

void PlayerShip::steer() {
    if (direction < 0) {
        if (position.x <= 0.0f) {
            position.x = 0.0f;
            velocity = 0.0f;
            return;
        }
        velocity -= steerAcceleration;
        if (velocity < -maxSpeed) {
            velocity = -maxSpeed;
        }
    } else if (direction > 0) {
        if (position.x >= rightLimit) {
            position.x = rightLimit;
            velocity = 0.0f;
            return;
        }
        velocity += steerAcceleration;
        if (velocity > maxSpeed) {
            velocity = maxSpeed;
        }
    } else if (velocity > 0.0f) {
        velocity = velocity > coastDeceleration ? velocity - coastDeceleration : 0.0f;
    } else if (velocity < 0.0f) {
        velocity = velocity < -coastDeceleration ? velocity + coastDeceleration : 0.0f;
    }
    position.x += velocity;
}

void PlayerShip::startLanding() {
    landTween.restart(landingPoint);
    landingPoint = TwoFloats();
}

void PlayerShip::setDirection(int newDirection) {
    direction = newDirection;
}

void PlayerShip::setX(float newX) {
    position.x = newX;
}

void PlayerShip::setLane(int newLane, float screenHeight) {
    lane = newLane;
    position.y = laneY(newLane, screenHeight) - 64.0f;
}

void PlayerShip::throwUp() {
    landingPoint = TwoFloats(position.x + throwDistance, position.y);
    throwTween.restart(TwoFloats(position.x, 0.0f));
}

void PlayerShip::knockBack() {
    if (knockTween.isFinished()) {
        knockTween.restart(TwoFloats(position.x - knockDistance, position.y));
    }
}

void PlayerShip::startSailingOff() {
    sailingOff = true;
}

void PlayerShip::startSinking() {
    sinking = true;
}

void PlayerShip::restOnSand(float sandTop) {
    seaBed = sandTop + keelInSand - keelY;
}

void PlayerShip::stopAt(float shoreX) {
    position.x = shoreX;
    velocity = 0.0f;
}

bool PlayerShip::keepOffLand(float landLeft, float landRight) {
    if (!isNone(landingPoint) && landLeft < landingPoint.x && landingPoint.x < landRight)
        landingPoint.x = landLeft;
    return !knockTween.isFinished() && landLeft < knockTween.end.x && knockTween.end.x < landRight;
}

float PlayerShip::deckX() const {
    return position.x + travellerOffsetX;
}

void PlayerShip::carry(Player& traveller) const {
    // Sunk, he sits down in the boat: under the sea no waves hide his legs below the hull,
    // sitting the hull does.
    if (sinking) {
        traveller.setSeated(true);
        traveller.setPosition(TwoFloats(deckX(), position.y + travellerOffsetY - sunkSeatRaise));
    } else if (isMovedByTweener()) {
        traveller.setPosition(TwoFloats(deckX(), position.y + travellerOffsetY));
    }
    // Thrown through the air, the traveller sits down in the hull; no boots hang below it.
    traveller.setRiding(isAirborne());
}

void PlayerShip::knockIntoLane(int newLane, float screenHeight) {
    lane = newLane;
    knockTween.end.y = laneY(newLane, screenHeight) - 64.0f;
}

bool PlayerShip::isMovedByTweener() const {
    return !throwTween.isFinished() || !landTween.isFinished() || !knockTween.isFinished();
}

void PlayerShip::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawer->drawImage(picture::Ship, TwoFloats(position.x - cameraX - halfLength, position.y),
                      TwoFloats(1.0f, 1.0f), ThreeFloats(1.0f, 1.0f, 1.0f), 1.0f);
}
