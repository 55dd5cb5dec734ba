#include "resources/LoadingScreen.h"

#include "helper/DebugFile.h"
#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"
#include "support/TestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const float gameColours[12] = {0,    0,           0,           0.5f, 0.67058825f, 0.8509804f,
                               0.8f, 0.40392157f, 0.40392157f, 0,    0,           0};

class LoadingScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }

    void makeScreen(bool withGameResources) {
        application = std::make_unique<FakeApplication>(withGameResources);
        sounder = std::make_shared<FakeSounder>();
        fakeDrawer = std::make_shared<FakeDrawer>();
        drawer = fakeDrawer;
        screen = std::make_unique<LoadingScreen>(application.get(), sounder);
        screen->setColours(gameColours);
    }

    // One displayed frame; returns what it loaded ("atlas:Name", "image:Name", "font:Face",
    // "sound:Name"), or "" when it loaded nothing.
    std::wstring frame() {
        fakeDrawer->clear();
        const size_t soundsBefore = sounder->addedSounds.size();
        screen->draw(drawer, 0.0f);
        std::wstring loaded;
        for (const FakeDrawer::Call& call : fakeDrawer->calls) {
            if (call.op == L"loadTextureAtlas")
                loaded += L"atlas:" + call.name;
            if (call.op == L"loadSingleImage")
                loaded += L"image:" + call.name;
            if (call.op == L"loadFont")
                loaded += L"font:" + call.text;
        }
        if (sounder->addedSounds.size() > soundsBefore)
            loaded += L"sound:" + sounder->addedSounds.back();
        return loaded;
    }

    // Frames until the start state is asked for (at most `limit`); returns that frame's number.
    int framesUntilHandOver(int framesSoFar, int limit = 500) {
        for (int n = framesSoFar + 1; n <= limit; ++n) {
            frame();
            if (!application->stateChanges.empty()) {
                return n;
            }
        }
        return -1;
    }

    std::unique_ptr<FakeApplication> application;
    std::shared_ptr<FakeSounder> sounder;
    std::shared_ptr<FakeDrawer> fakeDrawer;
    std::shared_ptr<Drawer> drawer;
    std::unique_ptr<LoadingScreen> screen;
};

// The game's resources in the order they load.
const std::vector<std::wstring> gameItems = {
    L"atlas:OctopusAtlas",   L"atlas:PoseidonAtlas", L"atlas:SkyAtlas",      L"atlas:MainAtlas",
    L"atlas:BigAnimalAtlas", L"atlas:UnderseaAtlas", L"image:Island",        L"image:Waves",
    L"image:PoseidonHand",   L"image:Journal",       L"image:PoseidonHead",  L"image:MoonEnd",
    L"image:Title",          L"image:HowToPlay",     L"image:BikiniWhale",   L"image:ClotheslineMissile",
    L"image:UnderseaSand",   L"font:Janitor",        L"sound:LaudanumDrone", L"sound:Music",
    L"sound:SFXDrink",       L"sound:SFXLaudanum",   L"sound:SFXLoseHeart",  L"sound:SFXPunch",
    L"sound:SFXWriting",
};

TEST_F(LoadingScreenTest, GameResourcesLoadOnePerFrameInListOrder) {
    makeScreen(true);
    const std::vector<std::wstring>& expected = gameItems;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int frameNumber = static_cast<int>(i) + 1;
        EXPECT_EQ(frame(), expected[i]) << "frame " << frameNumber;
        EXPECT_EQ(screen->getTotalItems(), 25);
        EXPECT_EQ(screen->getLoadedItems(), frameNumber);
        // The fade starts on the frame that finishes the last step, not before.
        EXPECT_EQ(screen->getFade() > 0.0f, frameNumber == 25) << "frame " << frameNumber;
    }
    EXPECT_EQ(frame(), L"") << "nothing is loaded twice";
    EXPECT_TRUE(application->stateChanges.empty());
    // 0.02 per frame from frame 25: the start state is asked for 49 frames later.
    EXPECT_EQ(framesUntilHandOver(26), 74);
    EXPECT_EQ(application->stateChanges, std::vector<std::wstring>{L"-start state-"});
}

