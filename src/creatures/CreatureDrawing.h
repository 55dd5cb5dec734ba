#pragma once

#include "Types.h"

#include <memory>
#include <string>

class Drawer;

// Drawing shared by the creatures: they are all drawn unshaded and fully opaque.
namespace creatures {

// One eighth of a half turn: the tilt of a creature leaving or entering the water.
const float eighthPi = 3.1415927f / 8.0f;

float drawingAreaWidth(std::shared_ptr<Drawer>& drawer);

// The picture with its top-left corner at `screenPos`, mirrored by a negative scale.
void drawPlain(std::shared_ptr<Drawer>& drawer, const std::wstring& image, const TwoFloats& screenPos,
               const TwoFloats& scale = TwoFloats(1.0f, 1.0f));

} // namespace creatures
