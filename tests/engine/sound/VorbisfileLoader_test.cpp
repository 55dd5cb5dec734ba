// Decoding real Ogg Vorbis files, made by oggenc at test time.

#include "support/SoundTestFiles.h"
#include "helper/DebugFile.h"
#include "sound/VorbisfileLoader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using soundtest::makeOgg;
using soundtest::testTone;
using soundtest::widen;

namespace {

constexpr float canary = 12345.0f;
// oggenc's q4 keeps a pure tone well within this of the 16-bit source.
constexpr double toneTolerance = 0.02;
constexpr double pcmScale = 32000.0 / 32768.0;

class VorbisfileLoaderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        DebugFile::instance().setActive(true);
        dir = std::make_unique<testsupport::TempDir>("vorbis");
        makeOgg(dir->file("Stereo.ogg"), 2, 44100, 100000);
        makeOgg(dir->file("Mono.ogg"), 1, 44100, 30000);
        makeOgg(dir->file("Rate48.ogg"), 2, 48000, 12000);
        makeOgg(dir->file("a.b.ogg"), 2, 44100, 1000);
        // A chained file: two complete streams one after the other.
        makeOgg(dir->file("first.ogg"), 2, 44100, 30000);
        makeOgg(dir->file("second.ogg"), 1, 22050, 20000);
        testsupport::writeBytes(dir->file("Chained.ogg"),
                                testsupport::readBytes(dir->file("first.ogg")) +
                                    testsupport::readBytes(dir->file("second.ogg")));
        makeOgg(dir->file("Noise.ogg"), 2, 44100, 100000, true);
        const std::string whole = testsupport::readBytes(dir->file("Noise.ogg"));
        testsupport::writeBytes(dir->file("Truncated.ogg"), whole.substr(0, whole.size() / 2));
        testsupport::writeBytes(dir->file("HeaderOnly.ogg"), whole.substr(0, 100));
        std::string damaged = whole;
        for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 2000; ++i)
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
        testsupport::writeBytes(dir->file("Damaged.ogg"), damaged);
        testsupport::writeBytes(dir->file("Text.ogg"), "This is not an Ogg file at all.\n");
        testsupport::writeBytes(dir->file("Empty.ogg"), "");
    }
    static void TearDownTestSuite() { dir.reset(); }

    static std::wstring path(const std::string& name) { return widen(dir->file(name)); }

    static std::unique_ptr<testsupport::TempDir> dir;
};

std::unique_ptr<testsupport::TempDir> VorbisfileLoaderTest::dir;

// Largest difference between decoded frames [0, frames) of `output`, which start at sound
// frame `first`, and the encoded tone.
double toneError(const std::vector<float>& output, int frames, int64_t first, int channels, int rate) {
    double worst = 0.0;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double expected = testTone(first + f, c, rate) * pcmScale;
            worst = std::max(worst, std::abs(output[2 * f + c] - expected));
        }
    }
    return worst;
}

TEST_F(VorbisfileLoaderTest, ReportsWhatTheFileHolds) {
    struct Case {
        const char* file;
        int64_t length;
        float rate;
        int channels;
        const wchar_t* name;
    } cases[] = {
        {"Stereo.ogg", 100000, 44100.0f, 2, L"Stereo"},
        {"Mono.ogg", 30000, 44100.0f, 1, L"Mono"},
        {"Rate48.ogg", 12000, 48000.0f, 2, L"Rate48"},
        {"a.b.ogg", 1000, 44100.0f, 2, L"a.b"},
        // Only the first stream of a chained file counts.
        {"Chained.ogg", 30000, 44100.0f, 2, L"Chained"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VorbisfileLoader loader(path(c.file));
        EXPECT_TRUE(loader.isOpened());
        EXPECT_EQ(loader.getLength(), c.length);
        EXPECT_EQ(loader.getSampleRate(), c.rate);
        EXPECT_EQ(loader.getNumChannels(), c.channels);
        EXPECT_EQ(loader.getName(), c.name);
    }
}

TEST_F(VorbisfileLoaderTest, ReadsStereoFramesFromAnyPosition) {
    VorbisfileLoader loader(path("Stereo.ogg"));
    std::vector<float> output(22050 + 2, canary);

    int64_t position = 50000;
    EXPECT_EQ(loader.read(output.data(), position, 22050, 0), 11025);
    EXPECT_EQ(position, 61025);
    EXPECT_LT(toneError(output, 11025, 50000, 2, 44100), toneTolerance);
    EXPECT_EQ(output[22050], canary);

    // Reading on from where the last read stopped continues the sound.
    EXPECT_EQ(loader.read(output.data(), position, 22050, 0), 11025);
    EXPECT_LT(toneError(output, 11025, 61025, 2, 44100), toneTolerance);

    // A second read of the same frames delivers the very same samples (seeks are exact).
    std::vector<float> again(22050, 0.0f);
    position = 50000;
    loader.read(output.data(), position, 22050, 0);
    position = 50000;
    loader.read(again.data(), position, 22050, 0);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), output.begin()));
}

