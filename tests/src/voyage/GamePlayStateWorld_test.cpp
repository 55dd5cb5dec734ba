/*
 * Builds voyages from fixed seeds and inspects the new world without stepping it. One part of the
 * world is the same for any seed tried here: the islands' x, the creatures' places and the order
 * in which the encounters act. The other part follows the seed: island lanes, animals, props and
 * the phase of the octopus arms. The tests check the first part against literal numbers, and the
 * second against ranges, against a replay of the same random draws, and against a second voyage
 * with the same seed.
 */
#include "support/VoyageFixture.h"

#include "creatures/BikiniWhale.h"
#include "creatures/ClotheslineMissile.h"
#include "creatures/Octopus.h"
#include "creatures/Periscope.h"
#include "creatures/Poseidon.h"
#include "creatures/PoseidonsPunchingHand.h"
#include "islands/Animal.h"
#include "scenery/Scenery.h"
#include "scenery/Wave.h"
#include "ship/Lanes.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

// Where each kind of entity stands, by name and layer.
std::multimap<std::wstring, std::pair<int, float>> census(const GamePlayState& state) {
    // A multimap, because several entities can share a name. Equal keys keep their order of
    // insertion, so entries of one name run from layer 0 upwards and, within a layer, in drawing
    // order.
    std::multimap<std::wstring, std::pair<int, float>> found;
    for (int layer = 0; layer < GamePlayState::numLayers; ++layer)
        for (const auto& entity : state.getLayer(layer).getEntities())
            found.emplace(entity->getName(), std::make_pair(layer, entity->getX()));
    return found;
}

TEST(GamePlayStateWorld, IslandsAndCreaturesStandAtTheirFixedPlaces) {
    for (uint32_t seed : {1u, 2u, 77u, 123456u, 0xFFFFFFF0u}) {
        Voyage voyage(seed);
        const GamePlayState& state = *voyage.state;
        ASSERT_EQ(state.getIslands().size(), 6u);
        for (int k = 0; k < 6; ++k) {
            // Exact comparison works here because these whole numbers fit a float without
            // rounding; island 5, for instance, stands at 1344 + 5 * 2048 = 11584.
            EXPECT_EQ(voyage.islandX(k), 1344.0f + 2048.0f * static_cast<float>(k));
            const int lane = voyage.islandLane(k);
            EXPECT_GE(lane, 2) << "seed " << seed;
            EXPECT_LE(lane, 4) << "seed " << seed;
            EXPECT_EQ(state.getIslands()[static_cast<size_t>(k)]->getY(), laneY(lane, 720.0f) - 64.0f);
        }
        const auto where = census(state);
        const std::pair<const wchar_t*, std::pair<int, float>> fixed[] = {
            {L"BikiniWhale", {2, 3264.0f}},         {L"PoseidonsPunchingHand", {3, 6976.0f}},
            {L"OctopusHead", {3, 8864.0f}},         {L"Periscope", {3, 10560.0f}},
            {L"ClotheslineMissile", {3, 11072.0f}},
        };
        // The count is asserted first: find below may only be dereferenced if the name is there,
        // and with exactly one entry it cannot pick the wrong one.
        for (const auto& entry : fixed) {
            ASSERT_EQ(where.count(entry.first), 1u) << entry.first;
            EXPECT_EQ(where.find(entry.first)->second, entry.second) << entry.first;
        }
        // The sea god: head and jaw in lane 3, the mouth behind in lane 2.
        EXPECT_EQ(state.getPoseidonHead()->getX(), 13120.0f);
        const auto pieces = where.equal_range(L"PoseidonHead");
        std::vector<std::pair<int, float>> sea;
        for (auto it = pieces.first; it != pieces.second; ++it)
            sea.push_back(it->second);
        // The order matters as well as the places: the piece in lane 2 comes first because the
        // census walks the layers upwards, and 13120 before 12989 is the drawing order within lane
        // 3.
        EXPECT_EQ(sea, (std::vector<std::pair<int, float>>{{2, 13134.0f}, {3, 13120.0f}, {3, 12989.0f}}));
        // The four arms around the octopus head: two lashing ones in front of it.
        const std::pair<int, TwoFloats> arms[] = {
            {2, {8672.0f, 192.0f}}, {4, {8608.0f, 272.0f}}, {2, {9152.0f, 208.0f}}, {4, {9216.0f, 280.0f}}};
        // Arms 0 and 1 stand left of the head at 8864 and face right (1), arms 2 and 3 stand right
        // of it and face left (-1), so the index decides the side.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(state.getOctopusArm(i)->getX(), arms[i].second.x);
            EXPECT_EQ(state.getOctopusArm(i)->getY(), arms[i].second.y);
            EXPECT_EQ(state.getOctopusArm(i)->getFacing(), i < 2 ? 1.0f : -1.0f);
        }
        // Ship and traveller start in lane 3, the ship drawn last.
        const auto& lane3 = state.getLayer(3).getEntities();
        EXPECT_EQ(lane3.back()->getName(), L"PlayerShip");
        EXPECT_EQ(lane3[lane3.size() - 2]->getName(), L"Player");
        EXPECT_EQ(state.getPageProgress(), std::vector<float>(6, 0.0f));
        EXPECT_EQ(state.getStars().size(), 45u);
    }
}

