#include "ship/Player.h"

#include "common/Hop.h"
#include "drawing/Drawer.h"
#include "islands/Island.h"
#include "ship/Lanes.h"
#include "pictures/PictureNames.h"

namespace {
const float walkSpeed = 2.0f;
// The standing sprite is 82 wide; x is its middle.
const float halfWidth = 41.0f;
const TwoFloats pivot(40.5f, 96.0f);
// Sitting down: the cross-legged sprite sits lower and a little further left.
const float seatedShiftX = -10.0f;
const float seatedDrop = 64.0f;
// Where the boots come in each picture (the row below the lowest drawn one).
const float standingFeetRow = 223.0f;
const float seatedFeetRow = 157.0f;
// An island's picture stands 8 lower than the traveller's y in its lane.
const float islandTopBelowY = 8.0f;
// Riding a ship the sea has thrown, the traveller sits this much higher than seated on
// deck, down in the hull with the crossed legs behind it (as in a sunk ship).
const float ridingRaise = 71.0f;
} // namespace

Player::Player() = default;

void Player::update() {
    if (walkDirection < 0) {
        x -= walkSpeed;
    } else if (walkDirection > 0 && x < walkOrigin + hop::walkLength) {
        x += walkSpeed;
    }
    // Blocked at the far end the traveller still hops on the spot.
    if (walkDirection != 0) {
        hop::start(walkPhase);
    }
    hop::advance(walkPhase);
}

void Player::placeAt(float newX) {
    walkDirection = 0;
    x = newX;
    walkOrigin = newX;
    walkPhase = 0.0f;
    facing = 1.0f;
}

void Player::setPosition(const TwoFloats& position) {
    x = position.x;
    y = position.y;
}

void Player::setLane(int newLane, float screenHeight) {
    lane = newLane;
    y = laneY(newLane, screenHeight) - 72.0f;
}

void Player::setWalkDirection(int direction) {
    walkDirection = direction;
    if (direction < 0) {
        facing = -1.0f;
    } else if (direction > 0) {
        facing = 1.0f;
    }
}

void Player::setWalkOrigin(float origin) {
    walkOrigin = origin;
}

void Player::setOnLand(bool newOnLand) {
    onLand = newOnLand;
}

void Player::setSeated(bool newSeated) {
    seated = newSeated;
}

void Player::setRiding(bool newRiding) {
    riding = newRiding;
}

void Player::loseHeart() {
    if (hearts > 0) {
        --hearts;
    }
}

void Player::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float alpha = hearts < 1 ? 0.5f : 1.0f;
    float px = x - cameraX - halfWidth;
    if (facing < 0.0f) {
        // Mirrored about the sprite's left edge, so shift it back under the traveller.
        px += 2.0f * halfWidth;
    }
    const bool sitting = seated || riding;
    float py = y;
    if (onLand) {
        // Ashore the feet follow the island's own ground, standing or sitting.
        py = islandGround::feetY(y + islandTopBelowY, walkOrigin, x) -
             (sitting ? seatedFeetRow : standingFeetRow);
    } else if (sitting) {
        py += seatedDrop - (riding ? ridingRaise : 0.0f);
    }
    py -= hop::lift(walkPhase);
    PictureName image = picture::IlvaneStanding;
    if (sitting) {
        px += seatedShiftX;
        image = picture::IlvaneCrosslegged;
    }
    drawer->drawRotatedImage(image, TwoFloats(px, py), hop::tilt(walkPhase), pivot, TwoFloats(facing, 1.0f),
                             ThreeFloats(1.0f, 1.0f, 1.0f), alpha);
}
