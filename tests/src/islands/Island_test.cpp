/*
 * Builds an Island and draws it through a recording FakeDrawer to pin down when it appears and
 * which call it makes. The camera positions sit on either side of both limits, so an off-by-one in
 * the visibility check shows up.
 */
#include "islands/Island.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

namespace {

TEST(Island, IsDrawnOnlyWhileSomeOfItIsOnScreen) {
    Island island(TwoFloats(3392.0f, 338.0f));
    EXPECT_EQ(island.getX(), 3392.0f);
    EXPECT_EQ(island.getY(), 338.0f);
    EXPECT_EQ(island.getName(), L"Island");
    EXPECT_TRUE(island.isObject());

    struct Case {
        float cameraX;
        bool drawn;
    };
    // On screen while -1024 < 3392 - cameraX < 1280.
    for (const Case& c : {Case{2112.0f, false}, Case{2113.0f, true}, Case{3392.0f, true}, Case{4415.0f, true},
                          Case{4416.0f, false}}) {
        // A new recorder for each case keeps the call count to this camera position alone.
        auto fake = std::make_shared<FakeDrawer>();
        std::shared_ptr<Drawer> drawer = fake;
        island.draw(drawer, c.cameraX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << c.cameraX;
        if (c.drawn) {
            const FakeDrawer::Call& call = fake->calls[0];
            EXPECT_EQ(call.op, L"drawImage");
            EXPECT_EQ(call.name, picture::Island);
            EXPECT_EQ(call.pos.x, 3392.0f - c.cameraX);
            EXPECT_EQ(call.pos.y, 338.0f);
            EXPECT_EQ(call.size.x, 1.0f);
            EXPECT_EQ(call.alpha, 1.0f);
        }
    }
    // A wider drawing area shows it further out.
    auto fake = std::make_shared<FakeDrawer>();
    fake->drawingAreaSize = TwoFloats(1920.0f, 720.0f);
    std::shared_ptr<Drawer> drawer = fake;
    // Here the island's left edge is at 3392 - 1600 = 1792, beyond a 1280 wide area but inside
    // 1920, so the limit has to come from the drawer's area.
    island.draw(drawer, 1600.0f);
    EXPECT_EQ(fake->calls.size(), 1u);
}

} // namespace
