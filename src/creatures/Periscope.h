#pragma once

#include "common/LayerEntity.h"
#include "creatures/Encounter.h"

// A periscope that surfaces when the ship comes near, looks back over its shoulder and
// sinks again, launching the missile once it is low enough.
class Periscope : public LayerEntity, public Encounter {
  public:
    static constexpr int layer = 3;
    // It surfaces when the ship comes this close.
    static constexpr float triggerDistance = 512.0f;

    explicit Periscope(float x0);

    void activate() { active = true; }
    // One step; nothing moves before activate().
    void update();
    void update(EncounterHost& host) override;

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"Periscope"; }

    bool isActive() const { return active; }
    bool isRising() const { return rising; }
    bool hasLaunchedMissile() const { return launchedMissile; }
    float getY() const { return y; }
    float getFacing() const { return facing; }

  private:
    float x;
    float y = 640.0f;
    // Up and looking around; false once it has turned back and starts to sink.
    bool rising = true;
    bool active = false;
    // +1 looking right, -1 looking left (drawn mirrored).
    float facing = 1.0f;
    float turnTimer = 60.0f;
    bool launchedMissile = false;
};
