#pragma once

#include "common/Tweener.h"
#include "creatures/Encounter.h"
#include "creatures/TiltingCreature.h"

// The whale that leaps out of the sea, up and to the left over the lanes, dives back in
// and swims off to the left, tilting as it goes. Started once by the ship's approach; on
// its way in it comes down on a ship in its lane and sinks it.
class BikiniWhale : public TiltingCreature, public Encounter {
  public:
    // The layer it swims in, and the only lane whose ship it can land on.
    static constexpr int lane = 2;
    static constexpr int layer = lane;
    // It leaps when the ship comes this close.
    static constexpr float triggerDistance = 768.0f;
    // It lands on a traveller less than this far from its x...
    static constexpr float reach = 32.0f;
    // ...but only on its way in, before it has swum past this x.
    static constexpr float reachEnd = 2661.0f;

    explicit BikiniWhale(float x0);

    void activate() { active = true; }
    // One step; nothing moves before activate().
    void update();

    void meetShip(EncounterHost& host) override;
    void update(EncounterHost& host) override;

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"BikiniWhale"; }

    bool isActive() const { return active; }

  private:
    LogTweener<TwoFloats> leapTween;
    ExpTweener<TwoFloats> diveTween;
    LogTweener<TwoFloats> swimTween;
    TwoFloats diveTarget;
    STweener<float> tiltTween;
    bool active = false;
};
