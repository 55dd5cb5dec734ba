// Checks the committed art and sound files against what the game expects of them: the
// picture sizes and pixel format the drawer and the atlas tables rely on, and the sound
// rates and lengths that decide whether the sounder keeps a sound in memory or streams it.

#include "common/Hop.h"
#include "islands/Island.h"
#include "pictures/Pictures.h"
#include "support/PicturePixels.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// The fixed part of a PNG: signature, then the IHDR chunk.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
};

bool readPngHeader(const std::string& bytes, PngHeader& header) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    auto bigEndian = [&](size_t i) {
        return byteAt(i) << 24 | byteAt(i + 1) << 16 | byteAt(i + 2) << 8 | byteAt(i + 3);
    };
    header.width = bigEndian(16);
    header.height = bigEndian(20);
    header.bitDepth = static_cast<int>(byteAt(24));
    header.colourType = static_cast<int>(byteAt(25));
    header.interlace = static_cast<int>(byteAt(28));
    return true;
}

struct PictureCase {
    std::string name;
    uint32_t width;
    uint32_t height;
    std::shared_ptr<TextureAtlas> atlas; // null for single images
};

std::vector<PictureCase> pictureCases() {
    return {
        {"BikiniWhale", 1024, 299, nullptr},
        {"ClotheslineMissile", 1024, 772, nullptr},
        {"HowToPlay", 405, 720, nullptr},
        {"Island", 1024, 269, nullptr},
        {"Journal", 812, 720, nullptr},
        {"MoonEnd", 1024, 924, nullptr},
        {"PoseidonHand", 298, 512, nullptr},
        {"PoseidonHead", 1024, 885, nullptr},
        {"Title", 1024, 672, nullptr},
        {"UnderseaSand", 1024, 128, nullptr},
        {"Waves", 512, 128, nullptr},
        {"MainAtlas", 2048, 512, std::make_shared<pictureResources::MainAtlas>()},
        {"SkyAtlas", 512, 1024, std::make_shared<pictureResources::SkyAtlas>()},
        {"BigAnimalAtlas", 1024, 512, std::make_shared<pictureResources::BigAnimalAtlas>()},
        {"UnderseaAtlas", 2048, 1024, std::make_shared<pictureResources::UnderseaAtlas>()},
        {"OctopusAtlas", 1024, 512, std::make_shared<pictureResources::OctopusAtlas>()},
        {"PoseidonAtlas", 1024, 1024, std::make_shared<pictureResources::PoseidonAtlas>()},
    };
}

TEST(AssetFiles, PicturesHaveTheirSizeAndFormat) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = assetPath("images", c.name + ".png");
        const std::string bytes = testsupport::readBytes(path);
        ASSERT_FALSE(bytes.empty()) << path << " is missing: the picture has not been committed yet";
        PngHeader header;
        ASSERT_TRUE(readPngHeader(bytes, header)) << path << " is not a PNG file";
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.bitDepth, 8) << "must be 8 bits per channel";
        EXPECT_EQ(header.colourType, 6) << "must be RGBA (colour type 6)";
        EXPECT_EQ(header.interlace, 0) << "must not be interlaced";
        Pixels pixels;
        EXPECT_TRUE(decodePicture(bytes, pixels)) << IMG_GetError();
    }
}

