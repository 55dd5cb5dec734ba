// ctest-label: display
// The voyage's set pieces drawn by the real renderer with the game's own pictures, from a
// seeded voyage moved to each place: the octopus, the sea god's head, and the sunk view.
#include "LoadingScreen.h"
#include "support/GLTestWindow.h"
#include "support/VoyageFixture.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <functional>

using namespace testsupport;

namespace {

class VoyageScenes : public GLDrawerTest {
  protected:
    void SetUp() override {
        if (!openDrawer(1280, 720)) {
            GTEST_SKIP() << skipReason;
            return;
        }
        // The real loading screen puts every picture of the game into the drawer.
        FakeApplication application(true);
        LoadingScreen loading(&application, std::make_shared<FakeSounder>());
        std::shared_ptr<Drawer> asDrawer = drawer;
        for (int frame = 0; frame < 1000 && application.stateChanges.empty(); ++frame) {
            loading.update();
            loading.draw(asDrawer, 0.0f);
        }
        ASSERT_FALSE(application.stateChanges.empty()) << "the loading screen never finished";
    }

    void drawVoyage(GamePlayState& state) {
        std::shared_ptr<Drawer> asDrawer = drawer;
        drawer->beginFrame();
        state.draw(asDrawer, 0.0f);
        drawer->endFrame();
        readBack();
    }

    // Share of the pixels in a window rectangle (rows from the top) that pass `test`.
    double shareOf(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total)
                hits += test(pixelAt(x, y)) ? 1 : 0;
        return total ? static_cast<double>(hits) / total : 0.0;
    }

    // Keeps a picture of the scene beside the test's output, for a person to look at.
    void keepPicture(const std::string& name) const {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < windowHeight; ++y)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                        pixels.data() + static_cast<size_t>(windowHeight - 1 - y) * windowWidth * 3,
                        static_cast<size_t>(windowWidth) * 3);
        IMG_SavePNG(surface, (std::string(std::getenv("HOME")) + "/" + name + ".png").c_str());
        SDL_FreeSurface(surface);
    }
};

TEST_F(VoyageScenes, TheOctopusRisesBetweenItsArms) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(6);
    voyage.ship().setX(8700.0f);
    voyage.step(2);
    // Camera at 8060: the head's top-left corner at (804, 256).
    ASSERT_EQ(voyage.state->cameraX(1280.0f), voyage.ship().getX() - 640.0f);
    drawVoyage(*voyage.state);
    keepPicture("octopus");
    const int headX = static_cast<int>(8864.0f - voyage.state->cameraX(1280.0f));
    // The octopus is coral pink over the dark sky and the blue sea.
    auto octopusColour = [](const Rgb& c) { return c.r > 180 && c.r > c.g + 50 && c.r > c.b + 50; };
    EXPECT_GT(shareOf(headX + 60, 280, headX + 260, 420, octopusColour), 0.25) << "the octopus head";
    // (Below the hearts, which are as pink.)
    EXPECT_LT(shareOf(0, 90, 300, 300, octopusColour), 0.02) << "nothing of it far to the left";
}

TEST_F(VoyageScenes, TheSeaGodsHeadFillsTheLastScreen) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.ship().setX(13300.0f);
    voyage.step(2);
    ASSERT_TRUE(voyage.ship().isSailingOff());
    EXPECT_EQ(voyage.state->cameraX(1280.0f), 12604.0f);
    drawVoyage(*voyage.state);
    keepPicture("seagod");
    // The head's top-left corner at (516, -128): a great sea-green face and beard on the right.
    auto seaGreen = [](const Rgb& c) { return c.g > 90 && c.g > c.r + 20 && c.b > c.r; };
    EXPECT_GT(shareOf(560, 0, 1280, 500, seaGreen), 0.2) << "the sea god";
    EXPECT_LT(shareOf(0, 0, 400, 300, seaGreen), 0.05) << "the open sky left of him";
}

TEST_F(VoyageScenes, TheSunkViewShowsTheDeep) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(2);
    voyage.ship().setX(2500.0f);
    for (int i = 0; i < 400 && !voyage.ship().isSinking(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.ship().isSinking());
    voyage.step(2100);
    ASSERT_EQ(voyage.state->getDescent(), -2048.0f);
    drawVoyage(*voyage.state);
    keepPicture("sunk");
    // Deep blue water from top to bottom, darkening downwards; the closing words in the
    // middle of it.
    const Rgb top = pixelAt(40, 10);
    const Rgb bottom = pixelAt(40, 710);
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_GT(top.b, bottom.b);
    auto deep = [](const Rgb& c) { return c.b >= c.r && c.b >= c.g && c.r < 70 && c.g < 70; };
    EXPECT_GT(shareOf(0, 0, 1280, 720, deep), 0.9);
    auto lettering = [](const Rgb& c) { return c.r > 150 && c.g > 140; };
    EXPECT_GT(shareOf(200, 110, 1080, 240, lettering), 0.01) << "the closing words";
}

} // namespace
