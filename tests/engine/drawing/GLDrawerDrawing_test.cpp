// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// What both renderers put on screen, read back pixel by pixel: every test runs once with
// the fixed-function drawer and once with the shader drawer, to the same tolerances. Unless
// a test says otherwise the drawing area equals the window, so one unit is one pixel;
// sampled pixels keep at least one pixel away from edges, where filtering blends.
#include "drawing/GLDrawerBase.h"

#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

using testsupport::DrawerKind;
using testsupport::GLDrawerTest;
using testsupport::LogWatch;
using testsupport::Rgb;
using testsupport::solidImage;

namespace {

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};
const ThreeFloats noTint(1, 1, 1);
const float halfTurn = 3.14159265f;

// Left half one colour, right half another.
ImageData twoColourImage(int width, int height, Rgb left, Rgb right) {
    ImageData image = solidImage(width, height, left);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) {
            unsigned char* p = image.pixels.get() + (y * width + x) * 4;
            p[0] = static_cast<unsigned char>(right.r);
            p[1] = static_cast<unsigned char>(right.g);
            p[2] = static_cast<unsigned char>(right.b);
        }
    return image;
}

struct Probe {
    int x;
    int y;
    Rgb expected;
};

} // namespace

class DrawingTest : public GLDrawerTest, public ::testing::WithParamInterface<DrawerKind> {
  protected:
    void SetUp() override { kind = GetParam(); }
    bool shader() const { return kind == DrawerKind::Shader; }
    void expectPixels(const std::vector<Probe>& probes, int tolerance) {
        for (const Probe& probe : probes)
            EXPECT_TRUE(pixelNear(probe.x, probe.y, probe.expected, tolerance));
    }
};

TEST_P(DrawingTest, ColourAndAlphaArePremultiplied) {
    if (!openDrawer(40, 10))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(8, 8, white), L"White");
    drawer->loadSingleImage(solidImage(8, 8, white, 128), L"HalfWhite");
    drawer->beginFrame();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(40, 10), ThreeFloats(0, 0, 1), 1.0f);
    // Tint and alpha: (1, 0.5, 0) x 0.5 added over blue x (1 - 0.5).
    drawer->drawImage(L"White", TwoFloats(0, 0), TwoFloats(1, 1), ThreeFloats(1, 0.5f, 0), 0.5f);
    // A half-transparent picture: its premultiplied texels over blue.
    drawer->drawImage(L"HalfWhite", TwoFloats(10, 0), TwoFloats(1, 1), noTint, 1.0f);
    // Untextured rectangles premultiply the same way.
    drawer->fillRect(TwoFloats(20, 0), TwoFloats(8, 8), ThreeFloats(0, 1, 0), 0.25f);
    // Alpha 0 leaves the background as it was.
    drawer->drawImage(L"White", TwoFloats(30, 0), TwoFloats(1, 1), noTint, 0.0f);
    readBack();
    expectPixels({{4, 4, Rgb{128, 64, 128}},
                  {14, 4, Rgb{128, 128, 255}},
                  {24, 4, Rgb{0, 64, 191}},
                  {34, 4, Rgb{0, 0, 255}}},
                 2);
}

TEST_P(DrawingTest, ImagesArePlacedByTheirTopLeftCornerAndScaled) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(16, 8, white), L"Block");
    drawer->beginFrame();
    drawer->drawImage(L"Block", TwoFloats(10, 20), TwoFloats(2, 3), noTint, 1.0f); // 32 x 24
    readBack();
    expectPixels({{11, 21, white},
                  {40, 21, white},
                  {11, 42, white},
                  {40, 42, white},
                  {8, 30, black},
                  {43, 30, black},
                  {25, 18, black},
                  {25, 45, black}},
                 2);
}

