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
    : GameState(application), stars(makeStars()), moon(makeMoon()), moonEater(std::make_shared<MoonEater>()),
      sounder(std::move(sounder_)) {
    // A seeded run builds the same world for every voyage, so a report can name its seed.
    restartSeededSequence();
    buildWorld();
}

void GamePlayState::buildWorld() {
    areaSize = getDrawingAreaSize();
    const float height = areaSize.y;

    pages = islandPages();
    colourTween =
        STweener<ThreeFloats>(&backgroundColour, backgroundColour, backgroundColour, 1.0f, 0.1f, 0.0f);

    waves = fillWithWaves(layers, numLayers, height);

    for (int k = 0; k < numIslands; ++k) {
        const float x = firstIslandX + islandSpacing * static_cast<float>(k);
        const int lane = 2 + randomInt(3);
        buildIsland(k, x, lane, islandAnimals[k]);
        pageProgress.push_back(0.0f);
    }

    buildEncounters();

    // The ship comes last so it is drawn in front of the traveller standing on its deck.
    player = std::make_shared<Player>();
    layers[3].add(player);
    ship = std::make_shared<PlayerShip>();
    layers[3].add(ship);
}

void GamePlayState::buildEncounters() {
    // Built in this order, so that within a layer each stands in front of the ones before
    // it, and the octopus's arms draw from the shared generator where a seeded voyage
    // expects them to.
    auto whale = std::make_shared<BikiniWhale>(islandX(1) - 128.0f);
    layers[BikiniWhale::lane].add(whale);

    auto punchingHand =
        std::make_shared<PoseidonsPunchingHand>(((islandX(2) + islandWidth) + islandX(3)) / 2.0f);
    layers[PoseidonsPunchingHand::layer].add(punchingHand);

    // The head (320 wide) in the middle of the open sea between islands 3 and 4.
    auto octopus = std::make_shared<Octopus>(((islandX(3) + islandWidth) + islandX(4)) / 2.0f - 160.0f);
    octopus->enterLayers(layers);

    auto periscope = std::make_shared<Periscope>(islandX(4) + islandWidth);
    layers[Periscope::layer].add(periscope);
    auto missile = std::make_shared<ClotheslineMissile>(islandX(4) + 1536.0f, periscope);
    layers[ClotheslineMissile::layer].add(missile);

    seaGod = std::make_shared<SeaGod>(islandX(5) + 1536.0f);
    seaGod->enterLayers(layers);

    // The order they act in each step. A new creature is built above and listed here.
    encounters = {octopus, whale, moonEater, periscope, missile, punchingHand, seaGod};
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

void GamePlayState::buildIsland(int index, float x, int lane, PictureName animalImage) {
    (void)index;
    const float top = laneY(lane, getDrawingAreaSize().y) - 64.0f;
    auto island = std::make_shared<Island>(TwoFloats(x, top));
    islands.push_back(island);
    layers[lane].add(island);

    // The animals are made first (the seeded order of random draws), but stand in the
    // layer after the props, so they and the traveller walk in front of trees, rocks and
    // bushes rather than with their feet hidden behind them.
    std::vector<std::shared_ptr<Animal>> herd;
    for (int i = 0; i < 4; ++i) {
        auto animal = std::make_shared<Animal>(animalImage, x + 128.0f, top);
        animals.push_back(animal);
        herd.push_back(animal);
    }

    // Four of the six props, so never three of a kind; each stands left of a cursor that
    // moves 88 to 152 along the hill.
    std::vector<PictureName> names = {picture::Tree, picture::Tree, picture::Rock,
                                      picture::Rock, picture::Bush, picture::Bush};
    float cursor = x + 360.0f;
    for (int i = 0; i < 4; ++i) {
        const int pick = randomInt(static_cast<int>(names.size()));
        const PictureName name = names[static_cast<size_t>(pick)];
        TwoFloats position;
        if (name == picture::Tree)
            position = TwoFloats(cursor - 180.0f, top - 312.0f);
        else if (name == picture::Rock)
            position = TwoFloats(cursor - 48.0f, top);
        else
            position = TwoFloats(cursor - 48.0f, top - 12.0f);
        position.y = position.y - randomUnit() * 8.0f;
        auto prop = std::make_shared<Scenery>(position, name);
        props.push_back(prop);
        layers[lane].add(prop);
        names.erase(names.begin() + pick);
        cursor += 120.0f + (randomUnit() * 64.0f - 32.0f);
    }
    for (const auto& animal : herd)
        layers[lane].add(animal);
}
