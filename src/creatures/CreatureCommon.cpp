/*
 * Gives creatures the view's width, for their right-edge visibility test.
 */
#include "creatures/CreatureCommon.h"

#include "drawing/Drawer.h"

namespace creatures {

float drawingAreaWidth(std::shared_ptr<Drawer>& drawer) {
    return drawer->getDrawingAreaSize().x;
}

} // namespace creatures
