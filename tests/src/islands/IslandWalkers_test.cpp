// Everyone who walks an island stands on it. The feet of every animal of a few seeded
// voyages, in every step of their wandering, and the traveller's, standing or sitting
// anywhere along the walk, come down on the island's land as its picture shows it: below the
// top of the land's outline (measured from the picture's alpha), among its grass, above the
// wave in front of the island; never on the sea behind it, on top of a prop, or in the wave.
#include "common/Hop.h"
#include "islands/Animal.h"
#include "islands/Island.h"
#include "pictures/Pictures.h"
#include "ship/Lanes.h"
#include "support/PicturePixels.h"
#include "support/VoyageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// What the committed pictures say about standing on an island.
class IslandWalkers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadAssetPicture("Island.png", island));
        ASSERT_TRUE(loadAssetPicture("MainAtlas.png", atlas));
        Pixels waves;
        ASSERT_TRUE(loadAssetPicture("Waves.png", waves));
        pictureResources::MainAtlas table;
        for (const Rect& rect : rectsOf(table, atlas)) {
            feetRows[rect.name] = rowBelowDrawing(atlas, rect);
            sizes[rect.name] = TwoFloats(float(rect.width), float(rect.height));
        }
        // The wave in front of an island's lane stands 50.75 below the lane's line (the
        // island's top is 64 above it), bobbing 4 up; its water begins at its first drawn row.
        int first = waves.height;
        for (int y = 0; y < waves.height && first == waves.height; ++y)
            for (int x = 0; x < waves.width; ++x)
                first = waves.alpha(x, y) > 0 ? y : first;
        frontWaveTop = 64.0f + 50.75f - 4.0f + float(first);
        // The top of the land in each column: the first row drawn all across the 17 columns
        // around it. The grass's thin tufts above the outline have gaps between them.
        for (int x = 0; x < island.width; ++x) {
            int top = island.height;
            for (int y = 0; y < island.height && top == island.height; ++y) {
                bool solid = true;
                for (int n = std::max(0, x - 8); n <= std::min(island.width - 1, x + 8) && solid; ++n)
                    solid = island.alpha(n, y) > 0;
                top = solid ? y : top;
            }
            landTop.push_back(top);
        }
    }

    // A fake drawer that knows every walker's size and draws on a wide enough area.
    std::shared_ptr<FakeDrawer> drawer() const {
        auto fake = std::make_shared<FakeDrawer>();
        for (const auto& [name, size] : sizes)
            fake->addImage(std::wstring(name.begin(), name.end()), size.x, size.y);
        fake->drawingAreaSize = TwoFloats(100000.0f, 720.0f);
        return fake;
    }

    // Checks one drawing of a walker whose middle is at world x, lifted by `lift` in its hop,
    // against the island at (islandX, islandTop); camera at 0. Returns a complaint, or "".
    std::string checkFeet(const FakeDrawer::Call& call, float x, float lift, float islandX,
                          float islandTop) const {
        const std::string name = narrow(call.name);
        // Where the feet come down when not hopping (the hop lifts them up to 32 and lands
        // them again).
        const float feet = call.pos.y + float(feetRows.at(name)) + lift - islandTop;
        const int column = int(x - islandX);
        const std::string where =
            name + " at island x " + std::to_string(column) + ", feet at row " + std::to_string(feet);
        if (column < 0 || column >= island.width ||
            island.alpha(column, std::min(int(feet) + 2, island.height - 1)) == 0)
            return where + ": off the land";
        const float top = float(landTop[size_t(column)]);
        if (feet < top)
            return where + ": above the land's top at row " + std::to_string(top);
        if (feet > top + groundDepth)
            return where + ": sunk into the land below its top at row " + std::to_string(top);
        if (feet >= frontWaveTop)
            return where + ": in the wave in front (from row " + std::to_string(frontWaveTop) + ")";
        return "";
    }

    // Feet stand among the grass: at most this far under the land's drawn top.
    const float groundDepth = 20.0f;

    Pixels island, atlas;
    std::map<std::string, int> feetRows;
    std::map<std::string, TwoFloats> sizes;
    std::vector<int> landTop;
    float frontWaveTop = 0.0f;
};

TEST_F(IslandWalkers, EveryAnimalOfAFewSeedsStandsOnItsIslandInEveryStep) {
    for (uint32_t seed : {2026u, 1u, 7u, 90210u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Voyage voyage(seed);
        voyage.closeJournal();
        const auto& animals = voyage.state->getAnimals();
        const auto& islands = voyage.state->getIslands();
        ASSERT_EQ(animals.size(), islands.size() * 4);
        int checked = 0;
        std::string firstFault;
        int faults = 0;
        // Ten seconds of wandering: every animal walks, stops, turns and hops at the ends.
        for (int step = 0; step < 600; ++step) {
            voyage.step();
            for (size_t i = 0; i < animals.size(); ++i) {
                const auto fake = drawer();
                std::shared_ptr<Drawer> asDrawer = fake;
                animals[i]->draw(asDrawer, 0.0f);
                ASSERT_EQ(fake->calls.size(), 1u);
                const auto& island = islands[i / 4];
                const std::string fault =
                    checkFeet(fake->calls[0], animals[i]->getX(), hop::lift(animals[i]->getWalkPhase()),
                              island->getX(), island->getY());
                ++checked;
                if (!fault.empty() && faults++ == 0)
                    firstFault =
                        "step " + std::to_string(step) + ", animal " + std::to_string(i) + ": " + fault;
            }
        }
        EXPECT_EQ(faults, 0) << "of " << checked << "; first: " << firstFault;
    }
}

TEST_F(IslandWalkers, TheTravellerStandsAndSitsOnTheLandAlongTheWholeWalk) {
    const float islandX = 3392.0f;
    for (int lane : {2, 3, 4}) {
        const float islandTop = laneY(lane, 720.0f) - 64.0f;
        for (bool seated : {false, true}) {
            for (int facing : {1, -1}) {
                SCOPED_TRACE("lane " + std::to_string(lane) + (seated ? ", seated" : ", standing") +
                             (facing > 0 ? ", facing right" : ", facing left"));
                int faults = 0;
                std::string firstFault;
                for (float along = 0.0f; along <= hop::walkLength; along += 4.0f) {
                    Player player;
                    player.setLane(lane, 720.0f);
                    player.placeAt(islandX + islandGround::walkStart);
                    player.setOnLand(true);
                    player.setPosition(TwoFloats(islandX + islandGround::walkStart + along, player.getY()));
                    player.setWalkDirection(facing);
                    player.setWalkDirection(0);
                    player.setSeated(seated);
                    const auto fake = drawer();
                    std::shared_ptr<Drawer> asDrawer = fake;
                    player.draw(asDrawer, 0.0f);
                    ASSERT_EQ(fake->calls.size(), 1u);
                    const std::string fault =
                        checkFeet(fake->calls[0], player.getX(), 0.0f, islandX, islandTop);
                    if (!fault.empty() && faults++ == 0)
                        firstFault = fault;
                }
                EXPECT_EQ(faults, 0) << "first: " << firstFault;
            }
        }
    }
}

} // namespace
