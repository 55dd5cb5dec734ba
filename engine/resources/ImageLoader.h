#pragma once

#include "drawing/ImageData.h"

#include <cstdint>
#include <string>

// Turns a picture's bytes, or a picture file, into premultiplied RGBA pixels (see ImageData);
// a null result when it cannot. The loading screen decodes through this, so it needs no
// particular image library; the back end supplies one.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual ImageData fromMemory(const unsigned char* data, uint32_t size) const = 0;
    virtual ImageData fromFile(const std::wstring& path) const = 0;
};
