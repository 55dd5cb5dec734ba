#pragma once

#include "resources/ImageLoader.h"

#include <cstdint>
#include <string>

// Decodes PNG and JPEG pictures with SDL_image into tightly packed, premultiplied RGBA
// (see ImageData). Accepts 32-bit and 24-bit decodes; anything else (palette, grey) is
// refused with a log line and a null result. Stateless; the application initialises
// SDL_image for JPEG and PNG before the first call.
class SDL2_0ImageLoader : public ImageLoader {
  public:
    static ImageData loadFromMemory(const unsigned char* data, uint32_t size);
    static ImageData loadFromFile(const std::wstring& path);

    ImageData fromMemory(const unsigned char* data, uint32_t size) const override {
        return loadFromMemory(data, size);
    }
    ImageData fromFile(const std::wstring& path) const override { return loadFromFile(path); }
};
