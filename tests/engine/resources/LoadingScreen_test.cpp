// ctest-label: sanitizer
#include "resources/LoadingScreen.h"

#include "helper/DebugFile.h"
#include "support/LoadingScreenFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Twenty-five load steps of the tests' own, as many of each kind as a game might bring:
// six atlases, eleven single images (tiny PNGs), a font and seven sounds (missing files,
// which still get a silent decoder).
class FixtureImage : public SingleImage {
  public:
    explicit FixtureImage(std::wstring name_) : name(std::move(name_)) {}
    std::wstring getName() override { return name; }
    std::wstring name;
};

void addFixtureResources(ResourceList& resources) {
    static const std::string png =
        testsupport::readBytes(testsupport::sourceDir() + "/tests/data/images/rgba_2x2.png");
    static const AtlasSubImage table[] = {{L"Whole", L"FixtureAtlas", 0.0f, 0.0f, 1.0f, 1.0f}};
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    for (int i = 0; i < 6; ++i) {
        auto atlas = std::make_shared<TextureAtlas>();
        atlas->data = bytes;
        atlas->dataSize = static_cast<uint32_t>(png.size());
        atlas->subImageCount = 1;
        atlas->subImages = table;
        resources.addTextureAtlas(atlas);
    }
    for (int i = 0; i < 11; ++i) {
        auto image = std::make_shared<FixtureImage>(L"Image" + std::to_wstring(i));
        image->data = bytes;
        image->dataSize = static_cast<uint32_t>(png.size());
        resources.addSingleImage(image);
    }
    resources.addFont(std::make_shared<Font>(Font{L"/fonts/Face.ttf", 12.0f, L"Small"}));
    for (int i = 0; i < 7; ++i)
        resources.addSoundFile(L"/nowhere/Sound" + std::to_wstring(i) + L".ogg");
}

// Leaving the loading screen half way (the window closed) stops its decoding threads before
// what they use goes: nothing to see but what the sanitizers see.
class LoadingScreenUnderSanitizers : public LoadingScreenTest {};

TEST_F(LoadingScreenUnderSanitizers, DestroyedHalfWayWhileDecodingAhead) {
    makeScreen(addFixtureResources);
    screen->setDecodeAhead(true);
    for (int i = 0; i < 3; ++i)
        frame();
    screen.reset();
    SUCCEED();
}

TEST_F(LoadingScreenTest, EmptyListsFadeOutAtOnce) {
    makeScreen();
    frame();
    EXPECT_EQ(screen->getTotalItems(), 1);
    EXPECT_EQ(screen->getLoadedItems(), 1);
    EXPECT_GT(screen->getFade(), 0.0f);
    EXPECT_TRUE(fakeDrawer->callsOf(L"loadTextureAtlas").empty());
    EXPECT_EQ(framesUntilHandOver(1), 50);
}

TEST_F(LoadingScreenTest, SoundWithoutDecoderIsCountedButNeverReachesTheSounder) {
    DebugFile::instance().setActive(true);
    makeScreen();
    application->resources.addSoundFile(L"/nowhere/Noise.wav");
    application->resources.addSoundFile(L"/nowhere/Missing.ogg");
    EXPECT_EQ(frame(), L"");
    EXPECT_EQ(screen->getLoadedItems(), 1);
    EXPECT_TRUE(sounder->addedSounds.empty());
    EXPECT_NE(
        testsupport::newestDebugLog().find("LoadingScreen: No decoder for the sound file /nowhere/Noise.wav"),
        std::string::npos);
    // A missing file still gets a (silent) loader; the decoder logs the problem.
    EXPECT_EQ(frame(), L"sound:Missing");
    EXPECT_EQ(screen->getLoadedItems(), 2);
    EXPECT_GT(screen->getFade(), 0.0f);
    DebugFile::instance().setActive(false);
}