TEST_P(DrawingTest, PositiveAnglesTurnClockwise) {
    if (!openDrawer(128, 128))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(32, 8, white), L"Bar");
    drawer->beginFrame();
    // A quarter turn about the top-left corner: the bar, pointing right, now points down.
    drawer->drawRotatedImage(L"Bar", TwoFloats(40, 20), halfTurn / 2, TwoFloats(0, 0), TwoFloats(1, 1),
                             noTint, 1.0f);
    // About its centre, scaled twice: 64 x 16 around (100, 90) becomes 16 x 64.
    drawer->drawRotatedImage(L"Bar", TwoFloats(68, 82), halfTurn / 2, TwoFloats(16, 4), TwoFloats(2, 2),
                             noTint, 1.0f);
    readBack();
    expectPixels({{36, 40, white},
                  {33, 50, white},
                  {50, 23, black},
                  {44, 40, black},
                  {100, 59, white},
                  {100, 120, white},
                  {100, 56, black},
                  {100, 123, black},
                  {93, 90, white},
                  {106, 90, white},
                  {90, 90, black},
                  {110, 90, black}},
                 2);
}

TEST_P(DrawingTest, SubImagesShowTheirPartOfTheTexture) {
    if (!openDrawer(64, 32))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(twoColourImage(32, 16, Rgb{255, 0, 0}, Rgb{0, 255, 0}), L"RedGreen");
    // A padded atlas (48 -> 64 wide): red third, green two thirds.
    struct Atlas : TextureAtlas {
        AtlasSubImage table[2] = {{L"A", L"Atlas", 0.0f, 0.0f, 1.0f / 3.0f, 1.0f},
                                  {L"B", L"Atlas", 1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f}};
        Atlas() {
            subImageCount = 2;
            subImages = table;
        }
    } atlas;
    ImageData atlasImage = solidImage(48, 8, Rgb{0, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = atlasImage.pixels.get() + (y * 48 + x) * 4;
            p[0] = 255;
            p[1] = 0;
        }
    drawer->loadTextureAtlas(std::move(atlasImage), atlas);

    drawer->beginFrame();
    // Right half of RedGreen: 16 x 16 of green.
    drawer->drawSubImage(L"RedGreen", TwoFloats(0, 0), TwoFloats(0.5f, 0), TwoFloats(0.5f, 1),
                         TwoFloats(1, 1), noTint, 1.0f);
    // Atlas entry B: 32 x 8 of green, no red from A, no padding.
    drawer->drawImage(L"B", TwoFloats(20, 20), TwoFloats(1, 1), noTint, 1.0f);
    drawer->drawImage(L"A", TwoFloats(54, 20), TwoFloats(0.5f, 1), noTint, 1.0f);
    readBack();
    expectPixels({{1, 1, Rgb{0, 255, 0}},
                  {14, 14, Rgb{0, 255, 0}},
                  {17, 8, black},
                  {21, 24, Rgb{0, 255, 0}},
                  {50, 24, Rgb{0, 255, 0}},
                  {53, 24, black},
                  {55, 24, Rgb{255, 0, 0}},
                  {61, 24, Rgb{255, 0, 0}},
                  {63, 24, black}},
                 3);
}

TEST_P(DrawingTest, TiledImagesRepeatTheirTexture) {
    if (!openDrawer(64, 16))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(twoColourImage(8, 8, Rgb{255, 0, 0}, Rgb{0, 0, 255}), L"Tile");
    drawer->beginFrame();
    // Four repeats over 32 units: red and blue in runs of 4; offset by half a tile below.
    drawer->drawTiledImage(L"Tile", TwoFloats(0, 0), TwoFloats(32, 8), TwoFloats(0, 0), TwoFloats(4, 1),
                           noTint, 1.0f);
    drawer->drawTiledImage(L"Tile", TwoFloats(0, 8), TwoFloats(32, 8), TwoFloats(0.5f, 0), TwoFloats(4, 1),
                           noTint, 1.0f);
    readBack();
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    expectPixels({{1, 4, red},
                  {6, 4, blue},
                  {9, 4, red},
                  {14, 4, blue},
                  {25, 4, red},
                  {30, 4, blue},
                  {1, 12, blue},
                  {6, 12, red},
                  {30, 12, red},
                  {40, 4, black}},
                 3);
}

TEST_P(DrawingTest, LinesAreEightUnitsWideWithTheSoftEdgedDefaultTexture) {
    if (!openDrawer(128, 100))
        GTEST_SKIP() << skipReason;
    drawer->beginFrame();
    // An unknown image name falls back to "-default-line-".
    drawer->drawLine(L"NoSuchImage", TwoFloats(10, 50), TwoFloats(110, 50), noTint, 1.0f);
    drawer->drawLine(L"-default-line-", TwoFloats(60, 5), TwoFloats(60, 40), ThreeFloats(1, 0, 0), 1.0f);
    readBack();
    // Across the band, one row per texel of the alpha profile 2, 33, 192, 255, 255, 192, 33, 2.
    const int profile[8] = {2, 33, 192, 255, 255, 192, 33, 2};
    for (int i = 0; i < 8; ++i) {
        const int v = profile[7 - i];
        EXPECT_TRUE(pixelNear(40, 46 + i, Rgb{v, v, v}, 3)) << "row " << 46 + i;
    }
    EXPECT_TRUE(pixelNear(40, 45, black, 0));
    EXPECT_TRUE(pixelNear(40, 54, black, 0));
    EXPECT_TRUE(pixelNear(8, 50, black, 0));
    EXPECT_TRUE(pixelNear(112, 50, black, 0));
    // The vertical line is just as wide, in its colour.
    // Its band runs from texture column 0 on the left (start + offset) to 7 on the right.
    EXPECT_TRUE(pixelNear(57, 20, Rgb{33, 0, 0}, 3));
    EXPECT_TRUE(pixelNear(59, 20, Rgb{255, 0, 0}, 3));
    EXPECT_TRUE(pixelNear(61, 20, Rgb{192, 0, 0}, 3));
    EXPECT_TRUE(pixelNear(55, 20, black, 0));
    EXPECT_TRUE(pixelNear(64, 20, black, 0));
    EXPECT_EQ(drawer->getImage(L"NoSuchImage"), nullptr) << "lines register no empty entry";
}

TEST_P(DrawingTest, ConnectedLinesCoverTheirRendererSSegments) {
    if (!openDrawer(100, 100))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(8, 8, white), L"Solid");
    const std::vector<float> widths(5, 5.0f);
    const std::vector<ThreeFloats> colours(5, noTint);
    const std::vector<float> alphas(5, 1.0f);
    drawer->beginFrame();
    // Three points: only the ends steer, nothing is drawn.
    drawer->drawConnectedLines(L"Solid", {TwoFloats(0, 20), TwoFloats(50, 20), TwoFloats(90, 20)}, widths,
                               colours, alphas);
    // Four points: exactly one band, 2 x 5 wide: from the second point to the third with
    // the fixed-function drawer, over the first two with the shader drawer.
    drawer->drawConnectedLines(L"Solid",
                               {TwoFloats(0, 50), TwoFloats(20, 50), TwoFloats(60, 50), TwoFloats(80, 50)},
                               widths, colours, alphas);
    // Mismatched per-point lists draw nothing rather than read past their ends.
    drawer->drawConnectedLines(
        L"Solid",
        {TwoFloats(0, 80), TwoFloats(20, 80), TwoFloats(60, 80), TwoFloats(80, 80), TwoFloats(90, 80)},
        std::vector<float>(2, 5.0f), colours, alphas);
    readBack();
    expectPixels({{10, 20, black}, {50, 20, black}, {40, 80, black}, {70, 50, black}}, 0);
    if (shader())
        expectPixels({{1, 46, white},
                      {10, 50, white},
                      {18, 54, white},
                      {10, 44, black},
                      {10, 55, black},
                      {22, 50, black},
                      {40, 50, black}},
                     2);
    else
        expectPixels({{21, 45, white},
                      {40, 50, white},
                      {58, 54, white},
                      {40, 44, black},
                      {40, 55, black},
                      {10, 50, black}},
                     2);
}

