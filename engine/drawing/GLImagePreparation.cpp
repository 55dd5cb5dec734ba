// Pictures measured and padded before their upload, ahead on a loading thread or at the load.
#include "drawing/GLImagePreparation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Copies a width x height RGBA picture into the top-left of a paddedWidth x paddedHeight
// one. The padding repeats the last byte of each row (its last pixel's alpha) and the
// last row, so filtering at the picture's edges reads nothing foreign.
std::unique_ptr<unsigned char[]> padImage(const unsigned char* source, int width, int height, int paddedWidth,
                                          int paddedHeight) {
    const size_t sourceRow = static_cast<size_t>(width) * 4u;
    const size_t paddedRow = static_cast<size_t>(paddedWidth) * 4u;
    std::unique_ptr<unsigned char[]> padded(
        new (std::nothrow) unsigned char[paddedRow * static_cast<size_t>(paddedHeight)]());
    if (!padded)
        return padded;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = padded.get() + paddedRow * y;
        const unsigned char* in = source + sourceRow * y;
        std::memcpy(row, in, sourceRow);
        std::memset(row + sourceRow, in[sourceRow - 1], paddedRow - sourceRow);
    }
    for (int y = height; y < paddedHeight; ++y)
        std::memcpy(padded.get() + paddedRow * y, padded.get() + paddedRow * (height - 1), paddedRow);
    return padded;
}

// The preparation `image` carries for this kind of drawer and for `atlas` (null for a single
// image), or null when it has none (it was then not made ahead).
const GLImagePreparation* preparationOf(const ImageData& image, const TextureAtlas* atlas) {
    const auto* prepared = dynamic_cast<const GLImagePreparation*>(image.prepared.get());
    if (!prepared || prepared->atlas != atlas)
        return nullptr;
    const size_t expected =
        atlas ? static_cast<size_t>(atlas->subImages ? std::max(atlas->subImageCount, 0) : 0) : 1u;
    return prepared->coverage.size() == expected ? prepared : nullptr;
}

} // namespace

void GLImagePreparation::prepare(ImageData& image, const TextureAtlas* atlas) {
    if (!hasPixels(image))
        return;
    auto prepared = std::make_shared<GLImagePreparation>();
    prepared->atlas = atlas;
    if (atlas)
        prepared->coverage = ImageCoverage::measureAtlas(image, *atlas);
    else
        prepared->coverage.push_back(
            ImageCoverage::measure(image.pixels.get(), image.width, 0, 0, image.width, image.height));
    int textureWidth = image.width;
    int textureHeight = image.height;
    if (!isPowerOfTwo(image.width) || !isPowerOfTwo(image.height)) {
        textureWidth = prepared->paddedWidth = paddedSide(image.width);
        textureHeight = prepared->paddedHeight = paddedSide(image.height);
        prepared->padded = padImage(image.pixels.get(), image.width, image.height, prepared->paddedWidth,
                                    prepared->paddedHeight);
    }
    prepared->textureBytes = static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4u;
    image.prepared = std::move(prepared);
}

std::vector<ImageCoverage> GLImagePreparation::coverageOf(const ImageData& image, const TextureAtlas* atlas) {
    if (const GLImagePreparation* prepared = preparationOf(image, atlas))
        return prepared->coverage;
    if (atlas)
        return ImageCoverage::measureAtlas(image, *atlas);
    return {ImageCoverage::measure(image.pixels.get(), image.width, 0, 0, image.width, image.height)};
}

bool GLImagePreparation::needsPadding(const ImageData& image) {
    return !isPowerOfTwo(image.width) || !isPowerOfTwo(image.height);
}

std::unique_ptr<unsigned char[]> GLImagePreparation::paddedPixels(ImageData& image,
                                                                  std::unique_ptr<unsigned char[]> pixels,
                                                                  int paddedWidth, int paddedHeight) {
    auto* prepared = dynamic_cast<GLImagePreparation*>(image.prepared.get());
    if (prepared && prepared->padded && prepared->paddedWidth == paddedWidth &&
        prepared->paddedHeight == paddedHeight)
        return std::move(prepared->padded); // padded ahead on the loading thread
    return padImage(pixels.get(), image.width, image.height, paddedWidth, paddedHeight);
}

int GLImagePreparation::paddedSide(int value) {
    int side = 1;
    while (side < value)
        side <<= 1;
    return side;
}

bool hasPixels(const ImageData& image) {
    return image.pixels != nullptr && image.width > 0 && image.height > 0;
}

ImageData makeDefaultLineImage() {
    static const unsigned char alphas[8] = {2, 33, 192, 255, 255, 192, 33, 2};
    const int side = 8;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[side * side * 4]);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* p = pixels.get() + (y * side + x) * 4;
            const unsigned char colour = premultiplyChannel(255, alphas[x]);
            p[0] = p[1] = p[2] = colour;
            p[3] = alphas[x];
        }
    }
    return ImageData(std::move(pixels), side, side);
}
