#include "creatures/CreatureCommon.h"

#include "drawing/Drawer.h"

namespace creatures {

namespace {
const ThreeFloats white(1.0f, 1.0f, 1.0f);
} // namespace

float drawingAreaWidth(std::shared_ptr<Drawer>& drawer) {
    return drawer->getDrawingAreaSize().x;
}

void drawPlain(std::shared_ptr<Drawer>& drawer, const std::wstring& image, const TwoFloats& screenPos,
               const TwoFloats& scale) {
    drawer->drawImage(image, screenPos, scale, white, 1.0f);
}

} // namespace creatures
