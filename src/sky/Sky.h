#pragma once

#include "creatures/Encounter.h"
#include "pictures/PictureName.h"

#include <memory>
#include <string>
#include <vector>

class Drawer;

// A star or the moon: a picture from the sky atlas with its top-left corner at (x, y) in
// sky coordinates.
struct SkyItem {
    float x;
    float y;
    PictureName imageName;
};

// The 45 stars of the voyage's sky, in drawing order.
std::vector<SkyItem> makeStars();
SkyItem makeMoon();
// Where the moon's picture stands in the sky: a little left of its place, so the whole moon
// shows in the top right of the title and of a voyage's first screen. Its place is where
// the eater reaches for it; drawn here, the eater's lips just touch it as it bites.
float moonPictureX(const SkyItem& moon);

// The voyage's night sky: the stars and the moon, as the moon-eater leaves them.
struct NightSky {
    std::vector<SkyItem> stars = makeStars();
    SkyItem moon = makeMoon();
};

// The creature that crosses the sky halfway through the voyage, chomping, eating the stars
// it passes close to and finally biting the moon. It sets off when the ship comes near the
// middle island.
class MoonEater : public Encounter {
  public:
    // It starts when the ship comes this close to this island.
    static constexpr int startIsland = 2;
    static constexpr float triggerDistance = 1024.0f;

    void activate() { active = true; }
    // One step: 2 to the right while it is still crossing; the mouth opens and shuts every
    // 15 steps while it moves.
    void update();
    // Eats from the host's sky while it crosses, or starts; then one step.
    void update(EncounterHost& host) override;
    // skyX is the sky's scroll offset.
    void draw(std::shared_ptr<Drawer>& drawer, float skyX);

    // The point it eats from: the middle of its mouth.
    float getX() const { return x; }
    float getY() const { return y; }
    bool isActive() const { return active; }
    bool isMouthOpen() const { return mouthOpen; }

  private:
    // The picture's top-left corner is at (x - 141, y - 128).
    float x = -141.0f;
    float y = 116.0f;
    bool active = false;
    float mouthTimer = 15.0f;
    bool mouthOpen = false;
};

// While the eater crosses: bites the moon once the eater reaches it and removes every star
// within 100 of the eater's mouth. Does nothing before the eater is started.
void eatSky(const MoonEater& eater, std::vector<SkyItem>& stars, SkyItem& moon);

// The stars, the moon and the eater, scrolled by skyX.
void drawSky(std::shared_ptr<Drawer>& drawer, const std::vector<SkyItem>& stars, const SkyItem& moon,
             MoonEater& eater, float skyX);