TEST_P(DrawingTest, ConnectedLinesBlendColoursAlongTheStrip) {
    if (!openDrawer(100, 40))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(8, 8, white), L"Solid");
    const std::vector<TwoFloats> points = {TwoFloats(0, 20), TwoFloats(10, 20), TwoFloats(90, 20),
                                           TwoFloats(100, 20)};
    const std::vector<ThreeFloats> colours = {noTint, ThreeFloats(1, 0, 0), ThreeFloats(0, 0, 1), noTint};
    drawer->beginFrame();
    drawer->drawConnectedLines(L"Solid", points, std::vector<float>(4, 6.0f), colours,
                               {1.0f, 1.0f, 0.5f, 1.0f});
    readBack();
    if (shader()) {
        // Its one segment runs from the first point (white) to the second (red).
        EXPECT_TRUE(pixelNear(1, 20, Rgb{255, 217, 217}, 4));
        EXPECT_TRUE(pixelNear(5, 20, Rgb{255, 115, 115}, 4));
        EXPECT_TRUE(pixelNear(50, 20, black, 0));
    } else {
        EXPECT_TRUE(pixelNear(11, 20, Rgb{252, 0, 1}, 4));
        EXPECT_TRUE(pixelNear(50, 20, Rgb{128, 0, 64}, 4));
        EXPECT_TRUE(pixelNear(89, 20, Rgb{3, 0, 127}, 4));
    }
}

