#pragma once

#include "common/LayerEntity.h"
#include "pictures/PictureName.h"

#include <string>

// One of an island's four animals. It wanders back and forth over the hill, hopping as
// it goes, and changes its mind about where to go every half second to two and a half.
class Animal : public LayerEntity {
  public:
    // Starts somewhere on the 768-wide walk from leftBound, standing on the island whose
    // top is at groundY. Draws three numbers from the shared generator: its direction,
    // its first timer and its place, in that order.
    Animal(PictureName imageName, float leftBound, float groundY);

    void update();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return imageName; }

    // The top of the picture as it stands (not hopping) where it is: its feet on the island's
    // ground.
    float getY() const;
    int getWalkDirection() const { return walkDirection; }
    float getFacing() const { return facing; }
    float getTimer() const { return timer; }
    float getLeftBound() const { return leftBound; }
    float getWalkPhase() const { return walkPhase; }

  private:
    void changeMind();

    PictureName imageName;
    // Middle of the animal.
    float x = 0.0f;
    // Top of the island's picture.
    float top;
    float walkPhase = 0.0f;
    int walkDirection = 0;
    // Steps until the next change of mind.
    float timer = 0.0f;
    // The pictures look left; -1 mirrors them, so the animal looks right, the way it walks.
    float facing = -1.0f;
    float leftBound;
};
