#include "creatures/Poseidon.h"

#include "support/FakeDrawer.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

namespace {

const float p = 13120.0f;

struct Fixture {
    std::shared_ptr<FakeDrawer> fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
};

TEST(Poseidon, PiecesAreDrawnOnceTheirLeftEdgeIsInView) {
    Fixture f;
    PoseidonHead head(p);
    PoseidonHeadBack back(p);
    PoseidonChin chin(p);
    struct Case {
        LayerEntity* piece;
        PictureName picture;
        float x;
        float y;
    };
    const Case cases[] = {{&head, picture::PoseidonHead, p, -128.0f},
                          {&back, picture::PoseidonMouth, p + 14.0f, 361.0f},
                          {&chin, picture::PoseidonChin, p - 131.0f, 266.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.piece->getName(), L"PoseidonHead");
        EXPECT_EQ(c.piece->getX(), c.x);
        for (float cameraX : {c.x - 1280.0f, c.x - 1279.0f, c.x + 5000.0f}) {
            f.fake->clear();
            c.piece->draw(f.drawer, cameraX);
            const bool inView = cameraX > c.x - 1280.0f;
            ASSERT_EQ(f.fake->calls.size(), inView ? 1u : 0u) << "camera " << cameraX;
            if (inView) {
                EXPECT_EQ(f.fake->calls[0].name, c.picture);
                EXPECT_EQ(f.fake->calls[0].pos.x, c.x - cameraX);
                EXPECT_EQ(f.fake->calls[0].pos.y, c.y);
                EXPECT_EQ(f.fake->calls[0].size.x, 1.0f);
                EXPECT_EQ(f.fake->calls[0].alpha, 1.0f);
            }
        }
    }
}

// The jaw moves one update step at a time once it is in view: it waits 249 steps, drops
// straight down (lip, chin and beard as one) over the next ~500, stands open until the ship
// is inside, then closes
// again over ~500 more and stays shut. Drawing it moves nothing.
TEST(Poseidon, ChinDropsOpenAndClosesOnceOverTheShipStepByStep) {
    Fixture f;
    PoseidonChin chin(p);
    const TwoFloats home(p - 131.0f, 266.0f);
    const TwoFloats open(p - 131.0f, 266.0f + PoseidonChin::jawDrop);

    // Off screen (its x at the view's right edge), its steps move nothing; nor does drawing.
    for (int i = 0; i < 1000; ++i) {
        chin.step(home.x);
        chin.draw(f.drawer, home.x - 600.0f);
    }
    EXPECT_EQ(chin.getPosition().x, home.x);
    EXPECT_EQ(chin.getPosition().y, home.y);

    const float cameraX = home.x - 600.0f;
    int firstMove = 0;
    int opened = 0;
    int closed = 0;
    const int shipInAt = 2000;
    for (int step = 1; step <= 3000; ++step) {
        if (step == shipInAt)
            chin.closeOver();
        chin.step(cameraX + 1280.0f);
        const TwoFloats at = chin.getPosition();
        if (firstMove == 0 && at.y != home.y) {
            firstMove = step;
        }
        if (opened == 0 && at.x == open.x && at.y == open.y) {
            opened = step;
        }
        if (opened != 0 && closed == 0 && at.x == home.x && at.y == home.y) {
            closed = step;
        }
        ASSERT_FLOAT_EQ(at.x, home.x) << "step " << step << ": the jaw never slides sideways";
    }
    EXPECT_EQ(firstMove, 250);
    EXPECT_EQ(opened, 751);
    EXPECT_NEAR(closed - shipInAt, 500, 1) << "open until the ship is in, then shut over it";
    EXPECT_TRUE(chin.hasClosed());
    f.fake->clear();
    chin.draw(f.drawer, cameraX);
    EXPECT_EQ(f.fake->calls.back().pos.x, home.x - cameraX);
}

} // namespace