TEST(AssetFiles, AtlasSubImagesAreDrawnAndSeparatedByClearGaps) {
    for (const PictureCase& c : pictureCases()) {
        if (!c.atlas) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const std::string path = assetPath("images", c.name + ".png");
        const std::string bytes = testsupport::readBytes(path);
        ASSERT_FALSE(bytes.empty()) << path << " is missing: the atlas has not been committed yet";
        Pixels pixels;
        ASSERT_TRUE(decodePicture(bytes, pixels)) << path << ": " << IMG_GetError();
        ASSERT_EQ(pixels.width, static_cast<int>(c.width));
        ASSERT_EQ(pixels.height, static_cast<int>(c.height));

        const std::vector<Rect> rects = rectsOf(*c.atlas, pixels);
        auto insideAny = [&](int x, int y) {
            for (const Rect& r : rects) {
                if (r.contains(x, y))
                    return true;
            }
            return false;
        };
        for (const Rect& rect : rects) {
            bool visible = false;
            for (int y = rect.y; y < rect.y + rect.height && !visible; ++y) {
                for (int x = rect.x; x < rect.x + rect.width && !visible; ++x) {
                    visible = pixels.alpha(x, y) > 0;
                }
            }
            EXPECT_TRUE(visible) << rect.name << " is fully transparent";

            // The one-pixel frame around the rectangle (where it lies in the picture and in
            // no other sub-image) must be clear, or texture filtering bleeds it into the edge.
            int opaqueGapPixels = 0;
            for (int y = rect.y - 1; y <= rect.y + rect.height; ++y) {
                for (int x = rect.x - 1; x <= rect.x + rect.width; ++x) {
                    const bool onFrame = x == rect.x - 1 || x == rect.x + rect.width || y == rect.y - 1 ||
                                         y == rect.y + rect.height;
                    if (!onFrame || x < 0 || y < 0 || x >= pixels.width || y >= pixels.height ||
                        insideAny(x, y)) {
                        continue;
                    }
                    opaqueGapPixels += pixels.alpha(x, y) > 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(opaqueGapPixels, 0) << "pixels drawn in the gap around " << rect.name;
        }
    }
}

// Wherever a walker's feet can be on an island, land must show: at the ground the walk
// follows, or, where the wave in front of the island hides that ground, above the wave
// behind the walker. The walkers' feet are measured from their pictures' alpha: the
// traveller's and every animal's, over the whole walk and facing either way.
TEST(AssetFiles, TheIslandCarriesEveryWalkOverIt) {
    Pixels island, atlasPixels, waves;
    ASSERT_TRUE(loadAssetPicture("Island.png", island));
    ASSERT_TRUE(loadAssetPicture("MainAtlas.png", atlasPixels));
    ASSERT_TRUE(loadAssetPicture("Waves.png", waves));

    // Rows are counted in the island picture, whose top is 64 above its lane's line. The
    // wave in front of the island's lane stands 50.75 below that line, bobbing 4 up; its
    // highest water is its picture's first row with anything drawn.
    int waveFirstRow = waves.height;
    for (int y = 0; y < waves.height; ++y)
        for (int x = 0; x < waves.width; ++x)
            waveFirstRow = waves.alpha(x, y) > 0 ? std::min(waveFirstRow, y) : waveFirstRow;
    const float waveTop = 64.0f + 50.75f - 4.0f + static_cast<float>(waveFirstRow);

    // The ground the walk follows: the island's outline as the game knows it, where every
    // walker's feet come down.
    pictureResources::MainAtlas atlas;
    const std::vector<Rect> rects = rectsOf(atlas, atlasPixels);
    auto groundRow = [&](float x) {
        const float along = std::min(std::max(x, 128.0f), 128.0f + hop::walkLength);
        return islandGround::outlineY(along) + islandGround::footSink;
    };
    // The grass's fringe and outline may lie this far under the feet.
    const float groundTolerance = 12.0f;

    for (PictureName walker :
         {picture::IlvaneStanding, picture::AnimalLioningo, picture::AnimalWheelybox, picture::AnimalGirager,
          picture::AnimalSlithersheep, picture::AnimalElemu, picture::AnimalBeavuck}) {
        const Rect* sprite = nullptr;
        for (const Rect& rect : rects)
            sprite = rect.name == narrow(walker) ? &rect : sprite;
        ASSERT_NE(sprite, nullptr);
        // The feet: the columns drawn in the sprite's lowest rows.
        int bottom = -1;
        for (int y = 0; y < sprite->height; ++y)
            for (int x = 0; x < sprite->width; ++x)
                bottom = atlasPixels.alpha(sprite->x + x, sprite->y + y) > 0 ? y : bottom;
        std::vector<int> feet;
        for (int x = 0; x < sprite->width; ++x) {
            bool drawn = false;
            for (int y = bottom - 6; y <= bottom; ++y)
                drawn = drawn || atlasPixels.alpha(sprite->x + x, sprite->y + y) > 0;
            if (drawn)
                feet.push_back(x);
        }
        // A walker's x is its picture's middle; the walk runs 768 on from 128 into the island.
        const float half = static_cast<float>(sprite->width) / 2.0f;
        int bare = 0;
        std::string firstBare;
        for (float along = 0.0f; along <= hop::walkLength; along += 4.0f) {
            for (float facing : {1.0f, -1.0f}) {
                for (int column : feet) {
                    const float x = 128.0f + along + facing * (static_cast<float>(column) - half);
                    const int row =
                        static_cast<int>(std::min(groundRow(x) + groundTolerance, waveTop - 1.0f));
                    const int px = static_cast<int>(x);
                    if (px < 0 || px >= island.width || row < 0 || island.alpha(px, row) == 0) {
                        if (bare++ == 0)
                            firstBare = "at " + std::to_string(px) + "," + std::to_string(row);
                    }
                }
            }
        }
        EXPECT_EQ(bare, 0) << narrow(walker) << " stands on open sea, first " << firstBare;
    }
}

struct SoundCase {
    std::string name;
    enum { inMemory, streamed, either } kind;
};

// The sounder keeps sounds shorter than 88200 frames in memory and streams longer ones.
const int64_t memoryLimit = 88200;

TEST(AssetFiles, SoundsAreOggVorbisAt44100WithTheRightLength) {
    const SoundCase cases[] = {
        {"LaudanumDrone", SoundCase::streamed}, {"Music", SoundCase::streamed},
        {"SFXDrink", SoundCase::inMemory},      {"SFXLaudanum", SoundCase::inMemory},
        {"SFXLoseHeart", SoundCase::inMemory},  {"SFXPunch", SoundCase::inMemory},
        {"SFXWriting", SoundCase::either},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = assetPath("sounds", c.name + ".ogg");
        OggVorbis_File file;
        const int opened = ov_fopen(path.c_str(), &file);
        if (opened != 0) {
            ADD_FAILURE() << path
                          << (testsupport::readBytes(path).empty()
                                  ? " is missing: the sound has not been committed yet"
                                  : " is not an Ogg Vorbis file");
            continue;
        }
        const vorbis_info* info = ov_info(&file, 0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->rate, 44100) << "the sounder plays at the device's rate without conversion";
        EXPECT_GE(info->channels, 1);
        EXPECT_LE(info->channels, 2);
        const int64_t length = ov_pcm_total(&file, 0);
        EXPECT_GT(length, 0);
        if (c.kind == SoundCase::inMemory) {
            EXPECT_LT(length, memoryLimit) << "a sound effect must be short enough to be held in memory";
        } else if (c.kind == SoundCase::streamed) {
            EXPECT_GE(length, memoryLimit) << "expected a long, streamed sound";
        }

        // Decode it all: the whole declared length must come out without errors, since
        // the sounder reads up to the declared length.
        int64_t decoded = 0;
        int section = 0;
        for (;;) {
            float** samples = nullptr;
            const long frames = ov_read_float(&file, &samples, 4096, &section);
            if (frames == 0)
                break;
            ASSERT_GT(frames, 0) << "decoding error " << frames << " after " << decoded << " frames";
            if (section != 0)
                break;
            decoded += frames;
        }
        EXPECT_EQ(decoded, length);
        ov_clear(&file);
    }
}

} // namespace
