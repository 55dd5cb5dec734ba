#pragma once

#include "common/LayerEntity.h"
#include "Types.h"

// One island's hill. The play state keeps its islands in their own list and lands the ship
// when it sails over one in its lane.
class Island : public LayerEntity {
  public:
    explicit Island(const TwoFloats& position);

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"Island"; }

    float getY() const { return y; }

  private:
    // Top-left corner of the "Island" picture.
    float x;
    float y;
};

// Where feet stand on an island: everyone who walks over the hill (the traveller and the
// animals) follows the land's own outline, so nobody floats over the sea behind it or
// stands in the wave in front of it.
namespace islandGround {

// The walk over an island starts this far into its picture (the traveller steps ashore here,
// the animals wander from here) and runs hop::walkLength further.
const float walkStart = 128.0f;

// Feet stand this far below the outline's line, among the grass.
const float footSink = 6.0f;

// The y of the land's outline (the dark line along the top of the grass) in the "Island"
// picture at x in it; below its ends the picture's bottom.
float outlineY(float xInPicture);

// The y in the drawing area where feet stand at x on the island whose picture's top is top,
// for a walker whose walk started at walkOrigin (world x of the picture's walkStart).
float feetY(float top, float walkOrigin, float x);

} // namespace islandGround
