/*
 * Draws the tilted body from the position and angle that tweeners keep changing.
 */
#include "creatures/TiltingCreature.h"

#include "drawing/Drawer.h"

void TiltingCreature::drawTilted(std::shared_ptr<Drawer>& drawer, PictureName picture, float cameraX,
                                 float lift) const {
    // Lift is subtracted because a smaller screen y is higher up.
    drawer->drawRotatedImage(picture, TwoFloats(position.x - cameraX - 149.0f, position.y - lift), angle,
                             TwoFloats(512.0f, 150.0f), TwoFloats(1.0f, 1.0f), ThreeFloats(1.0f, 1.0f, 1.0f),
                             1.0f);
}
