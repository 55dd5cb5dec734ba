#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "creatures/Encounter.h"

// The sea god's fist: once the ship comes near it rises out of the sea and then punches up
// and drops back for the rest of the voyage, throwing every ship in the lanes it reaches.
class PoseidonsPunchingHand : public LayerEntity, public Encounter {
  public:
    static constexpr int layer = 3;
    // Its picture's left edge lies this far left of its x; it rises as the ship gets there.
    static constexpr float leftEdgeOffset = 149.0f;
    static constexpr float triggerDistance = leftEdgeOffset;
    // It throws ships in lanes 0 to this one; the lanes in front of it pass below the fist.
    static constexpr int lastLaneReached = 3;
    // The fist spans these offsets from its x; the ship's hull starts hullLeft from the
    // ship's x and is hullLength long.
    static constexpr float fistLeft = 32.0f;
    static constexpr float fistRight = 234.0f;
    static constexpr float hullLeft = 32.0f;
    static constexpr float hullLength = 192.0f;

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
    // The start test (the first rise already throws a ship in reach), then one step and
    // the hit test of the punch.
    void update(EncounterHost& host) override;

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
