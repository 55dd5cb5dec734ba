// Building a voyage: the sky, the waves, six islands with their animals and props, the
// creatures at their fixed distances, and the ship with its traveller.
#include "voyage/GamePlayState.h"

#include "common/Random.h"
#include "creatures/BikiniWhale.h"
#include "creatures/ClotheslineMissile.h"
#include "creatures/Octopus.h"
#include "creatures/Periscope.h"
#include "creatures/Poseidon.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "islands/Animal.h"
#include "islands/Island.h"
#include "islands/RaisedIsland.h"
#include "scenery/Scenery.h"
#include "scenery/Wave.h"
#include "sound/Sounder.h"
#include "ship/Lanes.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

namespace {

// Islands lie this far apart, the first one here; each sits in lane 2, 3 or 4.
const float firstIslandX = 1344.0f;
const float islandSpacing = 2048.0f;
const float islandWidth = 1024.0f;

const PictureName islandAnimals[GamePlayState::numIslands] = {
    picture::AnimalLioningo,     picture::AnimalWheelybox, picture::AnimalGirager,
    picture::AnimalSlithersheep, picture::AnimalElemu,     picture::AnimalBeavuck,
};

} // namespace

GamePlayState::GamePlayState(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), moonEater(std::make_shared<MoonEater>()), sounder(std::move(sounder_)) {
    // A seeded run builds the same world for every voyage, so a report can name its seed.
    restartSeededSequence();
    buildWorld();
}

void GamePlayState::buildWorld() {
    areaSize = getDrawingAreaSize();
    const float height = areaSize.y;

    writing = std::make_unique<PageWriting>(sounder, numIslands);

    waves = fillWithWaves(layers, numLayers, height);

    for (int k = 0; k < numIslands; ++k) {
        const float x = firstIslandX + islandSpacing * static_cast<float>(k);
        const int lane = 2 + randomInt(3);
        const float top = laneY(lane, height) - 64.0f;
        RaisedIsland raised = raiseIsland(layers[lane], x, top, islandAnimals[k]);
        islands.push_back(raised.island);
        animals.insert(animals.end(), raised.animals.begin(), raised.animals.end());
        props.insert(props.end(), raised.props.begin(), raised.props.end());
    }

    buildEncounters();

    // The ship comes last so it is drawn in front of the traveller standing on its deck.
    player = std::make_shared<Player>();
    layers[3].add(player);
    ship = std::make_shared<PlayerShip>();
    layers[3].add(ship);
    landfall = std::make_unique<Landfall>(layers, ship, player, islands);
}

float GamePlayState::islandX(int k) const {
    return islands[static_cast<size_t>(k)]->getX();
}

void GamePlayState::buildEncounters() {
    // When each acts in a step.
    enum Turn { octopusTurn, whaleTurn, moonEaterTurn, periscopeTurn, missileTurn, fistTurn, seaGodTurn };

    // Built and entered in this order, so that within a layer each stands in front of the
    // ones before it, and the octopus's arms draw from the shared generator where a seeded
    // voyage expects them to. A new creature is built and entered here.
    cast.enlist(moonEaterTurn, moonEater);

    // The whale comes down on a ship in its lane: it is drawn over it, so the player sees
    // the blow that sinks them.
    cast.enlist(whaleTurn, std::make_shared<BikiniWhale>(islandX(1) - 128.0f), Cast::Standing::InFront);

    cast.enlist(fistTurn,
                std::make_shared<PoseidonsPunchingHand>(((islandX(2) + islandWidth) + islandX(3)) / 2.0f));

    // The head (320 wide) in the middle of the open sea between islands 3 and 4.
    cast.enlist(octopusTurn,
                std::make_shared<Octopus>(((islandX(3) + islandWidth) + islandX(4)) / 2.0f - 160.0f));

    auto periscope = std::make_shared<Periscope>(islandX(4) + islandWidth);
    cast.enlist(periscopeTurn, periscope);
    cast.enlist(missileTurn, std::make_shared<ClotheslineMissile>(islandX(4) + 1536.0f, periscope));

    seaGod = std::make_shared<SeaGod>(islandX(5) + 1536.0f);
    cast.enlist(seaGodTurn, seaGod);
}

std::shared_ptr<BikiniWhale> GamePlayState::getWhale() const {
    return findEncounter<BikiniWhale>();
}

std::shared_ptr<PoseidonsPunchingHand> GamePlayState::getPunchingHand() const {
    return findEncounter<PoseidonsPunchingHand>();
}

std::shared_ptr<OctopusArm> GamePlayState::getOctopusArm(int i) const {
    return findEncounter<Octopus>()->getArm(i);
}

std::shared_ptr<Periscope> GamePlayState::getPeriscope() const {
    return findEncounter<Periscope>();
}

std::shared_ptr<ClotheslineMissile> GamePlayState::getMissile() const {
    return findEncounter<ClotheslineMissile>();
}

const std::shared_ptr<PoseidonHead>& GamePlayState::getPoseidonHead() const {
    return seaGod->getHead();
}

const std::shared_ptr<PoseidonChin>& GamePlayState::getPoseidonChin() const {
    return seaGod->getChin();
}
