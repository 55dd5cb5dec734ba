#pragma once

#include "common/LayerEntity.h"
#include "Types.h"

// One island's hill. The play state keeps its islands in their own list and lands the ship
// when it sails over one in its lane.
class IslandEntity : public LayerEntity {
  public:
    explicit IslandEntity(const TwoFloats& position);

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
