// Building a voyage: the sky, the waves, six islands with their animals and props, the
// creatures at their fixed distances, and the ship with its traveller.
#include "voyage/GamePlayState.h"

#include "common/Random.h"
#include "creatures/BikiniWhaleEntity.h"
#include "creatures/ClotheslineMissileEntity.h"
#include "creatures/Octopus.h"
#include "creatures/Periscope.h"
#include "creatures/Poseidon.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "islands/Animal.h"
#include "islands/IslandEntity.h"
#include "scenery/Scenery.h"
#include "scenery/Wave.h"
#include "sound/Sounder.h"
#include "voyage/Lanes.h"
#include "voyage/Player.h"
#include "voyage/PlayerShip.h"

namespace {

// Islands lie this far apart, the first one here; each sits in lane 2, 3 or 4.
const float firstIslandX = 1344.0f;
const float islandSpacing = 2048.0f;
const float islandWidth = 1024.0f;

const wchar_t* const islandAnimals[GamePlayState::numIslands] = {
    L"AnimalLioningo",     L"AnimalWheelybox", L"AnimalGirager",
    L"AnimalSlithersheep", L"AnimalElemu",     L"AnimalBeavuck",
};

// The top wave sits this far above the bottom edge; the bands are this far apart.
const float wavesTop = 406.0f;
const float waveSpacing = 50.75f;

} // namespace

GamePlayState::GamePlayState(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), stars(makeStars()), moon(makeMoon()), sounder(std::move(sounder_)) {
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

    for (int i = 0; i < numLayers; ++i) {
        auto wave =
            std::make_shared<Wave>(height - wavesTop + waveSpacing * static_cast<float>(i), i % 2 == 1);
        waves.push_back(wave);
        layers[i].add(wave);
    }

    for (int k = 0; k < numIslands; ++k) {
        const float x = firstIslandX + islandSpacing * static_cast<float>(k);
        const int lane = 2 + randomInt(3);
        buildIsland(k, x, lane, islandAnimals[k]);
        pageProgress.push_back(0.0f);
    }

    auto islandX = [this](int k) { return islands[static_cast<size_t>(k)]->getX(); };

    whale = std::make_shared<BikiniWhaleEntity>(islandX(1) - 128.0f);
    layers[2].add(whale);

    punchingHand = std::make_shared<PoseidonsPunchingHand>(((islandX(2) + islandWidth) + islandX(3)) / 2.0f);
    layers[3].add(punchingHand);

    const float octopusX = ((islandX(3) + islandWidth) + islandX(4)) / 2.0f - 160.0f;
    octopusHead = std::make_shared<OctopusHead>(octopusX);
    layers[3].add(octopusHead);
    // Two arms reach in front of the head (lanes 2 and 4) from the left; the two behind
    // it face the other way and only sway.
    octopusArms[0] = std::make_shared<OctopusArm>(TwoFloats(octopusX - 192.0f, 192.0f), 1.0f);
    layers[2].add(octopusArms[0]);
    octopusArms[1] = std::make_shared<OctopusArm>(TwoFloats(octopusX - 256.0f, 272.0f), 1.0f);
    layers[4].add(octopusArms[1]);
    octopusArms[2] = std::make_shared<OctopusArm>(TwoFloats(octopusX + 192.0f + 96.0f, 208.0f), -1.0f);
    layers[2].add(octopusArms[2]);
    octopusArms[3] = std::make_shared<OctopusArm>(TwoFloats(octopusX + 256.0f + 96.0f, 280.0f), -1.0f);
    layers[4].add(octopusArms[3]);

    periscope = std::make_shared<Periscope>(islandX(4) + islandWidth);
    layers[3].add(periscope);
    missile = std::make_shared<ClotheslineMissileEntity>(islandX(4) + 1536.0f);
    layers[3].add(missile);

    // The sea god's mouth stands behind the lane the ship is forced into at the end, his
    // head and jaw in front of it.
    const float poseidonX = islandX(5) + 1536.0f;
    poseidonHead = std::make_shared<PoseidonHeadEntity>(poseidonX);
    layers[3].add(poseidonHead);
    poseidonHeadBack = std::make_shared<PoseidonHeadBack>(poseidonX);
    layers[2].add(poseidonHeadBack);
    poseidonChin = std::make_shared<PoseidonChinEntity>(poseidonX);
    layers[3].add(poseidonChin);

    // The ship comes last so it is drawn in front of the traveller standing on its deck.
    player = std::make_shared<Player>();
    layers[3].add(player);
    ship = std::make_shared<PlayerShip>();
    layers[3].add(ship);
}

void GamePlayState::buildIsland(int index, float x, int lane, const std::wstring& animalImage) {
    (void)index;
    const float top = laneY(lane, getDrawingAreaSize().y) - 64.0f;
    auto island = std::make_shared<IslandEntity>(TwoFloats(x, top));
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
    std::vector<std::wstring> names = {L"Tree", L"Tree", L"Rock", L"Rock", L"Bush", L"Bush"};
    float cursor = x + 360.0f;
    for (int i = 0; i < 4; ++i) {
        const int pick = randomInt(static_cast<int>(names.size()));
        const std::wstring name = names[static_cast<size_t>(pick)];
        TwoFloats position;
        if (name == L"Tree")
            position = TwoFloats(cursor - 180.0f, top - 312.0f);
        else if (name == L"Rock")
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
