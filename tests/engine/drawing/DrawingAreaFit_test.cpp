// Where the drawing area lands in windows of every shape: at start-up, after the player
// resizes the window or toggles full screen, and on high-density screens whose drawable
// has more pixels than the window has points.
#include "drawing/DrawingAreaFit.h"

#include "drawing/Drawer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FitCase {
    const char* name;
    float windowWidth, windowHeight; // drawable pixels
    float areaWidth, areaHeight;
    int mode;
    bool refit; // a size change after start-up rather than the first fit
    float areaHeightAfter;
    float x, y, width, height;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, PlacesTheDrawingArea) {
    const FitCase& c = GetParam();
    const TwoFloats window(c.windowWidth, c.windowHeight);
    const TwoFloats area(c.areaWidth, c.areaHeight);
    const DrawingAreaFit fit =
        c.refit ? refitDrawingArea(window, area, c.mode) : fitDrawingArea(window, area, c.mode);
    EXPECT_FLOAT_EQ(fit.drawingAreaSize.x, c.areaWidth);
    EXPECT_NEAR(fit.drawingAreaSize.y, c.areaHeightAfter, 0.01);
    EXPECT_NEAR(fit.viewport.x, c.x, 0.01);
    EXPECT_NEAR(fit.viewport.y, c.y, 0.01);
    EXPECT_NEAR(fit.viewport.width, c.width, 0.01);
    EXPECT_NEAR(fit.viewport.height, c.height, 0.01);
    // Whatever the shape, the picture stays inside the window and centred in it.
    EXPECT_GE(fit.viewport.x, 0.0f);
    EXPECT_GE(fit.viewport.y, 0.0f);
    EXPECT_LE(fit.viewport.x + fit.viewport.width, c.windowWidth + 0.01f);
    EXPECT_LE(fit.viewport.y + fit.viewport.height, c.windowHeight + 0.01f);
    EXPECT_TRUE(std::isfinite(fit.viewport.width) && std::isfinite(fit.viewport.height));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitTest,
    ::testing::Values(
        // Start-up.
        FitCase{"WideScreen", 1920, 1200, 1280, 720, 0, false, 720, 0, 60, 1920, 1080},
        FitCase{"SameShape", 1280, 720, 1280, 720, 0, false, 720, 0, 0, 1280, 720},
        FitCase{"AdjustHeightAtStart", 1920, 1200, 1280, 720, 1, false, 800, 0, 0, 1920, 1200},
        FitCase{"Stretch", 1000, 400, 1280, 720, 2, false, 720, 0, 0, 1000, 400},
        // The player drags the window to new shapes: bars above and below, or at the sides.
        FitCase{"ResizedSquare", 800, 800, 1280, 720, 0, true, 720, 0, 175, 800, 450},
        FitCase{"ResizedTall", 500, 900, 1280, 720, 0, true, 720, 0, 309.375f, 500, 281.25f},
        FitCase{"ResizedWide", 1000, 400, 1280, 720, 0, true, 720, 144.4444f, 0, 711.1111f, 400},
        FitCase{"ResizedTiny", 1, 1, 1280, 720, 0, true, 720, 0, 0.21875f, 1, 0.5625f},
        // Desktop full screen on a 21:9 monitor.
        FitCase{"FullScreenUltraWide", 3440, 1440, 1280, 720, 0, true, 720, 440, 0, 2560, 1440},
        // High-density drawables: twice the points of a 1280 x 720 window, and a 16:10
        // laptop panel at 2880 x 1800.
        FitCase{"HighDensitySameShape", 2560, 1440, 1280, 720, 0, true, 720, 0, 0, 2560, 1440},
        FitCase{"HighDensityLaptop", 2880, 1800, 1280, 720, 0, true, 720, 0, 90, 2880, 1620},
        // After start-up the game's drawing area must not change under it: AdjustHeight
        // letterboxes the area it already has, Stretch keeps stretching.
        FitCase{"AdjustHeightResized", 800, 800, 1280, 800, 1, true, 800, 0, 150, 800, 500},
        FitCase{"StretchResized", 640, 640, 1280, 720, 2, true, 720, 0, 0, 640, 640}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(DrawingAreaFit, AMinimisedWindowGivesAnEmptyViewportAndKeepsTheArea) {
    for (const TwoFloats& window :
         {TwoFloats(0, 0), TwoFloats(0, 720), TwoFloats(1280, 0), TwoFloats(-1, 5)}) {
        for (int mode : {0, 1, 2}) {
            const DrawingAreaFit fit = fitDrawingArea(window, TwoFloats(1280, 720), mode);
            EXPECT_FLOAT_EQ(fit.drawingAreaSize.x, 1280.0f);
            EXPECT_FLOAT_EQ(fit.drawingAreaSize.y, 720.0f);
            EXPECT_FLOAT_EQ(fit.viewport.width, 0.0f);
            EXPECT_FLOAT_EQ(fit.viewport.height, 0.0f);
        }
    }
}

} // namespace