TEST_P(DrawingTest, GradientsRunFromTopToBottom) {
    if (!openDrawer(40, 100))
        GTEST_SKIP() << skipReason;
    drawer->beginFrame();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(40, 100), ThreeFloats(0, 1, 0), 1.0f);
    drawer->fillGradientRect(TwoFloats(0, 0), TwoFloats(20, 100), ThreeFloats(1, 0, 0), ThreeFloats(0, 0, 1),
                             1.0f, 1.0f);
    // Fading in: transparent at the top, opaque white at the bottom, over green.
    drawer->fillGradientRect(TwoFloats(20, 0), TwoFloats(20, 100), noTint, noTint, 0.0f, 1.0f);
    readBack();
    expectPixels({{10, 0, Rgb{254, 0, 1}},
                  {10, 50, Rgb{126, 0, 129}},
                  {10, 99, Rgb{1, 0, 254}},
                  {30, 0, Rgb{1, 255, 1}},
                  {30, 50, Rgb{129, 255, 129}},
                  {30, 99, Rgb{254, 255, 254}}},
                 3);
}

TEST_P(DrawingTest, TheFrameBufferImageShowsWhatWasDrawnIntoItUpright) {
    if (!openDrawer(64, 48, 64, 48))
        GTEST_SKIP() << skipReason;
    drawer->beginFrame();
    drawer->startDrawingToFrameBuffer();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(64, 48), ThreeFloats(0, 0, 1), 1.0f);
    // Red marks the top-left corner of the drawing area.
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(20, 10), ThreeFloats(1, 0, 0), 1.0f);
    drawer->stopDrawingToFrameBuffer();
    // The window was untouched meanwhile.
    readBack();
    EXPECT_TRUE(pixelNear(5, 5, black, 0));
    drawer->drawImage(drawer->getFrameBufferImageName(), TwoFloats(0, 0), TwoFloats(1, 1), noTint, 1.0f);
    readBack();
    expectPixels(
        {{5, 5, Rgb{255, 0, 0}}, {18, 8, Rgb{255, 0, 0}}, {5, 40, Rgb{0, 0, 255}}, {40, 5, Rgb{0, 0, 255}}},
        2);
}

