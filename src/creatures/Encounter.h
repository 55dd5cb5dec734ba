#pragma once

#include <string>
#include <vector>

class PlayerShip;
class Player;
struct SkyItem;

// What a creature of the voyage may see of it and do to it. The play state is the host; a
// creature changes the ship itself (throws it, knocks it back) and leaves to the host what
// follows from that for the rest of the voyage.
class EncounterHost {
  public:
    virtual PlayerShip& theShip() = 0;
    virtual Player& theTraveller() = 0;
    // A blow has just set the ship flying or knocked it back: it must not come down on an
    // island, and the player loses a heart.
    virtual void shipStruck() = 0;
    // The ship goes down, and the view follows it into the deep.
    virtual void sinkShip() = 0;
    // Ship and traveller into a lane whether it is free or not.
    virtual void forceIntoLane(int lane) = 0;
    // Played at the centre.
    virtual void playSound(const std::wstring& name) = 0;
    // World x of island k, in voyage order.
    virtual float islandX(int k) = 0;
    // World x of the view's right edge: what lies left of it is on screen.
    virtual float viewRightX() = 0;
    virtual std::vector<SkyItem>& skyStars() = 0;
    virtual SkyItem& skyMoon() = 0;

  protected:
    ~EncounterHost() = default;
};

// One of the voyage's set pieces: a creature (or a creature of several pieces) that starts
// when the ship comes within its trigger distance and may catch the ship within its reach.
// Each owns its distances and its rules; the play state only calls these three, for every
// encounter, in the order the world lists them.
class Encounter {
  public:
    virtual ~Encounter() = default;
    // Every step at sea, before anything of the sea moves: the creature's hit test against
    // the ship as the step found it.
    virtual void meetShip(EncounterHost& host) { (void)host; }
    // Every step: the start test, then one step of the creature.
    virtual void update(EncounterHost& host) = 0;
    // Every step, last, once the traveller has been carried along with a moving ship.
    virtual void lateUpdate(EncounterHost& host) { (void)host; }
};
