/*
 * Pins when a prop is drawn and what it hands to the drawer. The screen x is the world x less the
 * camera's, and drawing happens only while it lies strictly between -246 and 1280.
 */
#include "scenery/Scenery.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

namespace {

TEST(Scenery, DrawnOnlyWhileItsScreenXIsInRange) {
    struct Case {
        float worldX;
        float cameraX;
        bool drawn;
    };
    // Both limits are tried from either side, with the camera at 0 and moved: 1000 - 1246 = -246
    // draws nothing, 1000 - 1245 = -245 draws. The left limit doesn't follow the picture's own
    // width, as Bush is only 96 wide.
    const Case cases[] = {
        {-246.0f, 0.0f, false}, {-245.9f, 0.0f, true},  {1000.0f, 1246.0f, false}, {1000.0f, 1245.0f, true},
        {1280.0f, 0.0f, false}, {1279.9f, 0.0f, true},  {3000.0f, 1720.0f, false}, {3000.0f, 1721.0f, true},
        {0.0f, 0.0f, true},     {500.0f, 100.0f, true},
    };
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    for (const Case& c : cases) {
        fake->clear();
        Scenery prop(TwoFloats(c.worldX, 420.0f), picture::Bush);
        prop.draw(drawer, c.cameraX);
        ASSERT_EQ(fake->calls.size(), c.drawn ? 1u : 0u) << "x " << c.worldX << ", camera " << c.cameraX;
        if (c.drawn) {
            const FakeDrawer::Call& call = fake->calls[0];
            EXPECT_EQ(call.op, L"drawImage");
            EXPECT_EQ(call.name, picture::Bush);
            EXPECT_EQ(call.pos.x, c.worldX - c.cameraX);
            EXPECT_EQ(call.pos.y, 420.0f);
            EXPECT_EQ(call.size.x, 1.0f);
            EXPECT_EQ(call.alpha, 1.0f);
        }
    }
}

TEST(Scenery, Identity) {
    Scenery prop(TwoFloats(812.5f, 10.0f), picture::Tree);
    EXPECT_EQ(prop.getX(), 812.5f);
    EXPECT_TRUE(prop.isObject());
    EXPECT_EQ(prop.getName(), L"Scenery");
}

} // namespace
