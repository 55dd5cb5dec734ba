/*
 * Loads fixture pictures through the image loader's two entry points, from memory and from a file,
 * and checks size, pixels and log lines. A success is a tightly packed buffer of four bytes per
 * pixel with colour already multiplied by alpha; a failure is null pixels, with zero sizes
 * wherever they are checked. Several tests run both entry points on the same picture, since they
 * must agree. A LogWatch has to be opened before the load whose messages it is to catch.
 */
#include "SDL2.0Backend/SDL2.0ImageLoader.h"

#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

using testsupport::LogWatch;

namespace {

std::string fixture(const std::string& name) {
    return testsupport::sourceDir() + "/tests/data/images/" + name;
}

// Copies char by char without decoding, so it fits plain ASCII paths, such as those of the
// fixtures.
std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Relies on rows following each other without padding and on pixels not being null, so callers
// assert that first. The values become ints so that a failed comparison prints numbers rather than
// characters.
std::vector<int> bytesOf(const ImageData& image) {
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u;
    return std::vector<int>(image.pixels.get(), image.pixels.get() + count);
}

// The string is only a byte container: its size is passed along, so zero bytes inside a picture
// don't cut it short.
ImageData fromMemory(const std::string& bytes) {
    return SDL2_0ImageLoader::loadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<uint32_t>(bytes.size()));
}

// SDL_image's PNG and JPEG support is loaded once before the first test and given back after the
// last.
class ImageLoaderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

} // namespace

TEST_F(ImageLoaderTest, RgbaPngComesOutPremultiplied) {
    // Each colour is scaled by alpha / 255: white at alpha 128 gives 255 * 128 / 255 = 128, and
    // red at alpha 64 gives 64.
    const std::vector<int> expected = {
        128, 128, 128, 128, // (255, 255, 255, 128)
        0,   0,   0,   0,   // (200, 100, 50, 0): no colour survives alpha 0
        10,  20,  30,  255, // opaque: unchanged
        64,  0,   0,   64,  // (255, 0, 0, 64)
    };
    LogWatch log;
    const std::string bytes = testsupport::readBytes(fixture("rgba_2x2.png"));
    ImageData fromBytes = fromMemory(bytes);
    ImageData fromFile = SDL2_0ImageLoader::loadFromFile(widen(fixture("rgba_2x2.png")));

    // Both results are held to the same expectations, so a difference between the two paths shows
    // up here.
    for (const ImageData* image : {&fromBytes, &fromFile}) {
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(bytesOf(*image), expected);
    }
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Loading image from memory."));
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Image loaded from memory."));
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Loading image from file: " + fixture("rgba_2x2.png")));
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Image loaded from file."));
    // The message about assuming a 24-bit format must stay away when the picture has its own
    // alpha.
    EXPECT_FALSE(log.contains("24bit"));
}

TEST_F(ImageLoaderTest, RgbPngOfWidthThreeIsReadRowByRowWithOpaqueAlpha) {
    LogWatch log;
    ImageData image = SDL2_0ImageLoader::loadFromFile(widen(fixture("rgb_3x2.png")));
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Three pixels of three bytes make 9 bytes, which SDL pads to 12 per row. Code that read
    // straight on would take padding for colour, and the second row, starting at 250, 240, 230,
    // would come out shifted. The 255 after each colour is added by the loader.
    const std::vector<int> expected = {1,   2,   3,   255, 4,   5,  6,  255, 7, 8,   9, 255,
                                       250, 240, 230, 255, 128, 64, 32, 255, 0, 255, 0, 255};
    EXPECT_EQ(bytesOf(image), expected);
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Image 24bit.  Assuming 24bit RGB format."));
}

TEST_F(ImageLoaderTest, JpegDecodesAsOpaqueRgb) {
    ImageData image = fromMemory(testsupport::readBytes(fixture("red_16x8.jpg")));
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    const std::vector<int> bytes = bytesOf(image);
    // Steps one pixel at a time. JPEG is lossy, so colours get a tolerance of 6, but it stores no
    // alpha, so that byte must be exactly 255.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // A plain colour survives the compression within a few levels.
        EXPECT_NEAR(bytes[i + 0], 200, 6);
        EXPECT_NEAR(bytes[i + 1], 40, 6);
        EXPECT_NEAR(bytes[i + 2], 40, 6);
        EXPECT_EQ(bytes[i + 3], 255);
    }
}

