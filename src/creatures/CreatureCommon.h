#pragma once

#include "Types.h"

#include <memory>
#include <string>

class Drawer;

// Small pieces shared by the creatures.
namespace creatures {

// One eighth of a half turn: the tilt of a creature leaving or entering the water.
const float eighthPi = 3.1415927f / 8.0f;

// Exact comparison on purpose: a tweener's last step writes its end value exactly.
inline bool sameSpot(const TwoFloats& a, const TwoFloats& b) {
    return a.x == b.x && a.y == b.y;
}

float drawingAreaWidth(std::shared_ptr<Drawer>& drawer);

} // namespace creatures
