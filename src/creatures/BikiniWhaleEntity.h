#pragma once

#include "common/Tweener.h"
#include "creatures/TiltingCreature.h"

// The whale that leaps out of the sea, up and to the left over the lanes, dives back in
// and swims off to the left, tilting as it goes. Started once by the ship's approach.
class BikiniWhaleEntity : public TiltingCreature {
  public:
    explicit BikiniWhaleEntity(float x0);

    void activate() { active = true; }
    // One step; nothing moves before activate().
    void update();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"BikiniWhaleEntity"; }

    bool isActive() const { return active; }

  private:
    LogTweener<TwoFloats> leapTween;
    ExpTweener<TwoFloats> diveTween;
    LogTweener<TwoFloats> swimTween;
    TwoFloats diveTarget;
    STweener<float> tiltTween;
    bool active = false;
};
