#pragma once

#include "drawing/Drawer.h"
#include "drawing/ImageCoverage.h"
#include "drawing/ImageData.h"

#include <memory>
#include <vector>

// What a GL drawer works out about a picture before uploading it, which the loading thread
// can do ahead (Drawer::prepareImage): where it shows (its coverage, or each sub-image's) and
// the picture padded to powers of two. Carried in ImageData::prepared until the load.
struct GLImagePreparation : ImagePreparation {
    const TextureAtlas* atlas = nullptr; // the table the coverage was measured for
    std::vector<ImageCoverage> coverage; // the picture's, or one per sub-image
    // The picture padded to powers of two; null when its sides are powers already.
    std::unique_ptr<unsigned char[]> padded;
    int paddedWidth = 0;
    int paddedHeight = 0;
    size_t textureBytes = 0; // the texture's pixels, padded or not
    size_t uploadBytes() const override { return textureBytes; }

    // Measures and pads `image` for `atlas` (null for a single image) into image.prepared;
    // nothing for an image without pixels.
    static void prepare(ImageData& image, const TextureAtlas* atlas);
    // The coverage of the picture (one) or of each sub-image of `atlas`: the preparation's
    // when it was made ahead for the same table, else measured now.
    static std::vector<ImageCoverage> coverageOf(const ImageData& image, const TextureAtlas* atlas);
    // Whether a side is not a power of two, and the power of two a side is padded to.
    static bool needsPadding(const ImageData& image);
    static int paddedSide(int value);
    // `pixels` (the picture's, taken from it) padded to paddedWidth x paddedHeight: the
    // preparation's when it was padded ahead to that size, else padded now; null when
    // there is no memory for it.
    static std::unique_ptr<unsigned char[]> paddedPixels(ImageData& image,
                                                         std::unique_ptr<unsigned char[]> pixels,
                                                         int paddedWidth, int paddedHeight);
};

// A picture with pixels but no sensible size cannot be uploaded; it counts as no data.
bool hasPixels(const ImageData& image);
// The soft-edged band that lines are drawn with: 8 x 8 white pixels whose alpha runs across
// the width, premultiplied the same way as a decoded picture.
ImageData makeDefaultLineImage();
