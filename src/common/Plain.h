#pragma once

#include "Types.h"
#include "pictures/PictureName.h"

#include <memory>
#include <string>

class Drawer;

// Most pictures of the game are drawn as they are: untinted, unscaled and fully opaque.
namespace plain {

inline const ThreeFloats white(1.0f, 1.0f, 1.0f);
inline const TwoFloats unscaled(1.0f, 1.0f);

// The picture with its top-left corner at `position`; a negative scale mirrors it.
void draw(std::shared_ptr<Drawer>& drawer, PictureName picture, const TwoFloats& position,
          const TwoFloats& scale = unscaled);

} // namespace plain