// The frame buffer has the drawing area's size whatever the window's: with the area
// letterboxed into a wider window, a fill over the whole buffer still fills all of it and
// an opaque picture drawn into it is not left out as lying off the window's viewport.
TEST_P(DrawingTest, TheFrameBufferIsFilledWholeInsideAWiderWindow) {
    if (!openDrawer(160, 48, 64, 48))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(20, 10, Rgb{255, 0, 0}), L"Red");
    drawer->beginFrame();
    drawer->startDrawingToFrameBuffer();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(64, 48), ThreeFloats(0, 0, 1), 1.0f);
    drawer->drawImage(L"Red", TwoFloats(0, 0), TwoFloats(1, 1), noTint, 1.0f);
    drawer->stopDrawingToFrameBuffer();
    drawer->drawImage(drawer->getFrameBufferImageName(), TwoFloats(0, 0), TwoFloats(1, 1), noTint, 1.0f);
    readBack();
    // The area sits in the middle of the window, from column 48 on.
    expectPixels({{48 + 5, 5, Rgb{255, 0, 0}},
                  {48 + 18, 8, Rgb{255, 0, 0}},
                  {48 + 5, 30, Rgb{0, 0, 255}},
                  {48 + 30, 20, Rgb{0, 0, 255}},
                  {48 + 60, 40, Rgb{0, 0, 255}},
                  {20, 20, black}},
                 2);
}

// The buffer keeps its pixels from frame to frame: a black fill over last frame's picture
// must blacken it, though the window itself was just cleared.
TEST_P(DrawingTest, TheFrameBufferIsRepaintedInTheNextFrame) {
    if (!openDrawer(64, 48, 64, 48))
        GTEST_SKIP() << skipReason;
    for (const ThreeFloats& fill : {ThreeFloats(1, 1, 1), ThreeFloats(0, 0, 0)}) {
        drawer->beginFrame();
        drawer->startDrawingToFrameBuffer();
        drawer->fillRect(TwoFloats(0, 0), TwoFloats(64, 48), fill, 1.0f);
        drawer->stopDrawingToFrameBuffer();
        drawer->drawImage(drawer->getFrameBufferImageName(), TwoFloats(0, 0), TwoFloats(1, 1), noTint, 1.0f);
        readBack();
        drawer->endFrame();
    }
    expectPixels({{5, 5, black}, {32, 24, black}, {60, 44, black}}, 2);
}

TEST_P(DrawingTest, TransformsAccumulateUntilTheNextFrame) {
    if (!openDrawer(100, 100))
        GTEST_SKIP() << skipReason;
    drawer->beginFrame();
    drawer->translate(TwoFloats(10, 20));
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(5, 5), noTint, 1.0f); // at 10..15, 20..25
    drawer->scale(TwoFloats(2, 2));
    drawer->fillRect(TwoFloats(10, 10), TwoFloats(5, 5), noTint, 1.0f); // at 30..40, 40..50
    readBack();
    expectPixels({{12, 22, white},
                  {9, 22, black},
                  {16, 22, black},
                  {31, 41, white},
                  {38, 48, white},
                  {29, 45, black},
                  {41, 45, black}},
                 0);

    drawer->beginFrame();
    // A quarter turn clockwise about (50, 50): a bar to the right becomes a bar downward.
    drawer->rotate(halfTurn / 2, TwoFloats(50, 50));
    drawer->fillRect(TwoFloats(50, 50), TwoFloats(30, 6), noTint, 1.0f);
    readBack();
    expectPixels({{47, 70, white}, {47, 45, black}, {60, 52, black}, {5, 5, black}}, 0);
}

TEST_P(DrawingTest, SubViewportsMoveTheOriginAndClip) {
    if (!openDrawer(200, 100, 400, 200))
        GTEST_SKIP() << skipReason; // half a pixel per unit
    drawer->beginFrame();
    drawer->setSubViewport(TwoFloats(200, 100), TwoFloats(100, 50));
    // Far larger than the sub-viewport: only its part shows.
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(1000, 1000), noTint, 1.0f);
    drawer->resetViewport();
    drawer->fillRect(TwoFloats(0, 180), TwoFloats(20, 20), ThreeFloats(1, 0, 0), 1.0f);
    readBack();
    expectPixels({{101, 51, white},
                  {148, 73, white},
                  {99, 60, black},
                  {151, 60, black},
                  {120, 49, black},
                  {120, 76, black},
                  {5, 95, Rgb{255, 0, 0}},
                  {11, 95, black}},
                 0);
}