TEST_F(LoadingScreenTest, ShaderAndFolderStepsAndEmptyFoldersCostNothing) {
    testsupport::TempDir empty("loading-empty");
    testsupport::TempDir pictures("loading-pictures");
    testsupport::writeBytes(
        pictures.file("Sand.png"),
        testsupport::readBytes(testsupport::sourceDir() + "/tests/data/images/rgba_2x2.png"));
    makeScreen();
    ResourceList& resources = application->resources;
    resources.addImageFolder(empty.filePath());
    resources.addImageFolder(pictures.filePath());
    resources.addImageFolder(empty.filePath());
    auto shader = std::make_shared<ShaderDescription>();
    shader->name = L"Glow";
    resources.addShader(shader);
    resources.addFont(std::make_shared<Font>(Font{L"/fonts/Janitor.ttf", 12.0f, L"Small"}));

    EXPECT_EQ(frame(), L"image:Sand");
    EXPECT_EQ(screen->getTotalItems(), 3);
    frame();
    EXPECT_EQ(fakeDrawer->callsOf(L"loadShader").at(0).name, L"Glow");
    EXPECT_EQ(frame(), L"font:Janitor");
    EXPECT_GT(screen->getFade(), 0.0f);
}

TEST_F(LoadingScreenTest, ProgressOnlyRisesAndTheGridStaysInRange) {
    makeScreen(addFixtureResources);
    float previous = 0.0f;
    for (int n = 1; n <= 30; ++n) {
        frame();
        const float progress = screen->getShownProgress();
        EXPECT_GE(progress, previous);
        EXPECT_LE(progress, static_cast<float>(screen->getLoadedItems()) / screen->getTotalItems());
        previous = progress;
        // Background, 144 squares, then the fade once it has begun.
        const auto rects = fakeDrawer->callsOf(L"fillRect");
        ASSERT_EQ(rects.size(), n >= 25 ? 146u : 145u);
        for (int r = 0; r < LoadingScreen::gridRows; ++r) {
            for (int c = 0; c < LoadingScreen::gridColumns; ++c) {
                const float v = screen->getCell(r, c);
                ASSERT_GE(v, 0.0f);
                ASSERT_LE(v, 1.0f);
            }
        }
    }
    EXPECT_EQ(previous, 1.0f);
}

TEST_F(LoadingScreenTest, SquaresAreCentredAndColouredByBrightness) {
    makeScreen(addFixtureResources);
    frame();
    frame();
    // A square drawn at full brightness is the lit colour and fills its cell; at 0 it is the
    // unlit colour with no size. Cells are 80 x 80 in a 1280 x 720 area.
    bool sawLit = false;
    const auto rects = fakeDrawer->callsOf(L"fillRect");
    EXPECT_EQ(rects[0].colour.x, 0.0f); // background first
    for (size_t i = 1; i < rects.size(); ++i) {
        const FakeDrawer::Call& square = rects[i];
        const int r = static_cast<int>(i - 1) / 16;
        const int c = static_cast<int>(i - 1) % 16;
        EXPECT_FLOAT_EQ(square.pos.x + square.size.x / 2, (c + 0.5f) * 80.0f);
        EXPECT_FLOAT_EQ(square.pos.y + square.size.y / 2, (r + 0.5f) * 80.0f);
        EXPECT_FLOAT_EQ(square.size.x, 80.0f * square.alpha);
        const float v = square.alpha;
        EXPECT_NEAR(square.colour.x, 0.5f * v + 0.8f * (1 - v), 1e-6);
        EXPECT_NEAR(square.colour.y, 0.67058825f * v + 0.40392157f * (1 - v), 1e-6);
        EXPECT_NEAR(square.colour.z, 0.8509804f * v + 0.40392157f * (1 - v), 1e-6);
        sawLit = sawLit || v > 0.9f;
    }
    EXPECT_TRUE(sawLit);
}

TEST(LoadingScreenGrid, SpiralStaysInsideTheGrid) {
    int minColumn = 99, maxColumn = -1, minRow = 99, maxRow = -1;
    for (int i = 0; i <= 100000; ++i) {
        int column = 0;
        int row = 0;
        LoadingScreen::spiralCell(i / 100000.0f, column, row);
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    // The radius of 4.41 cells keeps every lit cell within columns 3 to 12 and rows 0 to 8.
    EXPECT_GE(minColumn, 3);
    EXPECT_LE(maxColumn, 12);
    EXPECT_EQ(minRow, 0);
    EXPECT_EQ(maxRow, 8);
    int column = 0;
    int row = 0;
    LoadingScreen::spiralCell(0.0f, column, row);
    EXPECT_EQ(column, 8);
    EXPECT_EQ(row, 4);
}

} // namespace
