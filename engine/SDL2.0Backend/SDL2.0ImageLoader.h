#pragma once

#include "resources/ImageLoader.h"

#include <cstdint>
#include <string>

// Decodes PNG and JPEG pictures with SDL_image into tightly packed, premultiplied RGBA
// (see ImageData). Accepts 32-bit and 24-bit decodes; anything else (palette, grey) is
// refused with a log line and a null result. Stateless; SDL_image must be set up for JPEG
// and PNG (SDL2_0ImageLibrary) before the first call.
class SDL2_0ImageLoader : public ImageLoader {
  public:
    static ImageData loadFromMemory(const unsigned char* data, uint32_t size);
    static ImageData loadFromFile(const std::wstring& path);

    ImageData fromMemory(const unsigned char* data, uint32_t size) const override {
        return loadFromMemory(data, size);
    }
    ImageData fromFile(const std::wstring& path) const override { return loadFromFile(path); }
};

// SDL_image, set up for JPEG and PNG from open() until close() or destruction.
class SDL2_0ImageLibrary {
  public:
    SDL2_0ImageLibrary() = default;
    ~SDL2_0ImageLibrary() { close(); }
    SDL2_0ImageLibrary(const SDL2_0ImageLibrary&) = delete;
    SDL2_0ImageLibrary& operator=(const SDL2_0ImageLibrary&) = delete;

    // False (and logged) when either format could not be set up.
    bool open();
    void close();

  private:
    bool opened = false;
};
