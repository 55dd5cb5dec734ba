// The game's own resource list: what it holds, in which order, and how the loading screen
// works through it.

#include "game/GameResources.h"
#include "helper/FilePath.h"
#include "resources/ResourceList.h"
#include "support/LoadingScreenFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies the names in index order, so comparing the result with a literal vector checks count,
// order and spelling in one step.
std::vector<std::wstring> imageNames(const ResourceList& resources) {
    std::vector<std::wstring> names;
    for (int i = 0; i < resources.getNumSingleImages(); ++i) {
        names.push_back(resources.getSingleImage(i)->getName());
    }
    return names;
}

// Takes each atlas's name from its first sub-image, so every atlas in the list must have at least
// one; an empty table would be indexed out of bounds here.
std::vector<std::wstring> atlasNames(const ResourceList& resources) {
    std::vector<std::wstring> names;
    for (int i = 0; i < resources.getNumTextureAtlases(); ++i) {
        names.push_back(resources.getTextureAtlas(i)->subImages[0].atlasName);
    }
    return names;
}

// Adding, dropping or swapping a resource fails here, and the same change must then be made in
// gameItems and in the frame counts of the loading tests below.
TEST(ResourceList, GameResourcesInTheirOrder) {
    ResourceList resources;
    addGameResources(resources);
    EXPECT_EQ(atlasNames(resources),
              (std::vector<std::wstring>{L"OctopusAtlas", L"PoseidonAtlas", L"SkyAtlas", L"MainAtlas",
                                         L"BigAnimalAtlas", L"UnderseaAtlas"}));
    EXPECT_EQ(imageNames(resources),
              (std::vector<std::wstring>{L"Island", L"Waves", L"PoseidonHand", L"Journal", L"PoseidonHead",
                                         L"MoonEnd", L"Title", L"HowToPlay", L"BikiniWhale",
                                         L"ClotheslineMissile", L"UnderseaSand"}));
    // Together with the 6 atlases, 11 single images, 1 font and 7 sounds, these zeros account for
    // the total of 25 steps that the loading tests expect.
    EXPECT_EQ(resources.getNumImageFolders(), 0);
    EXPECT_EQ(resources.getNumShaders(), 0);

    const FilePath exeDir = FilePath::getExecutableDir();
    // An ASSERT, because the lines after it index font 0 and must not run on an empty list.
    ASSERT_EQ(resources.getNumFonts(), 1);
    EXPECT_EQ(resources.getFont(0)->path, exeDir.join(L"fonts").join(L"Janitor.ttf").str());
    EXPECT_EQ(resources.getFont(0)->size, 28.0f);
    EXPECT_EQ(resources.getFont(0)->name, L"JournalFont0");

    const std::vector<std::wstring> sounds = {L"LaudanumDrone.ogg", L"Music.ogg",        L"SFXDrink.ogg",
                                              L"SFXLaudanum.ogg",   L"SFXLoseHeart.ogg", L"SFXPunch.ogg",
                                              L"SFXWriting.ogg"};
    // Stops the test before the loop asks for a sound the list may not hold.
    ASSERT_EQ(resources.getNumSoundFiles(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(resources.getSoundFile(i), exeDir.join(L"sounds").join(sounds[i]).str());
    }
}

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

// Decoding ahead is not turned on here, so each of the first 25 frames must finish exactly one
// step, and frame() answers with that step as kind and name.
TEST_F(LoadingScreenTest, GameResourcesLoadOnePerFrameInListOrder) {
    makeScreen(addGameResources);
    const std::vector<std::wstring>& expected = gameItems;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int frameNumber = static_cast<int>(i) + 1;
        EXPECT_EQ(frame(), expected[i]) << "frame " << frameNumber;
        // The total has to be complete from the first frame on, not grow as items load.
        EXPECT_EQ(screen->getTotalItems(), 25);
        EXPECT_EQ(screen->getLoadedItems(), frameNumber);
        // The fade starts on the frame that finishes the last step, not before.
        EXPECT_EQ(screen->getFade() > 0.0f, frameNumber == 25) << "frame " << frameNumber;
    }
    // This is frame 26, which is why the count below goes on from 26. The fade is 0.02 on frame 25
    // and reaches 1 after 49 more frames, on frame 74.
    EXPECT_EQ(frame(), L"") << "nothing is loaded twice";
    EXPECT_TRUE(application->stateChanges.empty());
    // 0.02 per frame from frame 25: the start state is asked for 49 frames later.
    EXPECT_EQ(framesUntilHandOver(26), 74);
    EXPECT_EQ(application->stateChanges, std::vector<std::wstring>{L"-start state-"});
}

// Picks out steps by counting frames, so it depends on the list order: step 1 is the first atlas,
// step 7 (1 + 6) Island, and step 18 (7 + 11) the font, after the ten remaining images.
TEST_F(LoadingScreenTest, DecodedPicturesReachTheDrawerWithTheirSizeAndTable) {
    makeScreen(addGameResources);
    frame(); // OctopusAtlas
    // Exactly one call after one frame, which also makes index 0 below valid.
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
    makeScreen(addGameResources);
    // Set before the first frame, so that the whole list goes through the worker threads.
    screen->setDecodeAhead(true);
    std::vector<std::wstring> loaded;
    int frames = 0;
    // The frame limit keeps a decode that never finishes from hanging the test: the loop ends and
    // the comparison with gameItems fails instead.
    while (screen->getLoadedItems() < 25 && frames < 100000) {
        const int before = screen->getLoadedItems();
        const std::wstring what = frame();
        ++frames;
        EXPECT_LE(screen->getLoadedItems() - before, 1);
        // A frame names a step exactly when the loaded count moved, so neither a silent load nor a
        // name without a load gets through.
        EXPECT_EQ(what.empty(), screen->getLoadedItems() == before) << "frame " << frames;
        if (what == L"atlas:OctopusAtlas" || what == L"image:Island") {
            // Index 0 is the right call for both, since OctopusAtlas is the first atlas and Island
            // the first single image.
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
    // Counting starts from 0 after the last step's frame, so this is the same 49 frames as 74 - 25
    // in the test without decoding ahead.
    EXPECT_EQ(framesUntilHandOver(0), 49);
    EXPECT_EQ(application->stateChanges, std::vector<std::wstring>{L"-start state-"});
}

} // namespace
