#pragma once

#include <memory>
#include <string>

class Drawer;

// Anything that stands in one of the depth layers and scrolls with the voyage.
class LayerEntity {
  public:
    virtual ~LayerEntity() = default;
    // `cameraX` is the world x shown at the left edge of the screen; entities subtract it
    // from their own x and use their y unchanged.
    virtual void draw(std::shared_ptr<Drawer>& drawer, float cameraX) = 0;
    // World x, used for every proximity test of the play state.
    virtual float getX() = 0;
    // False only for the waves.
    virtual bool isObject() = 0;
    // Type name, for logs, tests and tools; the game's rules know their entities by type.
    virtual std::wstring getName() = 0;
};