// ---------------------------------------------------------------------------------------
// Fitting the drawing area into the window

struct AspectCase {
    const char* name;
    int windowWidth, windowHeight, areaWidth, areaHeight, mode;
    float areaHeightAfter;
    float x, y, width, height; // viewport
};

// The whole drawing area in white shows exactly the viewport's pixels, black around them.
class ViewportTest : public GLDrawerTest {
  protected:
    static void expectViewport(const GLDrawerBase::Viewport& v, float x, float y, float width, float height) {
        EXPECT_NEAR(v.x, x, 0.01);
        EXPECT_NEAR(v.y, y, 0.01);
        EXPECT_NEAR(v.width, width, 0.01);
        EXPECT_NEAR(v.height, height, 0.01);
    }
    void expectOnlyViewportShown(const GLDrawerBase::Viewport& v) {
        drawer->beginFrame();
        drawer->fillRect(TwoFloats(0, 0), drawer->getDrawingAreaSize(), noTint, 1.0f);
        readBack();
        const int left = int(v.x), width = int(v.width), height = int(v.height);
        const int top = windowHeight - int(v.y) - height; // v.y counts from the bottom
        EXPECT_TRUE(pixelNear(left, top, white, 0));
        EXPECT_TRUE(pixelNear(left + width - 1, top + height - 1, white, 0));
        if (left > 0) {
            EXPECT_TRUE(pixelNear(left - 1, top, black, 0));
        }
        if (left + width < windowWidth) {
            EXPECT_TRUE(pixelNear(left + width, top, black, 0));
        }
        if (top > 0) {
            EXPECT_TRUE(pixelNear(left, top - 1, black, 0));
        }
        if (top + height < windowHeight) {
            EXPECT_TRUE(pixelNear(left, top + height, black, 0));
        }
    }
};

class AspectTest : public ViewportTest,
                   public ::testing::WithParamInterface<std::tuple<DrawerKind, AspectCase>> {
  protected:
    void SetUp() override { kind = std::get<0>(GetParam()); }
};

