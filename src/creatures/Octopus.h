#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "creatures/Encounter.h"
#include "Types.h"

#include <array>
#include <memory>

class EntityLayer;

// The octopus's head, peering up out of the water between its arms.
class OctopusHead : public LayerEntity {
  public:
    explicit OctopusHead(float x0);

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"OctopusHead"; }

    float getY() const { return y; }

  private:
    float x;
    float y = 256.0f;
};

// One of the octopus's arms. It sways gently on its own; an arm that reaches to the right
// lashes out to the left when the ship touches it, then swings back home.
class OctopusArm : public LayerEntity {
  public:
    // Draws the sway's starting point from the shared generator.
    OctopusArm(const TwoFloats& position, float facing);
    // The tweener points at this object's own member.
    OctopusArm(const OctopusArm&) = delete;
    OctopusArm& operator=(const OctopusArm&) = delete;
    OctopusArm(OctopusArm&&) = delete;
    OctopusArm& operator=(OctopusArm&&) = delete;

    void update();
    // The ship is within reach: start a lash, unless one is under way or the arm faces left.
    void hit();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return position.x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"OctopusArm"; }

    // Lashing out or swinging back.
    bool isSwinging() const { return !swingTween.isFinished(); }
    float getY() const { return position.y; }
    float getFacing() const { return facing; }
    float getSwayPhase() const { return swayPhase; }
    TwoFloats getHome() const { return home; }

  private:
    // x, y: world x and screen y; the swing moves both together.
    TwoFloats position;
    // +1 reaching right, -1 reaching left (drawn mirrored).
    float facing;
    float scaleY = 1.0f;
    // Position in the sway cycle, 0 to 1; stands still while the arm swings.
    float swayPhase;
    ExpTweener<TwoFloats> swingTween;
    TwoFloats home;
};

// The octopus as the voyage meets it: the head between four arms. The two arms in front of
// the head reach right into the lanes the ship may sail, and lash at a ship that comes
// within their reach; the two behind it only sway.
class Octopus : public Encounter {
  public:
    static constexpr int headLayer = 3;
    static constexpr int armCount = 4;
    // A lashing arm catches a traveller between this far left of its x and this far right.
    static constexpr float reachLeft = 192.0f;
    static constexpr float reachRight = 256.0f;

    // Arms around the head, which stands at headX. The arms draw their sway's starting
    // points from the shared generator, in arm order.
    explicit Octopus(float headX);

    // Head, then arms 0 to 3, each into its own layer.
    void enterLayers(EntityLayer* layers) const override;

    void meetShip(EncounterHost& host) override;
    void update(EncounterHost& host) override;

    const std::shared_ptr<OctopusHead>& getHead() const { return head; }
    const std::shared_ptr<OctopusArm>& getArm(int i) const { return arms[static_cast<size_t>(i)]; }

  private:
    std::shared_ptr<OctopusHead> head;
    std::array<std::shared_ptr<OctopusArm>, armCount> arms;
};