// Tests the object's real type behind the base pointer; the cast gives null for another type, and
// a class derived from T would match too.
template <class T> bool is(const std::shared_ptr<Encounter>& encounter) {
    return std::dynamic_pointer_cast<T>(encounter) != nullptr;
}

TEST(GamePlayStateWorld, TheEncountersActInTheirFixedOrder) {
    Voyage voyage;
    // The arms sway before the whale moves, the sky's eater comes between the whale and the
    // periscope, the missile after the periscope that launches it in the same step, then the
    // fist and the sea god. A creature added later may stand anywhere between them.
    using Check = bool (*)(const std::shared_ptr<Encounter>&);
    const Check order[] = {is<Octopus>,   is<BikiniWhale>,        is<MoonEater>,
                           is<Periscope>, is<ClotheslineMissile>, is<PoseidonsPunchingHand>,
                           is<SeaGod>};
    size_t next = 0;
    for (const auto& encounter : voyage.state->getEncounters()) {
        // Moves on only when the awaited type turns up, so extra encounters are passed over. If
        // the periscope were missing, next would stay at 3 to the end, even with the later
        // creatures present, and the message would name that index.
        if (next < std::size(order) && order[next](encounter))
            ++next;
    }
    EXPECT_EQ(next, std::size(order)) << "the first out of order or missing is number " << next;
}

TEST(GamePlayStateWorld, EachIslandHasFourAnimalsAndFourPropsInFrontOfIt) {
    const PictureName kinds[] = {picture::AnimalLioningo, picture::AnimalWheelybox,
                                 picture::AnimalGirager,  picture::AnimalSlithersheep,
                                 picture::AnimalElemu,    picture::AnimalBeavuck};
    for (uint32_t seed : {3u, 4u, 5u, 6u, 99u}) {
        Voyage voyage(seed);
        const GamePlayState& state = *voyage.state;
        ASSERT_EQ(state.getAnimals().size(), 24u);
        ASSERT_EQ(state.getProps().size(), 24u);
        for (int k = 0; k < 6; ++k) {
            const int lane = voyage.islandLane(k);
            const float x = voyage.islandX(k);
            std::map<std::wstring, int> propCount;
            for (int i = 0; i < 4; ++i) {
                // Animals and props lie in flat lists, four in a row per island: island 2 owns
                // entries 8 to 11.
                const auto& animal = state.getAnimals()[static_cast<size_t>(k * 4 + i)];
                EXPECT_EQ(animal->getName(), kinds[k]);
                EXPECT_EQ(animal->getLeftBound(), x + 128.0f);
                const auto& prop = state.getProps()[static_cast<size_t>(k * 4 + i)];
                ++propCount[prop->getImageName()];
                EXPECT_GT(prop->getX(), x);
                EXPECT_LT(prop->getX(), x + 1024.0f);
            }
            for (const auto& count : propCount)
                EXPECT_LE(count.second, 2) << count.first << " on island " << k << ", seed " << seed;
            // Island, props and animals in the island's lane, in that order from the back, so
            // the animals (and the traveller, who comes later) walk in front of the props.
            std::vector<std::wstring> order;
            for (const auto& entity : state.getLayer(lane).getEntities()) {
                // Another island may share the lane, so entities are told apart by x. The margin
                // of 1 lets in the island itself, which stands exactly at x; islands are 2048
                // apart, so the next one falls outside.
                const bool own = entity->getX() > x - 1.0f && entity->getX() < x + 1024.0f;
                const std::wstring name = entity->getName();
                if (own && (name == L"Island" || name == L"Scenery" || name == kinds[k]))
                    order.push_back(name);
            }
            const std::vector<std::wstring> expected = {L"Island",  L"Scenery", L"Scenery",
                                                        L"Scenery", L"Scenery", kinds[k],
                                                        kinds[k],   kinds[k],   kinds[k]};
            EXPECT_EQ(order, expected) << "island " << k << ", seed " << seed;
        }
    }
}

