#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A decoded picture ready for upload: width x height pixels, four bytes each (red, green,
// blue, alpha, colour already multiplied by alpha), rows top to bottom without gaps.
//
// `prepared` holds what a drawer worked out about the picture ahead of loading it
// (Drawer::prepareImage, on a loading thread); each drawer knows its own kind.
//
// The buffer is owned through a unique_ptr so that handing an image to a drawer is an
// explicit move and a failed or skipped load can never leak or double-free it. A failed
// load leaves pixels null and both sizes 0.
struct ImagePreparation {
    virtual ~ImagePreparation() = default;
    // The bytes the drawer will hand its graphics library for the picture; 0 if unknown.
    virtual size_t uploadBytes() const { return 0; }
};

struct ImageData {
    std::unique_ptr<unsigned char[]> pixels;
    int32_t width = 0;
    int32_t height = 0;
    std::shared_ptr<ImagePreparation> prepared;

    ImageData() = default;
    ImageData(std::unique_ptr<unsigned char[]> pixels_, int32_t width_, int32_t height_)
        : pixels(std::move(pixels_)), width(width_), height(height_) {}
};

// The one premultiplication rule every picture goes through, so images decoded from files
// and pixels made in code agree bit for bit: trunc(channel / 255 * (alpha / 255) * 255) in
// single precision. 255 at alpha 128 gives 128; anything at alpha 0 gives 0.
inline unsigned char premultiplyChannel(unsigned char channel, unsigned char alpha) {
    const float a = static_cast<float>(alpha) / 255.0f;
    return static_cast<unsigned char>(static_cast<float>(channel) / 255.0f * a * 255.0f);
}
