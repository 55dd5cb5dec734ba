#include "ship/Player.h"

#include "common/Hop.h"
#include "drawing/Drawer.h"
#include "ship/Lanes.h"

namespace {
const float walkSpeed = 2.0f;
// The standing sprite is 82 wide; x is its middle.
const float halfWidth = 41.0f;
const float landLift = 44.0f;
const TwoFloats pivot(40.5f, 96.0f);
// Sitting down: the cross-legged sprite sits lower and a little further left.
const float seatedShiftX = -10.0f;
const float seatedDrop = 64.0f;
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

void Player::loseHeart() {
    if (hearts > 0) {
        --hearts;
    }
}

void Player::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float alpha = hearts < 1 ? 0.5f : 1.0f;
    const float along = (x - walkOrigin) / hop::walkLength;
    float px = x - cameraX - halfWidth;
    if (facing < 0.0f) {
        // Mirrored about the sprite's left edge, so shift it back under the traveller.
        px += 2.0f * halfWidth;
    }
    float py = y - hop::lift(walkPhase) - hop::hillHeight(along);
    if (onLand) {
        py -= landLift;
    }
    const wchar_t* image = L"IlvaneStanding";
    if (seated) {
        px += seatedShiftX;
        py += seatedDrop;
        image = L"IlvaneCrosslegged";
    }
    drawer->drawRotatedImage(image, TwoFloats(px, py), hop::tilt(walkPhase), pivot, TwoFloats(facing, 1.0f),
                             ThreeFloats(1.0f, 1.0f, 1.0f), alpha);
}
