#pragma once

#include "common/Tweener.h"
#include "creatures/Encounter.h"
#include "creatures/TiltingCreature.h"

#include <memory>

class Periscope;

// The missile the periscope sends off: it climbs slowly, then ever faster, up and to the left
// out of the top of the screen, then drops back into the sea further left. It never hurts the
// ship.
class ClotheslineMissile : public TiltingCreature, public Encounter {
  public:
    static constexpr int layer = 3;

    // The missile flies once its launcher has sent it off; one without a launcher waits for
    // activate().
    explicit ClotheslineMissile(float x0, std::shared_ptr<const Periscope> launcher = nullptr);

    void activate() { active = true; }
    // One step; nothing moves before activate().
    void update();
    void update(EncounterHost& host) override;

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"ClotheslineMissile"; }

    bool isActive() const { return active; }

  private:
    std::shared_ptr<const Periscope> launcher;
    ExpTweener<TwoFloats> flightTween;
    ExpTweener<TwoFloats> returnTween;
    TwoFloats returnTarget;
    ExpTweener<float> tiltTween;
    bool active = false;
};
