/*
 * Passes pictures on to the drawer with the tint fixed at white and opacity at full.
 */
#include "common/Plain.h"

#include "drawing/Drawer.h"

namespace plain {

void draw(std::shared_ptr<Drawer>& drawer, PictureName picture, const TwoFloats& position,
          const TwoFloats& scale) {
    drawer->drawImage(picture, position, scale, white, 1.0f);
}

} // namespace plain