TEST_F(VorbisfileLoaderTest, EndOfSoundReturnsFewerFramesAndRewinds) {
    VorbisfileLoader loader(path("Stereo.ogg"));
    std::vector<float> output(22050, canary);
    int64_t position = 99000;
    EXPECT_EQ(loader.read(output.data(), position, 22050, 0), 1000);
    EXPECT_EQ(position, 0);
    EXPECT_LT(toneError(output, 1000, 99000, 2, 44100), toneTolerance);
    EXPECT_EQ(output[2000], canary);

    // Starting exactly at the end delivers nothing and rewinds too.
    position = 100000;
    EXPECT_EQ(loader.read(output.data(), position, 22050, 0), 0);
    EXPECT_EQ(position, 0);

    // Written from startFrame on, continuing the index.
    position = 99500;
    EXPECT_EQ(loader.read(output.data(), position, 22050, 300), 800);
    EXPECT_EQ(position, 0);
}

TEST_F(VorbisfileLoaderTest, StartFrameAtOrPastTheLimitCopiesNothing) {
    VorbisfileLoader loader(path("Stereo.ogg"));
    for (int startFrame : {100, 150}) {
        std::vector<float> output(200, canary);
        int64_t position = 1234;
        EXPECT_EQ(loader.read(output.data(), position, 200, startFrame), startFrame);
        EXPECT_EQ(position, 1234);
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float v) { return v == canary; }));
    }
}

TEST_F(VorbisfileLoaderTest, MonoFillsTheLeftSlotsAndNeverPassesCapacity) {
    VorbisfileLoader loader(path("Mono.ogg"));
    // An odd capacity: 101 floats hold 50 stereo frames; the 101st float is not one of them.
    std::vector<float> output(120, canary);
    int64_t position = 2000;
    EXPECT_EQ(loader.read(output.data(), position, 101, 0), 50);
    EXPECT_EQ(position, 2050);
    for (int f = 0; f < 50; ++f) {
        EXPECT_NEAR(output[2 * f], testTone(2000 + f, 0, 44100) * pcmScale, toneTolerance);
        EXPECT_EQ(output[2 * f + 1], canary) << f;
    }
    for (size_t i = 100; i < output.size(); ++i)
        EXPECT_EQ(output[i], canary) << i;
}

TEST_F(VorbisfileLoaderTest, ChainedFileEndsWithItsFirstStream) {
    VorbisfileLoader loader(path("Chained.ogg"));
    std::vector<float> output(2 * 40000, canary);
    int64_t position = 25000;
    EXPECT_EQ(loader.read(output.data(), position, 2 * 40000, 0), 5000);
    EXPECT_EQ(position, 0);
    EXPECT_LT(toneError(output, 5000, 25000, 2, 44100), toneTolerance);
    EXPECT_EQ(output[2 * 5000], canary);
}

TEST_F(VorbisfileLoaderTest, BrokenFilesAreLoggedAndSilent) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"Missing.ogg", "VorbisfileLoader: There was no file at: "},
        {"Text.ogg", "VorbisfileLoader: Could not open file: "},
        {"Empty.ogg", "VorbisfileLoader: Could not open file: "},
        {"HeaderOnly.ogg", "VorbisfileLoader: Could not open file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VorbisfileLoader loader(path(c.file));
        EXPECT_FALSE(loader.isOpened());
        EXPECT_EQ(loader.getLength(), 0);
        EXPECT_EQ(loader.getNumChannels(), 2);
        EXPECT_EQ(loader.getSampleRate(), 44100.0f);
        std::vector<float> output(100, canary);
        int64_t position = 7;
        EXPECT_EQ(loader.read(output.data(), position, 100, 3), 3);
        EXPECT_EQ(position, 7);
        EXPECT_EQ(output[6], canary);
        EXPECT_NE(testsupport::newestDebugLog().find(std::string(c.message) + dir->file(c.file)),
                  std::string::npos);
    }
}

TEST_F(VorbisfileLoaderTest, DamagedFilesEndEarlyWithoutHanging) {
    // A truncated file declares what its last complete page says; a file damaged in the
    // middle declares its full length but the decoder gives out at the damage. Either way a
    // read of the whole sound comes back, with fewer frames than the original's 100000.
    for (const char* file : {"Truncated.ogg", "Damaged.ogg"}) {
        SCOPED_TRACE(file);
        VorbisfileLoader loader(path(file));
        ASSERT_TRUE(loader.isOpened());
        std::vector<float> output(2 * 100000 + 2, canary);
        int64_t position = 0;
        const int got = loader.read(output.data(), position, 2 * 100000, 0);
        EXPECT_GT(got, 0);
        EXPECT_LT(got, 100000);
        EXPECT_LE(got, loader.getLength());
        EXPECT_EQ(position, 0);
        EXPECT_EQ(output[2 * 100000], canary);

        // Reads beyond what the file holds deliver nothing rather than failing.
        position = loader.getLength() - 10;
        EXPECT_LE(loader.read(output.data(), position, 2 * 1000, 0), 10);
    }
}

TEST_F(VorbisfileLoaderTest, CreatorMakesALoaderForThePath) {
    VorbisfileLoader::Creator creator;
    SoundFileLoader::Creator& asBase = creator;
    std::shared_ptr<SoundFileLoader> loader = asBase.create(path("Rate48.ogg"));
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->getName(), L"Rate48");
    EXPECT_EQ(loader->getLength(), 12000);
}

} // namespace