TEST_F(ImageLoaderTest, PicturesThatAreNotRgbOrRgbaAreRefused) {
    // Both files decode to a depth the loader doesn't convert, so they are refused even though
    // they are valid pictures.
    for (const char* name : {"palette_4x4.png", "grey_4x4.png"}) {
        SCOPED_TRACE(name);
        LogWatch log;
        ImageData fromBytes = fromMemory(testsupport::readBytes(fixture(name)));
        ImageData fromFile = SDL2_0ImageLoader::loadFromFile(widen(fixture(name)));
        for (const ImageData* image : {&fromBytes, &fromFile}) {
            EXPECT_EQ(image->pixels, nullptr);
            EXPECT_EQ(image->width, 0);
            EXPECT_EQ(image->height, 0);
        }
        const std::string text = log.text();
        const std::string refusal = "SDL2.0ImageLoader: Could not load image. Image neither 32- or 24-bits.";
        const size_t first = text.find(refusal);
        // This has to be an assert: if nothing were found, first + 1 would wrap round to 0 and the
        // next search would start over from the beginning.
        ASSERT_NE(first, std::string::npos);
        // Searching from one past the first hit finds only a second message, which shows that each
        // of the two loads refused by itself.
        EXPECT_NE(text.find(refusal, first + 1), std::string::npos) << "both entry points refuse";
        EXPECT_NE(text.find("SDL2.0ImageLoader: Could not load image from memory."), std::string::npos);
        EXPECT_NE(text.find("SDL2.0ImageLoader: Could not load image from file."), std::string::npos);
        EXPECT_EQ(text.find("Image loaded from"), std::string::npos);
    }
}

TEST_F(ImageLoaderTest, BytesThatAreNoPictureGiveTheNullResult) {
    const std::string png = testsupport::readBytes(fixture("rgba_2x2.png"));
    // The cut PNG still has its 8-byte signature, so it is recognised as a PNG and fails only
    // during decoding, unlike the plain text.
    const std::string cases[] = {
        "this is not a picture at all", png.substr(0, 40), // a PNG cut off inside its header chunks
        std::string(),                                     // nothing
    };
    for (const std::string& bytes : cases) {
        // The size names the case because the bytes themselves may not be printable.
        SCOPED_TRACE(bytes.size());
        LogWatch log;
        ImageData image = fromMemory(bytes);
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Loading image from memory."));
        EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Could not load image from memory."));
        EXPECT_FALSE(log.contains("Warning"));
    }
    // A null pointer gives the null result even when the size claims there are 100 bytes.
    EXPECT_EQ(SDL2_0ImageLoader::loadFromMemory(nullptr, 100).pixels, nullptr);
}

TEST_F(ImageLoaderTest, MissingFileGivesTheNullResult) {
    LogWatch log;
    testsupport::TempDir dir("imageloader");
    // Nothing is ever written under this name, so opening the file must fail.
    ImageData image = SDL2_0ImageLoader::loadFromFile(widen(dir.file("absent.png")));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Could not load image from file."));
}

TEST_F(ImageLoaderTest, PicturesWiderThan1024LoadWithAWarning) {
    LogWatch log;
    // The width alone is over the limit, which is enough for the warning. The picture is neither
    // refused nor scaled down.
    const std::string path = fixture("wide_2048x512.png");
    ImageData fromBytes = fromMemory(testsupport::readBytes(path));
    ImageData fromFile = SDL2_0ImageLoader::loadFromFile(widen(path));
    for (const ImageData* image : {&fromBytes, &fromFile}) {
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->width, 2048);
        EXPECT_EQ(image->height, 512);
        // The last pixel is the one red one: rows are complete and in order.
        const unsigned char* last = image->pixels.get() + (2048 * 512 - 1) * 4;
        EXPECT_EQ(std::vector<int>(last, last + 4), (std::vector<int>{255, 0, 0, 255}));
        const unsigned char* first = image->pixels.get();
        EXPECT_EQ(std::vector<int>(first, first + 4), (std::vector<int>{0, 0, 255, 255}));
    }
    // The memory path has no file name to report; the file path includes it, so the two warnings
    // differ and are checked separately.
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Warning: image dimensions greater than 1024 (2048x512)"));
    EXPECT_TRUE(log.contains("SDL2.0ImageLoader: Warning: image (" + path +
                             ") dimensions greater than 1024 (2048x512)"));
}
