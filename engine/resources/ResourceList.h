#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundFileLoader.h"

class SingleImage;
class TextureAtlas;

// A shader program the loading screen compiles through the drawer.
struct ShaderDescription {
    std::wstring name;
    std::wstring vertexSource;
    std::wstring fragmentSource;
};

// A font file the loading screen hands to the drawer. The drawer finds the file by its
// face name (the file name without extension), so `path` only has to end in that name.
struct Font {
    std::wstring path;
    float size = 0.0f;
    std::wstring name;
};

// Everything the loading screen has to load before the first real state starts, plus the
// registry that turns a sound file's extension into a decoder. Owned by the application;
// nothing is read from disk until the loading screen works through the lists.
class ResourceList {
  public:
    // Registers the Ogg Vorbis decoder under "ogg"; the lists start empty (the application
    // lets the game's settings fill them).
    ResourceList();
    // Clears the decoder registry first, then releases the lists from last to first.
    ~ResourceList();
    ResourceList(const ResourceList&) = delete;
    ResourceList& operator=(const ResourceList&) = delete;

    void addTextureAtlas(std::shared_ptr<TextureAtlas> atlas);
    void addSingleImage(std::shared_ptr<SingleImage> image);
    void addImageFolder(const std::wstring& path);
    void addShader(std::shared_ptr<ShaderDescription> shader);
    void addFont(std::shared_ptr<Font> font);
    void addSoundFile(const std::wstring& path);

    int getNumTextureAtlases() const { return static_cast<int>(textureAtlases.size()); }
    int getNumSingleImages() const { return static_cast<int>(singleImages.size()); }
    int getNumImageFolders() const { return static_cast<int>(imageFolders.size()); }
    int getNumShaders() const { return static_cast<int>(shaders.size()); }
    int getNumFonts() const { return static_cast<int>(fonts.size()); }
    int getNumSoundFiles() const { return static_cast<int>(soundFiles.size()); }

    std::shared_ptr<TextureAtlas> getTextureAtlas(int index) const { return textureAtlases.at(index); }
    std::shared_ptr<SingleImage> getSingleImage(int index) const { return singleImages.at(index); }
    const std::wstring& getImageFolder(int index) const { return imageFolders.at(index); }
    std::shared_ptr<ShaderDescription> getShader(int index) const { return shaders.at(index); }
    std::shared_ptr<Font> getFont(int index) const { return fonts.at(index); }
    const std::wstring& getSoundFile(int index) const { return soundFiles.at(index); }

    // The registry does not own the creator; an extension already present keeps its first
    // creator. Extensions are compared case-sensitively, without the dot.
    void addSoundLoaderCreator(const std::wstring& extension, SoundFileLoader::Creator* creator);
    // An empty pointer when no decoder is registered for the path's extension.
    std::shared_ptr<SoundFileLoader> createSoundLoader(const std::wstring& path) const;

  private:
    std::vector<std::shared_ptr<TextureAtlas>> textureAtlases;
    std::vector<std::shared_ptr<SingleImage>> singleImages;
    std::vector<std::wstring> imageFolders;
    std::vector<std::shared_ptr<ShaderDescription>> shaders;
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<std::wstring> soundFiles;
    std::map<std::wstring, SoundFileLoader::Creator*> soundLoaderCreators;
};
