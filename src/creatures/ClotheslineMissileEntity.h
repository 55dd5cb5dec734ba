#pragma once

#include "common/Tweener.h"
#include "creatures/TiltingCreature.h"

// The missile the periscope sends off: it climbs slowly, then ever faster, up and to the left
// out of the top of the screen, then drops back into the sea further left. It never hurts the
// ship.
class ClotheslineMissileEntity : public TiltingCreature {
  public:
    explicit ClotheslineMissileEntity(float x0);

    void activate() { active = true; }
    // One step; nothing moves before activate().
    void update();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"ClotheslineMissileEntity"; }

    bool isActive() const { return active; }

  private:
    ExpTweener<TwoFloats> flightTween;
    ExpTweener<TwoFloats> returnTween;
    TwoFloats returnTarget;
    ExpTweener<float> tiltTween;
    bool active = false;
};
