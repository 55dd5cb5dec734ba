#include "resources/ResourceList.h"

#include "game/GameResources.h"
#include "pictures/Pictures.h"
#include "helper/FilePath.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

class CountingLoader : public SoundFileLoader {
  public:
    explicit CountingLoader(std::wstring path_) : path(std::move(path_)) {}
    int read(float*, int64_t&, int, int startFrame) override { return startFrame; }
    int64_t getLength() const override { return 0; }
    float getSampleRate() const override { return 44100.0f; }
    int getNumChannels() const override { return 2; }
    std::wstring getName() const override { return FilePath(path).getFileNameWithoutExtension(); }
    std::wstring path;
};

class CountingCreator : public SoundFileLoader::Creator {
  public:
    std::shared_ptr<SoundFileLoader> create(const std::wstring& path) override {
        ++created;
        return std::make_shared<CountingLoader>(path);
    }
    int created = 0;
};

std::vector<std::wstring> imageNames(const ResourceList& resources) {
    std::vector<std::wstring> names;
    for (int i = 0; i < resources.getNumSingleImages(); ++i) {
        names.push_back(resources.getSingleImage(i)->getName());
    }
    return names;
}

std::vector<std::wstring> atlasNames(const ResourceList& resources) {
    std::vector<std::wstring> names;
    for (int i = 0; i < resources.getNumTextureAtlases(); ++i) {
        names.push_back(resources.getTextureAtlas(i)->subImages[0].atlasName);
    }
    return names;
}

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
    EXPECT_EQ(resources.getNumImageFolders(), 0);
    EXPECT_EQ(resources.getNumShaders(), 0);

    const FilePath exeDir = FilePath::getExecutableDir();
    ASSERT_EQ(resources.getNumFonts(), 1);
    EXPECT_EQ(resources.getFont(0)->path, exeDir.join(L"fonts").join(L"Janitor.ttf").str());
    EXPECT_EQ(resources.getFont(0)->size, 28.0f);
    EXPECT_EQ(resources.getFont(0)->name, L"JournalFont0");

    const std::vector<std::wstring> sounds = {L"LaudanumDrone.ogg", L"Music.ogg",        L"SFXDrink.ogg",
                                              L"SFXLaudanum.ogg",   L"SFXLoseHeart.ogg", L"SFXPunch.ogg",
                                              L"SFXWriting.ogg"};
    ASSERT_EQ(resources.getNumSoundFiles(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(resources.getSoundFile(i), exeDir.join(L"sounds").join(sounds[i]).str());
    }
}

TEST(ResourceList, EmptyListsWhenAskedFor) {
    ResourceList resources;
    EXPECT_EQ(resources.getNumTextureAtlases() + resources.getNumSingleImages() + resources.getNumFonts() +
                  resources.getNumSoundFiles(),
              0);
}

TEST(ResourceList, SoundLoadersAreChosenByExactExtension) {
    ResourceList resources;
    CountingCreator wav;
    CountingCreator second;
    resources.addSoundLoaderCreator(L"wav", &wav);
    resources.addSoundLoaderCreator(L"wav", &second); // the first registration stays

    EXPECT_TRUE(resources.createSoundLoader(L"/a/b.wav"));
    EXPECT_EQ(wav.created, 1);
    EXPECT_EQ(second.created, 0);
    for (const wchar_t* unknown : {L"/a/b.WAV", L"/a/b.mp3", L"/a/b", L"/a.wav/"}) {
        EXPECT_FALSE(resources.createSoundLoader(unknown)) << std::string(unknown, unknown + wcslen(unknown));
    }
    EXPECT_EQ(wav.created, 1);

    // "ogg" is registered from the start; a missing file still gives a (silent) loader.
    std::shared_ptr<SoundFileLoader> ogg = resources.createSoundLoader(L"/nowhere/Music.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->getName(), L"Music");
    EXPECT_EQ(ogg->getLength(), 0);
}

TEST(ResourceList, ListsKeepWhatIsAdded) {
    ResourceList resources;
    auto atlas = std::make_shared<SkyAtlas>();
    resources.addTextureAtlas(atlas);
    resources.addImageFolder(L"/pictures");
    resources.addSoundFile(L"/x.ogg");
    EXPECT_EQ(resources.getTextureAtlas(0), atlas);
    EXPECT_EQ(resources.getImageFolder(0), L"/pictures");
    EXPECT_EQ(resources.getSoundFile(0), L"/x.ogg");
}

} // namespace
