#pragma once

#include "common/LayerEntity.h"

#include <memory>
#include <vector>

class EntityLayer;

// One full-width band of the "Waves" picture that bobs up and down. Its pattern is fixed
// to the world, so it slides past as the camera moves; a stack of them makes the sea.
class Wave : public LayerEntity {
  public:
    // `shifted` moves the pattern a quarter of the picture (128 units) to the side, so
    // neighbouring bands do not line up.
    Wave(float y, bool shifted);

    // Called by the owning state once per update step.
    void update();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    // The nearest band seen from under the water, as the sunk view sees it: the band's
    // lower, foaming part is covered by its waves mirrored, hanging down into the deep.
    void drawUnderside(std::shared_ptr<Drawer>& drawer, float cameraX);
    // Just the stretch of the band from screen x left, width wide: the same water as the
    // whole band draws there, at the given opacity.
    void drawSpan(std::shared_ptr<Drawer>& drawer, float cameraX, float left, float width, float alpha);
    float getX() override { return 0.0f; }
    bool isObject() override { return false; }
    std::wstring getName() override { return L"Wave"; }

    float getBaseY() const { return baseY; }
    float getTextureShift() const { return textureShift; }
    float getPhase() const { return phase; }
    float getSpeed() const { return speed; }

  private:
    // The band's top as it bobs.
    float currentTop() const;
    void drawPiece(std::shared_ptr<Drawer>& drawer, float cameraX, float left, float width, float alpha);

    float baseY;
    float textureShift;
    // Position in the bobbing cycle, 0 to 1.
    float phase;
    // Added to phase per step: 0.002 to 0.006, one cycle every 2.8 to 8.3 seconds.
    float speed;
};

// The sea of the title screen and of the voyage: one wave in each of `count` layers, the
// first band 406 above the bottom of a drawing area this high and each next one 50.75
// lower, every other one shifted. Returns the waves in layer order, for updating.
std::vector<std::shared_ptr<Wave>> fillWithWaves(EntityLayer* layers, int count, float drawingAreaHeight);
