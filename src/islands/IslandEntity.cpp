/*
 * Draws the island picture at a fixed world position, moved left by the camera's x.
 */
#include "islands/IslandEntity.h"

#include "drawing/Drawer.h"

namespace {
const float pictureWidth = 1024.0f;
} // namespace

IslandEntity::IslandEntity(const TwoFloats& position) : x(position.x), y(position.y) {}

void IslandEntity::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float screenX = x - cameraX;
    // At screenX -1024 the picture's right edge is at 0, so nothing of it shows.
    if (screenX > -pictureWidth && screenX < drawer->getDrawingAreaSize().x) {
        drawer->drawImage(L"Island", TwoFloats(screenX, y), TwoFloats(1.0f, 1.0f),
                          ThreeFloats(1.0f, 1.0f, 1.0f), 1.0f);
    }
}
