#pragma once

#include <memory>
#include <vector>

class EntityLayer;
class Island;
class Player;
class PlayerShip;

// The ship among the lanes and the islands: which lanes it may move to, landing at an
// island's left shore and running aground at any other, the traveller going ashore and back
// aboard, and a ship thrown or knocked by the sea kept off the land. Moves ship and
// traveller between their depth layers.
class Landfall {
  public:
    // What the ship's meeting with the islands came to in one step.
    enum class Meeting { Nothing, Landed, Aground, AgroundAtFarShore };

    // The layers, ship, traveller and islands are the voyage's and outlive this.
    Landfall(EntityLayer* layers, std::shared_ptr<PlayerShip> ship, std::shared_ptr<Player> traveller,
             const std::vector<std::shared_ptr<Island>>& islands);

    bool isLaneFree(int lane) const;
    // The index of the island whose land lies under x in the lane, or -1.
    int islandAt(int lane, float x) const;
    bool isIslandInLane(size_t k, int lane) const;
    // Ship and traveller into a lane's layer; a knock under way carries them there
    // instead of a jump. screenHeight places them in it.
    void moveToLane(int lane, float screenHeight, bool byKnock = false);
    // Landing, or running aground, for a ship that was at shipXBefore a step ago.
    Meeting meetIslands(float shipXBefore);
    // A throw or knock just begun must not set the ship down on an island in its lane.
    void keepShipOffLand(float screenHeight);
    // True once the traveller has walked back past the landing place onto the ship.
    bool isWalkingBackAboard() const;
    // Traveller back aboard, ship just off the shore, sailing on the way he walked.
    void goBackAboard();

    bool isOnIsland() const { return onIsland; }
    int getCurrentIsland() const { return currentIsland; }

  private:
    EntityLayer* layers;
    std::shared_ptr<PlayerShip> ship;
    std::shared_ptr<Player> traveller;
    const std::vector<std::shared_ptr<Island>>& islands;
    bool onIsland = false;
    int currentIsland = 0;
};
