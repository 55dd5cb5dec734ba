#pragma once

#include "Types.h"
#include "common/EntityLayer.h"
#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "pictures/PictureName.h"

#include <memory>
#include <string>
#include <vector>

// The sea floor the whale's ending sinks to: sand, swaying seaweed, a walking crab, and a
// sea turtle and shark-crabs drifting by at their depths, dimmer the deeper they are.
// Everything here lives in the sunk view's coordinates: world x, and y measured from the
// top of the screen at the surface, so the surface's underside is at the drawing area's
// height and the floor's sand at the bottom of the deepest view.

namespace undersea {

// How much of the moonlight reaches depth y: full at the surface, fading to the floor.
ThreeFloats lightAt(float y);

// The colour of the open water at depth y: just under the surface as dark as the night sea
// seen from above it, and darker the deeper it goes.
ThreeFloats waterAt(float y);

} // namespace undersea

// One thing of the sea floor. A new creature derives from this, draws itself in
// draw() (tinted with undersea::lightAt for its depth) and moves in update().
class UnderseaEntity : public LayerEntity {
  public:
    virtual void update() {}
    bool isObject() override { return true; }
};

// The sand along the bottom, seamless across the whole screen.
class UnderseaSandStrip : public UnderseaEntity {
  public:
    explicit UnderseaSandStrip(float y_) : y(y_) {}
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return 0.0f; }
    std::wstring getName() override { return L"UnderseaSand"; }

  private:
    float y;
};

// A stalk rooted at (x, rootY), swaying slowly about its root.
class Seaweed : public UnderseaEntity {
  public:
    Seaweed(PictureName picture_, float x_, float rootY_, float height, float phase_);
    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    std::wstring getName() override { return picture; }

  private:
    PictureName picture;
    float x;
    float rootY;
    float scale;
    float phase;
};

// A crab walking to and fro along the sand between two bounds, its legs stepping through
// their three pictures.
class Crab : public UnderseaEntity {
  public:
    Crab(float left_, float right_, float groundY_);
    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    std::wstring getName() override { return L"Crab"; }

    int getLegFrame() const { return legFrame; }
    int getDirection() const { return direction; }

  private:
    float left;
    float right;
    float groundY;
    float x;
    int direction = 1;
    int stepTimer = 0;
    int legFrame = 0;
};

// A swimmer that drifts from one point to another over `steps` update steps and then
// starts over from the first, for as long as the sea floor is shown.
class Drifter : public UnderseaEntity {
  public:
    Drifter(const TwoFloats& from, const TwoFloats& to, float steps, float startedAt);
    // The tweener writes this object's own position: no copies, no moves.
    Drifter(const Drifter&) = delete;
    Drifter& operator=(const Drifter&) = delete;

    void update() override;
    float getX() override { return position.x; }
    const TwoFloats& getPosition() const { return position; }

  protected:
    // Swims with a slow bob of a few pixels.
    TwoFloats bobbed() const;

    TwoFloats position;
    TwoFloats from;
    Tweener<TwoFloats> drift;
    float age = 0.0f;
};

// The shark with a crab's legs, head first to the left.
class Sharkacean : public Drifter {
  public:
    using Drifter::Drifter;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"AnimalSharkacean"; }
};

// The sea turtle, its long neck reaching ahead of its shell, nodding as it swims.
class SeaTurtle : public Drifter {
  public:
    using Drifter::Drifter;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    std::wstring getName() override { return L"SeaTurtle"; }
};

// Air escaping from the wreck: bubbles that rise from it, wobbling, to the surface.
class WreckBubbles : public UnderseaEntity {
  public:
    explicit WreckBubbles(float surfaceY_) : surfaceY(surfaceY_) {}
    void update() override;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return source.x; }
    std::wstring getName() override { return L"Bubble"; }

    // Where the bubbles leave the wreck, followed as it sinks.
    void setSource(const TwoFloats& point) { source = point; }
    size_t count() const { return bubbles.size(); }

  private:
    struct Bubble {
        TwoFloats position;
        float speed;
        float size;
        float phase;
    };
    float surfaceY;
    TwoFloats source;
    std::vector<Bubble> bubbles;
    int released = 0;
    int timer = 0;
};

// The whole sea floor, laid out once below the screen the ship sank from, and the water
// above it that the view sinks through.
class UnderseaScene {
  public:
    // The lowest y the view sinks to, so the floor lies at the bottom of the last view.
    UnderseaScene(float cameraX, const TwoFloats& area, float deepest);

    void update();
    // The water behind everything: its colour deepening from the surface to the floor, the
    // moonlight falling into it in shafts, and motes drifting in it.
    void drawWater(std::shared_ptr<Drawer>& drawer, float cameraX) const;
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX);
    // The bubbles rise from this point of the sinking wreck.
    void followWreck(const TwoFloats& point) { bubbles->setSource(point); }
    const WreckBubbles& getBubbles() const { return *bubbles; }

    const std::vector<std::shared_ptr<UnderseaEntity>>& getEntities() const { return entities; }
    // The top of the sand, which a wreck comes to rest on.
    float getSandTop() const { return sandTop; }

  private:
    void add(std::shared_ptr<UnderseaEntity> entity);

    EntityLayer layer;
    std::vector<std::shared_ptr<UnderseaEntity>> entities;
    std::shared_ptr<WreckBubbles> bubbles;
    TwoFloats area;
    float deepest;
    // The world x the scene was laid out from, and the steps it has been shown.
    float originX;
    float age = 0.0f;
    float sandTop = 0.0f;
};
