#pragma once

#include "common/LayerEntity.h"
#include "Types.h"

// The traveller. Rides aboard the ship (the play state puts it there every step) or walks
// over an island's hill, hopping as it goes, and sits down cross-legged to write.
class Player : public LayerEntity {
  public:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    Player(Player&&) = delete;
    Player& operator=(Player&&) = delete;

    // One step of walking.
    void update();
    // Stands still at x, facing right, as at the start of a walk.
    void placeAt(float newX);
    void setPosition(const TwoFloats& position);
    void setLane(int newLane, float screenHeight);
    // -1 left, 0 stop, +1 right; stopping keeps the way the traveller faces.
    void setWalkDirection(int direction);
    void setWalkOrigin(float origin);
    void setOnLand(bool newOnLand);
    void setSeated(bool newSeated);
    // Carried through the air by a thrown ship: drawn sitting down in the hull, never with
    // legs hanging below it. Only the picture changes.
    void setRiding(bool newRiding);
    // Hearts never go below 0; at 0 the traveller fades but carries on.
    void loseHeart();

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    float getX() const { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"Player"; }

    int getLane() const { return lane; }
    int getHearts() const { return hearts; }
    float getY() const { return y; }
    float getFacing() const { return facing; }
    float getWalkPhase() const { return walkPhase; }
    int getWalkDirection() const { return walkDirection; }
    float getWalkOrigin() const { return walkOrigin; }
    bool isOnLand() const { return onLand; }
    bool isSeated() const { return seated; }
    bool isRiding() const { return riding; }

  private:
    // The sprite is drawn centred 41 to the left of x.
    float x = 592.0f;
    float y = 394.25f;
    int lane = 3;
    // 0 standing, otherwise 0.1 to 1 through one hop.
    float walkPhase = 0.0f;
    int walkDirection = 0;
    float facing = 1.0f;
    // Where the traveller stepped ashore; the hill and the walk are measured from here.
    float walkOrigin = 0.0f;
    bool onLand = false;
    bool seated = false;
    bool riding = false;
    int hearts = 3;
};