// The random numbers are drawn in a fixed order: the waves, then island by island its
// lane, its animals and its props; then the octopus arms. Rebuilding that sequence by hand
// gives the same world.
TEST(GamePlayStateWorld, RandomDrawsComeInTheirFixedOrder) {
    const uint32_t seed = 2024;
    Voyage voyage(seed);
    // Must come after the voyage is built, to wind the generator back to where the voyage began.
    // From here on, one draw too many or too few shifts all later comparisons.
    setRandomState(seed);
    // These waves are thrown away; they are built just to use up the random numbers their
    // constructor draws.
    for (int i = 0; i < 8; ++i)
        Wave(0.0f, false);
    for (int k = 0; k < 6; ++k) {
        const int lane = 2 + randomInt(3);
        EXPECT_EQ(voyage.islandLane(k), lane) << "island " << k;
        const float top = laneY(lane, 720.0f) - 64.0f;
        const float x = 1344.0f + 2048.0f * static_cast<float>(k);
        for (int i = 0; i < 4; ++i) {
            // One kind of animal serves for all six islands, since only the drawn x is compared.
            Animal animal(picture::AnimalLioningo, x + 128.0f, top);
            EXPECT_EQ(voyage.state->getAnimals()[static_cast<size_t>(k * 4 + i)]->getX(), animal.getX());
        }
        // Props are drawn from this pool without putting them back, which is why an island never
        // has more than two of a kind.
        std::vector<std::wstring> names = {picture::Tree, picture::Tree, picture::Rock,
                                           picture::Rock, picture::Bush, picture::Bush};
        float cursor = x + 360.0f;
        for (int i = 0; i < 4; ++i) {
            const int pick = randomInt(static_cast<int>(names.size()));
            // The cursor marks a point inside the picture, so x lies left of it. On island 0 the
            // cursor starts at 1704: a tree goes to 1524, a rock or bush to 1656.
            const float offsetX = names[static_cast<size_t>(pick)] == picture::Tree ? 180.0f : 48.0f;
            // Drawn between the pick and the spacing; swapping these draws would give other props
            // from the same seed.
            const float raise = randomUnit() * 8.0f;
            const auto& prop = voyage.state->getProps()[static_cast<size_t>(k * 4 + i)];
            EXPECT_EQ(prop->getImageName(), names[static_cast<size_t>(pick)]);
            EXPECT_EQ(prop->getX(), cursor - offsetX);
            const float baseY = names[static_cast<size_t>(pick)] == picture::Tree   ? top - 312.0f
                                : names[static_cast<size_t>(pick)] == picture::Rock ? top
                                                                                    : top - 12.0f;
            EXPECT_EQ(prop->getPosition().y, baseY - raise);
            // Comes after the last use of pick, which would point at another name once the list
            // has closed up.
            names.erase(names.begin() + pick);
            // A draw of 0.25 moves the cursor on by 120 - 16 = 104. The fourth prop makes this
            // draw too, although no prop follows, and the next island's lane depends on it.
            cursor += 120.0f + (randomUnit() * 64.0f - 32.0f);
        }
    }
    // The arms draw last, so a match here also shows that the replay above used up exactly as many
    // numbers as the voyage did.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(voyage.state->getOctopusArm(i)->getSwayPhase(), randomUnit()) << "arm " << i;
}

TEST(GamePlayStateWorld, TheSameSeedBuildsTheSameVoyage) {
    Voyage first(31337);
    Voyage second(31337);
    // The neighbouring seed guards against a world that ignores its seed, which would pass the
    // comparison of the first two voyages.
    Voyage other(31338);
    EXPECT_EQ(first.state->describeVoyage(), second.state->describeVoyage());
    std::vector<float> a, b, c;
    for (size_t i = 0; i < 24; ++i) {
        a.push_back(first.state->getAnimals()[i]->getX());
        b.push_back(second.state->getAnimals()[i]->getX());
        c.push_back(other.state->getAnimals()[i]->getX());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
