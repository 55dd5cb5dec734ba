/*
 * Stores what the loading screen later walks by index, in the order it was added, and picks a
 * sound file's decoder by looking its extension up in a map of creators.
 */
#include "resources/ResourceList.h"

#include "helper/FilePath.h"
#include "sound/VorbisfileLoader.h"

namespace {
// The registry does not own its creators; this one lives for the whole program.
VorbisfileLoader::Creator vorbisfileCreator;
} // namespace

// Registered before any caller can add a creator, so a later one for "ogg" is ignored.
ResourceList::ResourceList() {
    addSoundLoaderCreator(L"ogg", &vorbisfileCreator);
}

ResourceList::~ResourceList() {
    soundLoaderCreators.clear();
    soundFiles.clear();
    fonts.clear();
    shaders.clear();
    imageFolders.clear();
    singleImages.clear();
    textureAtlases.clear();
}

// The pointer must not be null, because the loading screen dereferences each entry when it
// decodes.
void ResourceList::addTextureAtlas(std::shared_ptr<TextureAtlas> atlas) {
    textureAtlases.push_back(std::move(atlas));
}

void ResourceList::addSingleImage(std::shared_ptr<SingleImage> image) {
    singleImages.push_back(std::move(image));
}

void ResourceList::addImageFolder(const std::wstring& path) {
    imageFolders.push_back(path);
}

void ResourceList::addShader(std::shared_ptr<ShaderDescription> shader) {
    shaders.push_back(std::move(shader));
}

void ResourceList::addFont(std::shared_ptr<Font> font) {
    fonts.push_back(std::move(font));
}

void ResourceList::addSoundFile(const std::wstring& path) {
    soundFiles.push_back(path);
}

void ResourceList::addSoundLoaderCreator(const std::wstring& extension, SoundFileLoader::Creator* creator) {
    // A null creator also takes the extension, and createSoundLoader then returns an empty pointer
    // for it.
    soundLoaderCreators.emplace(extension, creator);
}

std::shared_ptr<SoundFileLoader> ResourceList::createSoundLoader(const std::wstring& path) const {
    auto found = soundLoaderCreators.find(FilePath(path).getExtension());
    if (found == soundLoaderCreators.end() || found->second == nullptr) {
        // The loading screen logs this, skips the sound and still counts the item as loaded.
        return {};
    }
    return found->second->create(path);
}
