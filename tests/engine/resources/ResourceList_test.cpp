/*
 * Checks that a resource list starts empty, picks a sound loader by file extension and hands back
 * what was added to it. The stub creator counts its calls, so a test can tell which registration
 * answered a path. The loaders it makes hold only that path and deliver no sound.
 */
#include "resources/ResourceList.h"

#include "drawing/Drawer.h"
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
    // Leaves the buffer and the position untouched and hands the start frame straight back.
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

TEST(ResourceList, EmptyListsWhenAskedFor) {
    ResourceList resources;
    EXPECT_EQ(resources.getNumTextureAtlases() + resources.getNumSingleImages() + resources.getNumFonts() +
                  resources.getNumSoundFiles(),
              0);
}

TEST(ResourceList, SoundLoadersAreChosenByExactExtension) {
    ResourceList resources;
    // Registered by plain pointer, so both creators must outlive the last createSoundLoader call.
    CountingCreator wav;
    CountingCreator second;
    resources.addSoundLoaderCreator(L"wav", &wav);
    resources.addSoundLoaderCreator(L"wav", &second); // the first registration stays

    EXPECT_TRUE(resources.createSoundLoader(L"/a/b.wav"));
    EXPECT_EQ(wav.created, 1);
    EXPECT_EQ(second.created, 0);
    // In turn: wrong case, an unregistered extension, no extension, and a dot that belongs to a
    // folder's name.
    for (const wchar_t* unknown : {L"/a/b.WAV", L"/a/b.mp3", L"/a/b", L"/a.wav/"}) {
        EXPECT_FALSE(resources.createSoundLoader(unknown)) << std::string(unknown, unknown + wcslen(unknown));
    }
    // Still 1 from b.wav: the creator was not even asked about the four unknown paths.
    EXPECT_EQ(wav.created, 1);

    // "ogg" is registered from the start; a missing file still gives a (silent) loader.
    std::shared_ptr<SoundFileLoader> ogg = resources.createSoundLoader(L"/nowhere/Music.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->getName(), L"Music");
    EXPECT_EQ(ogg->getLength(), 0);
}

TEST(ResourceList, ListsKeepWhatIsAdded) {
    ResourceList resources;
    auto atlas = std::make_shared<TextureAtlas>();
    resources.addTextureAtlas(atlas);
    resources.addImageFolder(L"/pictures");
    resources.addSoundFile(L"/x.ogg");
    // Compares shared pointers, so it must be the same atlas object, not an equal copy.
    EXPECT_EQ(resources.getTextureAtlas(0), atlas);
    EXPECT_EQ(resources.getImageFolder(0), L"/pictures");
    EXPECT_EQ(resources.getSoundFile(0), L"/x.ogg");
}

} // namespace