TEST_F(LoadingScreenTest, DecodedPicturesReachTheDrawerWithTheirSizeAndTable) {
    makeScreen(true);
    frame(); // OctopusAtlas
    ASSERT_EQ(fakeDrawer->callsOf(L"loadTextureAtlas").size(), 1u);
    const FakeDrawer::Call atlas = fakeDrawer->callsOf(L"loadTextureAtlas")[0];
    EXPECT_TRUE(atlas.hadPixels);
    EXPECT_EQ(atlas.imageWidth, 1024);
    EXPECT_EQ(atlas.imageHeight, 512);
    EXPECT_EQ(atlas.subImageCount, 2);
    for (int i = 0; i < 6; ++i)
        frame(); // the other atlases, then Island
    const FakeDrawer::Call island = fakeDrawer->callsOf(L"loadSingleImage").at(0);
    EXPECT_TRUE(island.hadPixels);
    EXPECT_EQ(island.imageWidth, 1024);
    EXPECT_EQ(island.imageHeight, 269);
    for (int i = 0; i < 11; ++i)
        frame();
    const FakeDrawer::Call font = fakeDrawer->callsOf(L"loadFont").at(0);
    EXPECT_EQ(font.text, L"Janitor");
    EXPECT_EQ(font.number, 28.0f);
    EXPECT_EQ(font.name, L"JournalFont0");
}

// Decoded ahead on worker threads (as in the game), the pictures reach the drawer in the
// same order and sizes; a frame whose picture is still being decoded loads nothing (the grid
// goes on), no frame loads two, and the hand-over comes 49 frames after the last step.
TEST_F(LoadingScreenTest, PicturesDecodedAheadKeepTheOrderAndAtMostOneStepAFrame) {
    makeScreen(true);
    screen->setDecodeAhead(true);
    std::vector<std::wstring> loaded;
    int frames = 0;
    while (screen->getLoadedItems() < 25 && frames < 100000) {
        const int before = screen->getLoadedItems();
        const std::wstring what = frame();
        ++frames;
        EXPECT_LE(screen->getLoadedItems() - before, 1);
        EXPECT_EQ(what.empty(), screen->getLoadedItems() == before) << "frame " << frames;
        if (what == L"atlas:OctopusAtlas" || what == L"image:Island") {
            const FakeDrawer::Call load =
                fakeDrawer->callsOf(what == L"image:Island" ? L"loadSingleImage" : L"loadTextureAtlas").at(0);
            EXPECT_TRUE(load.hadPixels);
            EXPECT_EQ(load.imageWidth, 1024);
            EXPECT_EQ(load.imageHeight, what == L"image:Island" ? 269 : 512);
        }
        if (!what.empty())
            loaded.push_back(what);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loaded, gameItems);
    EXPECT_EQ(framesUntilHandOver(0), 49);
    EXPECT_EQ(application->stateChanges, std::vector<std::wstring>{L"-start state-"});
}

// Leaving the loading screen half way (the window closed) stops its decoding threads.
TEST_F(LoadingScreenTest, DestroyedHalfWayWhileDecodingAhead) {
    makeScreen(true);
    screen->setDecodeAhead(true);
    for (int i = 0; i < 3; ++i)
        frame();
    screen.reset();
    SUCCEED();
}

TEST_F(LoadingScreenTest, EmptyListsFadeOutAtOnce) {
    makeScreen(false);
    frame();
    EXPECT_EQ(screen->getTotalItems(), 1);
    EXPECT_EQ(screen->getLoadedItems(), 1);
    EXPECT_GT(screen->getFade(), 0.0f);
    EXPECT_TRUE(fakeDrawer->callsOf(L"loadTextureAtlas").empty());
    EXPECT_EQ(framesUntilHandOver(1), 50);
}

TEST_F(LoadingScreenTest, SoundWithoutDecoderIsCountedButNeverReachesTheSounder) {
    DebugFile::instance().setActive(true);
    makeScreen(false);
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
        testsupport::readBytes(testsupport::sourceDir() + "/assets/images/UnderseaSand.png"));
    makeScreen(false);
    ResourceList& resources = application->resources;
    resources.addImageFolder(empty.filePath());
    resources.addImageFolder(pictures.filePath());
    resources.addImageFolder(empty.filePath());
    auto shader = std::make_shared<ShaderDescription>();
    shader->name = L"Glow";
    resources.addShader(shader);
    auto font = std::make_shared<Font>();
    font->path = L"/fonts/Janitor.ttf";
    font->size = 12.0f;
    font->name = L"Small";
    resources.addFont(font);

    EXPECT_EQ(frame(), L"image:Sand");
    EXPECT_EQ(screen->getTotalItems(), 3);
    frame();
    EXPECT_EQ(fakeDrawer->callsOf(L"loadShader").at(0).name, L"Glow");
    EXPECT_EQ(frame(), L"font:Janitor");
    EXPECT_GT(screen->getFade(), 0.0f);
}

TEST_F(LoadingScreenTest, ProgressOnlyRisesAndTheGridStaysInRange) {
    makeScreen(true);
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
    makeScreen(true);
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
