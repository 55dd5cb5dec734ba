#include "scenery/Scenery.h"

#include "drawing/Drawer.h"

Scenery::Scenery(const TwoFloats& position_, PictureName imageName_)
    : position(position_), imageName(imageName_) {}

void Scenery::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float screenX = position.x - cameraX;
    // The widest prop (a tree) is 246 wide; the left bound is fixed at that.
    if (screenX > -246.0f && screenX < drawer->getDrawingAreaSize().x) {
        drawer->drawImage(imageName, TwoFloats(screenX, position.y), TwoFloats(1.0f, 1.0f),
                          ThreeFloats(1.0f, 1.0f, 1.0f), 1.0f);
    }
}
