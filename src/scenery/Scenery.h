#pragma once

#include "common/LayerEntity.h"
#include "Types.h"
#include "pictures/PictureName.h"

#include <string>

// One named picture (a tree, a rock, a bush) fixed in the world.
class Scenery : public LayerEntity {
  public:
    Scenery(const TwoFloats& position, PictureName imageName);

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return position.x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"Scenery"; }

    const TwoFloats& getPosition() const { return position; }
    PictureName getImageName() const { return imageName; }

  private:
    // World x and screen y of the picture's top-left corner.
    TwoFloats position;
    PictureName imageName;
};
