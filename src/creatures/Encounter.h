#pragma once

#include <string>
#include <vector>

class EntityLayer;
class PlayerShip;
class Player;
struct NightSky;

// How a voyage ended, decided once by the creature that ended it and read by everything
// that shows the ending: nothing yet, the ship sunk to the sea floor, or the ship swallowed.
enum class VoyageEnding { None, Sunk, Swallowed };

// A blow a creature deals the ship: a throw up through the air and forward, or a knock back
// along its lane.
enum class ShipBlow { Throw, Knock };

// What a creature may see of the voyage around it, as the step finds it.
struct SeaView {
    // World x at the view's left and right edges: what lies between them is on screen.
    float leftX = 0.0f;
    float rightX = 0.0f;
    // Each island's left shore, in voyage order.
    std::vector<float> islandXs;
    VoyageEnding ending = VoyageEnding::None;
};

// What a creature of the voyage may see of it and do to it: the same few calls for every
// creature. The ship and the traveller are read here; every change to them goes through
// the actions below, so the voyage can follow up on it (a heart lost, the ship kept off the
// land, the view following the ship down).
class EncounterHost {
  public:
    virtual const PlayerShip& theShip() = 0;
    virtual const Player& theTraveller() = 0;
    // (Kept by the host and brought up to date at each call: asked for every step.)
    virtual const SeaView& view() = 0;
    // The stars and the moon, which a creature may eat.
    virtual NightSky& sky() = 0;

    // The ship takes a blow: it is thrown or knocked, must not come down on an island, and
    // the player loses a heart.
    virtual void strikeShip(ShipBlow blow) = 0;
    // Ship and traveller into a lane, whether it is free or not.
    virtual void moveShipToLane(int lane) = 0;
    // The voyage ends this way: sunk, the ship goes down and the view follows it into the
    // deep; swallowed, the ship sails on by itself. Only the first ending counts.
    virtual void endVoyage(VoyageEnding ending) = 0;
    // Played at the centre.
    virtual void playSound(const std::wstring& name) = 0;

  protected:
    ~EncounterHost() = default;
};

// One of the voyage's set pieces: a creature (or a creature of several pieces) that starts
// when the ship comes within its trigger distance and may catch the ship within its reach.
// Each owns its distances and its rules; the play state only calls these three, for every
// encounter, in the order of their turns.
class Encounter {
  public:
    virtual ~Encounter() = default;
    // A creature of several pieces puts each into its depth layer (one that is itself a
    // single layer entity is put into its layer by the cast, see creatures/Cast.h).
    virtual void enterLayers(EntityLayer* layers) const { (void)layers; }
    // Every step at sea, before anything of the sea moves: the creature's hit test against
    // the ship as the step found it.
    virtual void meetShip(EncounterHost& host) { (void)host; }
    // Every step: the start test, then one step of the creature.
    virtual void update(EncounterHost& host) = 0;
    // Every step, last, once the traveller has been carried along with a moving ship.
    virtual void lateUpdate(EncounterHost& host) { (void)host; }
};
