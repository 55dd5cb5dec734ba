#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"

// The sea god's fist: once the ship comes near it rises out of the sea and then punches up
// and drops back for the rest of the voyage.
class PoseidonsPunchingHand : public LayerEntity {
  public:
    explicit PoseidonsPunchingHand(float x0);
    // The tweener points at this object's own member.
    PoseidonsPunchingHand(const PoseidonsPunchingHand&) = delete;
    PoseidonsPunchingHand& operator=(const PoseidonsPunchingHand&) = delete;
    PoseidonsPunchingHand(PoseidonsPunchingHand&&) = delete;
    PoseidonsPunchingHand& operator=(PoseidonsPunchingHand&&) = delete;

    // Starts the first rise.
    void activate();
    // One step; nothing moves before activate().
    void update();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"PoseidonsPunchingHand"; }

    bool isActive() const { return active; }
    float getY() const { return y; }

  private:
    float x;
    float y;
    ExpTweener<float> punchTween;
    bool active = false;
};