TEST_P(AspectTest, FitsTheDrawingAreaIntoTheWindow) {
    const AspectCase& c = std::get<1>(GetParam());
    LogWatch log;
    if (!openDrawer(c.windowWidth, c.windowHeight, c.areaWidth, c.areaHeight, c.mode))
        GTEST_SKIP() << skipReason;
    EXPECT_FLOAT_EQ(drawer->getWindowSize().x, float(c.windowWidth));
    EXPECT_FLOAT_EQ(drawer->getWindowSize().y, float(c.windowHeight));
    EXPECT_FLOAT_EQ(drawer->getDrawingAreaSize().x, float(c.areaWidth));
    EXPECT_FLOAT_EQ(drawer->getDrawingAreaSize().y, c.areaHeightAfter);
    const GLDrawerBase::Viewport& v = drawer->getViewport();
    expectViewport(v, c.x, c.y, c.width, c.height);
    EXPECT_TRUE(log.contains(logPrefix() + "Window dimensions: " + std::to_string(c.windowWidth) + "x" +
                             std::to_string(c.windowHeight)));
    expectOnlyViewportShown(v);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AspectTest,
    ::testing::Combine(
        testsupport::allDrawerKinds(),
        ::testing::Values(
            // Letterbox: bars above and below.
            AspectCase{"KeepRatioWide", 1920, 1200, 1280, 720, 0, 720.0f, 0.0f, 60.0f, 1920.0f, 1080.0f},
            // Pillarbox: bars left and right; 1280/720 x 400 = 711.1 wide.
            AspectCase{"KeepRatioTall", 1000, 400, 1280, 720, 0, 720.0f, 144.4444f, 0.0f, 711.1111f, 400.0f},
            AspectCase{"KeepRatioSame", 640, 360, 1280, 720, 0, 720.0f, 0.0f, 0.0f, 640.0f, 360.0f},
            // The drawing area grows to the window's shape.
            AspectCase{"AdjustHeight", 1920, 1200, 1280, 720, 1, 800.0f, 0.0f, 0.0f, 1920.0f, 1200.0f},
            AspectCase{"Stretch", 1000, 400, 1280, 720, 2, 720.0f, 0.0f, 0.0f, 1000.0f, 400.0f})),
    [](const ::testing::TestParamInfo<std::tuple<DrawerKind, AspectCase>>& info) {
        return std::string(testsupport::drawerKindName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

class ResizeTest : public ViewportTest, public ::testing::WithParamInterface<DrawerKind> {
  protected:
    void SetUp() override { kind = GetParam(); }
};

TEST_P(ResizeTest, ResizingTheWindowRefitsTheSameDrawingArea) {
    if (!openDrawer(640, 360, 1280, 720, AspectMode::KeepRatio))
        GTEST_SKIP() << skipReason;
    // A square window: bars above and below; then a wide one: bars at the sides; then back.
    struct Step {
        int width, height;
        float x, y, w, h;
    };
    for (const Step& step : {Step{400, 400, 0, 87.5f, 400, 225}, Step{600, 200, 122.2222f, 0, 355.5556f, 200},
                             Step{640, 360, 0, 0, 640, 360}}) {
        SDL_SetWindowSize(window->sdlWindow(), step.width, step.height);
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window->sdlWindow(), &drawableWidth, &drawableHeight);
        if (drawableWidth != step.width || drawableHeight != step.height)
            GTEST_SKIP() << "the window system did not resize the window";
        LogWatch log;
        drawer->resize(step.width, step.height);
        windowWidth = step.width;
        windowHeight = step.height;
        EXPECT_FLOAT_EQ(drawer->getWindowSize().x, float(step.width));
        EXPECT_FLOAT_EQ(drawer->getDrawingAreaSize().x, 1280.0f);
        EXPECT_FLOAT_EQ(drawer->getDrawingAreaSize().y, 720.0f);
        const GLDrawerBase::Viewport& v = drawer->getViewport();
        expectViewport(v, step.x, step.y, step.w, step.h);
        EXPECT_TRUE(log.contains(logPrefix() + "Window resized to " + std::to_string(step.width) + "x" +
                                 std::to_string(step.height)));
        expectOnlyViewportShown(v);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ResizeTest, testsupport::allDrawerKinds(),
                         testsupport::drawerKindParamName);

TEST_P(DrawingTest, KeepRatioLogsTheViewport) {
    LogWatch log;
    if (!openDrawer(1920, 1200, 1280, 720, AspectMode::KeepRatio))
        GTEST_SKIP() << skipReason;
    EXPECT_TRUE(log.contains(logPrefix() + "KeepRatio; setting viewport to: 0x60 : 1920x1080"));
    EXPECT_TRUE(log.contains(logPrefix() + "Drawing area dimensions: 1280x720"));
    EXPECT_TRUE(log.contains(logPrefix() + "Frame buffer initialised."));
    // The shader drawer starts GLEW once per process, and an earlier test may have.
    if (!shader()) {
        EXPECT_TRUE(log.contains("GLImmediateDrawer: GLEW initalised. Using version: "));
    }
}

TEST_P(DrawingTest, ScreenRowsOfAnyWidthAreReadTightlyPacked) {
    if (!openDrawer(37, 5))
        GTEST_SKIP() << skipReason;
    drawer->beginFrame();
    drawer->fillRect(TwoFloats(36, 4), TwoFloats(1, 1), ThreeFloats(1, 0, 0), 1.0f); // bottom-right pixel
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(1, 1), ThreeFloats(0, 1, 0), 1.0f);  // top-left pixel
    readBack();
    ASSERT_EQ(pixels.size(), 37u * 5u * 3u);
    // Bottom row first: the red pixel ends the first row, the green one starts the last.
    EXPECT_EQ(pixels[36 * 3 + 0], 255);
    EXPECT_EQ(pixels[(4 * 37) * 3 + 1], 255);
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawingTest, testsupport::allDrawerKinds(),
                         testsupport::drawerKindParamName);
