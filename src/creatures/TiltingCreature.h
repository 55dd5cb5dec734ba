#pragma once

#include "common/LayerEntity.h"
#include "Types.h"
#include "pictures/PictureName.h"

// What the whale and the missile have in common: a body that tweeners carry through the
// air along (x, y) while another one tilts it. The tweeners live in the derived classes and
// point at these members, so no such creature may be copied or moved.
class TiltingCreature : public LayerEntity {
  public:
    TiltingCreature(const TiltingCreature&) = delete;
    TiltingCreature& operator=(const TiltingCreature&) = delete;
    TiltingCreature(TiltingCreature&&) = delete;
    TiltingCreature& operator=(TiltingCreature&&) = delete;

    float getX() override { return position.x; }
    bool isObject() override { return true; }

    float getY() const { return position.y; }
    // Radians; positive tilts the nose up.
    float getAngle() const { return angle; }

  protected:
    TiltingCreature(const TwoFloats& start, float startAngle) : position(start), angle(startAngle) {}

    // Both pictures are laid out alike: x lies 149 to the right of the picture's left edge and
    // the body turns about the point (512, 150) of the picture. `lift` draws it that much
    // higher than its y.
    void drawTilted(std::shared_ptr<Drawer>& drawer, PictureName picture, float cameraX,
                    float lift = 0.0f) const;

    // x, y: world x and screen y; moved together by the tweeners.
    TwoFloats position;
    float angle;
};
