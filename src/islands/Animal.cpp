#include "islands/Animal.h"

#include "common/Hop.h"
#include "common/Random.h"
#include "drawing/Drawer.h"
#include "islands/Island.h"
#include "pictures/PictureNames.h"

namespace {
const float walkSpeed = 2.0f;

// How far down each kind's picture its feet come (the row below its lowest drawn one): the
// pictures have different amounts of empty space below the feet.
float feetRow(PictureName imageName) {
    static const struct {
        PictureName name;
        float row;
    } rows[] = {{picture::AnimalGirager, 133.0f},     {picture::AnimalElemu, 123.0f},
                {picture::AnimalSlithersheep, 52.0f}, {picture::AnimalLioningo, 106.0f},
                {picture::AnimalWheelybox, 101.0f},   {picture::AnimalBeavuck, 44.0f}};
    for (const auto& kind : rows) {
        if (imageName == kind.name) {
            return kind.row;
        }
    }
    return 0.0f;
}

int randomDirection() {
    return randomInt(3) - 1;
}
} // namespace

Animal::Animal(PictureName imageName_, float leftBound_, float groundY)
    : imageName(imageName_), top(groundY), leftBound(leftBound_) {
    // The order of the draws is part of a seeded voyage: direction, timer, place.
    walkDirection = randomDirection();
    timer = randomUnit() * 90.0f;
    x = leftBound + randomUnit() * hop::walkLength;
}

float Animal::getY() const {
    return islandGround::feetY(top, leftBound, x) - feetRow(imageName);
}

void Animal::update() {
    if (walkDirection < 0) {
        if (leftBound < x) {
            x -= walkSpeed;
        }
    } else if (walkDirection > 0) {
        if (x < leftBound + hop::walkLength) {
            x += walkSpeed;
        }
    }
    // At either end of its range it keeps hopping on the spot.
    if (walkDirection != 0) {
        hop::start(walkPhase);
    }
    hop::advance(walkPhase);

    timer -= 1.0f;
    if (timer < 0.0f) {
        changeMind();
    }
}

void Animal::changeMind() {
    timer = randomUnit() * 90.0f + 30.0f;
    walkDirection = randomDirection();
    // Standing still keeps the way it looked last.
    if (walkDirection > 0) {
        facing = -1.0f;
    } else if (walkDirection < 0) {
        facing = 1.0f;
    }
}

void Animal::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const ImageEntry* image = drawer->getImage(imageName);
    const float width = image ? image->width : 0.0f;
    const float height = image ? image->height : 0.0f;
    const float halfWidth = width / 2.0f;
    if (!(x + halfWidth > cameraX && cameraX + drawer->getDrawingAreaSize().x > x - halfWidth)) {
        return;
    }
    float px = x - cameraX - halfWidth;
    if (facing < 0.0f) {
        px += width;
    }
    const float py = getY() - hop::lift(walkPhase);
    drawer->drawRotatedImage(imageName, TwoFloats(px, py), hop::tilt(walkPhase),
                             TwoFloats(halfWidth, height / 2.0f), TwoFloats(facing, 1.0f),
                             ThreeFloats(1.0f, 1.0f, 1.0f), 1.0f);
}
