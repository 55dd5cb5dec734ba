// The sounder's rules, driven step by step: no thread implementation is registered in this
// program, so streams are refilled only when a test calls refillStreams(). The threaded
// behaviour is in GenericFileSounderThreads_test.cpp.

#include "support/SoundTestFiles.h"
#include "helper/DebugFile.h"
#include "sound/GenericFileSounder.h"
#include "sound/VorbisfileLoader.h"
#include "support/Spectrum.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using soundtest::leftOf;
using soundtest::rightOf;
using soundtest::ScriptedLoader;

namespace {

std::shared_ptr<ScriptedLoader> scripted(const std::wstring& name, int64_t length, int channels = 2) {
    return std::make_shared<ScriptedLoader>(name, length, channels);
}

bool logHas(const std::string& text) {
    return testsupport::newestDebugLog().find(text) != std::string::npos;
}

class GenericFileSounderTest : public ::testing::Test {
  protected:
    void SetUp() override { DebugFile::instance().setActive(true); }

    // Mixes `frames` frames in blocks of `block`, refilling streams after each block as the
    // streaming thread would, and returns the output.
    std::vector<float> mixFrames(int frames, int block = 4096) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        for (int done = 0; done < frames; done += block) {
            const int n = std::min(block, frames - done);
            sounder.mix(nullptr, out.data() + 2 * done, n);
            sounder.refillStreams();
        }
        return out;
    }

    GenericFileSounder sounder;
};

// Checks that output frame k (of a sound at centre pan, full gain) is sound frame
// (first + k) mod loopLength, exactly; reports the first mismatch only.
void expectFrames(const std::vector<float>& out, int64_t first, int64_t loopLength, bool mono) {
    const int64_t frames = static_cast<int64_t>(out.size() / 2);
    for (int64_t k = 0; k < frames; ++k) {
        const int64_t frame = (first + k) % loopLength;
        const float left = leftOf(frame) * 0.5f;
        const float right = (mono ? leftOf(frame) : rightOf(frame)) * 0.5f;
        if (out[2 * k] != left || out[2 * k + 1] != right) {
            ADD_FAILURE() << "output frame " << k << " should be sound frame " << frame << " but holds "
                          << out[2 * k] / (0.5f * soundtest::frameUnit);
            return;
        }
    }
}

TEST_F(GenericFileSounderTest, ShortSoundsLiveInMemoryLongOnesStream) {
    struct Case {
        const wchar_t* name;
        int64_t length;
        bool inMemory;
    } cases[] = {{L"Short", 88199, true}, {L"Long", 88200, false}, {L"Tiny", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length);
        auto loader = scripted(c.name, c.length);
        sounder.addSound(loader);
        EXPECT_TRUE(sounder.isKnown(c.name));
        EXPECT_EQ(sounder.isInMemory(c.name), c.inMemory);
        if (c.inMemory) {
            EXPECT_TRUE(loader->preloadedChunks.empty());
        } else {
            ASSERT_EQ(loader->preloadedChunks.size(), 3u);
            for (const auto& chunk : loader->preloadedChunks)
                EXPECT_EQ(chunk.size(), 22050u);
            EXPECT_EQ(loader->preloadedChunks[2][2 * 11024], leftOf(33074));
        }
        // Either way the sound plays from its first frame.
        const int channel = sounder.playLoop(c.name, 0.5f);
        ASSERT_GE(channel, 0);
        expectFrames(mixFrames(3000, 1000), 0, c.length, false);
        sounder.stopLoop(channel);
    }
}

TEST_F(GenericFileSounderTest, PanGivesEachSideItsGain) {
    struct Case {
        float pan;
        float left;
        float right;
    } cases[] = {
        {0.5f, 1.0f, 1.0f}, {0.25f, 1.0f, 0.5f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.75f, 0.5f, 1.0f}};
    sounder.addSound(scripted(L"Blip", 4000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        sounder.playOneShot(L"Blip", c.pan);
        const std::vector<float> out = mixFrames(4000);
        for (int k = 1; k < 4000; k += 333) {
            EXPECT_FLOAT_EQ(out[2 * k], leftOf(k) * c.left * 0.5f);
            EXPECT_FLOAT_EQ(out[2 * k + 1], rightOf(k) * c.right * 0.5f);
        }
    }
}

TEST_F(GenericFileSounderTest, LoopsCrossTheLoopPointWithoutDroppingOrRepeating) {
    // Lengths chosen so the loop point falls inside a buffer, on a buffer boundary
    // (11025 * 9), and for memory sounds; block sizes odd and even.
    struct Case {
        int64_t length;
        int channels;
        int block;
    } cases[] = {{100000, 2, 4096},  {99225, 2, 4096}, {100000, 1, 1000},
                 {120001, 2, 11025}, {50000, 2, 4096}, {50000, 1, 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " frames, " << c.channels << " channel(s)");
        GenericFileSounder fresh;
        const std::wstring name = L"Loop" + std::to_wstring(c.length) + L"_" + std::to_wstring(c.channels);
        fresh.addSound(scripted(name, c.length, c.channels));
        ASSERT_EQ(fresh.playLoop(name, 0.5f), 0);
        std::vector<float> out(2 * static_cast<size_t>(c.length * 5 / 2));
        const int frames = static_cast<int>(out.size() / 2);
        for (int done = 0; done < frames; done += c.block) {
            fresh.mix(nullptr, out.data() + 2 * done, std::min(c.block, frames - done));
            fresh.refillStreams();
        }
        expectFrames(out, 0, c.length, c.channels == 1);
    }
}

TEST_F(GenericFileSounderTest, StreamedRealOggLoopsSampleExactly) {
    testsupport::TempDir dir("sounder-ogg");
    soundtest::makeOgg(dir.file("Waves.ogg"), 2, 44100, 90000);
    soundtest::makeOgg(dir.file("Hum.ogg"), 1, 44100, 95000);
    for (const char* file : {"Waves.ogg", "Hum.ogg"}) {
        SCOPED_TRACE(file);
        auto loader = std::make_shared<VorbisfileLoader>(soundtest::widen(dir.file(file)));
        const int64_t length = loader->getLength();
        ASSERT_GE(length, 88200);

        // The reference: the whole sound decoded in one go, widened by hand.
        std::vector<float> whole(2 * static_cast<size_t>(length));
        int64_t position = 0;
        ASSERT_EQ(loader->read(whole.data(), position, static_cast<int>(whole.size()), 0), length);
        if (loader->getNumChannels() == 1) {
            for (int64_t f = 0; f < length; ++f)
                whole[2 * f + 1] = whole[2 * f];
        }

        GenericFileSounder fresh;
        fresh.addSound(loader);
        ASSERT_FALSE(fresh.isInMemory(loader->getName()));
        ASSERT_EQ(fresh.playLoop(loader->getName(), 0.5f), 0);
        const int frames = static_cast<int>(length * 2 + 5000);
        std::vector<float> out(2 * static_cast<size_t>(frames));
        for (int done = 0; done < frames; done += 4096) {
            fresh.mix(nullptr, out.data() + 2 * done, std::min(4096, frames - done));
            fresh.refillStreams();
        }
        for (int k = 0; k < frames; ++k) {
            const int64_t f = k % length;
            if (out[2 * k] != whole[2 * f] * 0.5f || out[2 * k + 1] != whole[2 * f + 1] * 0.5f) {
                ADD_FAILURE() << "output frame " << k << " differs from sound frame " << f;
                break;
            }
        }
    }
}

// Ogg files at 44.1 kHz through the loader, the sounder and blocks as a device asks for
// them: on a 48 kHz device as on a 44.1 kHz one, each comes out at its own pitch (440 Hz on
// the left, 660 on the right) and lasts as long as it is, streamed or from memory.
TEST_F(GenericFileSounderTest, EverySoundKeepsItsPitchAndLengthAtTheDevicesRate) {
    testsupport::TempDir dir("sounder-pitch");
    soundtest::makeOgg(dir.file("Long.ogg"), 2, 44100, 3 * 44100);
    soundtest::makeOgg(dir.file("Short.ogg"), 2, 44100, 44100);
    for (const int rate : {44100, 48000}) {
        for (const char* file : {"Long.ogg", "Short.ogg"}) {
            SCOPED_TRACE(testing::Message() << file << " at " << rate << " Hz");
            auto loader = std::make_shared<VorbisfileLoader>(soundtest::widen(dir.file(file)));
            const int64_t length = loader->getLength();
            GenericFileSounder fresh;
            fresh.sampleRate = rate;
            fresh.addSound(loader);
            fresh.playOneShot(loader->getName(), 0.5f);
            ASSERT_TRUE(fresh.isChannelActive(0));
            std::vector<float> out;
            std::vector<float> block(2 * 1024);
            for (int blocks = 0; fresh.isChannelActive(0) || blocks % 8 != 0; ++blocks) {
                ASSERT_LT(blocks, 1000);
                fresh.mix(nullptr, block.data(), 1024);
                fresh.refillStreams();
                out.insert(out.end(), block.begin(), block.end());
            }
            // Its length: up to the last frame that sounds, within the filter's ring at each end
            // (it reaches 32 frames to either side; 8.8 % would be some 4000 frames).
            int64_t last = static_cast<int64_t>(out.size() / 2) - 1;
            while (last > 0 && std::fabs(out[2 * last]) < 1e-4f && std::fabs(out[2 * last + 1]) < 1e-4f)
                --last;
            EXPECT_NEAR(static_cast<double>(last + 1), static_cast<double>(length) * rate / 44100.0, 80.0);
            // Its pitch, over its middle half second.
            const size_t middle = static_cast<size_t>(last / 2 - rate / 4);
            for (int channel = 0; channel < 2; ++channel) {
                const soundtest::Spectrum spectrum =
                    soundtest::spectrumOf(out.data() + 2 * middle + channel, rate / 2, 2, rate);
                EXPECT_NEAR(spectrum.peakHz(), channel == 0 ? 440.0 : 660.0, 0.5) << "channel " << channel;
            }
        }
    }
}

TEST_F(GenericFileSounderTest, OneShotFreesItsChannelWithItsLastFrame) {
    for (int64_t length : {5000, 100000}) {
        SCOPED_TRACE(length);
        GenericFileSounder fresh;
        fresh.addSound(scripted(L"Punch", length));
        fresh.playOneShot(L"Punch", 0.5f);
        std::vector<float> out(2 * 4096);
        int64_t left = length;
        while (left > 1) {
            EXPECT_TRUE(fresh.isChannelActive(0));
            const int n = static_cast<int>(std::min<int64_t>(4096, left - 1));
            fresh.mix(nullptr, out.data(), n);
            fresh.refillStreams();
            left -= n;
        }
        EXPECT_TRUE(fresh.isChannelActive(0));
        fresh.mix(nullptr, out.data(), 4096);
        EXPECT_EQ(out[0], leftOf(length - 1) * 0.5f);
        EXPECT_EQ(out[2], 0.0f);
        EXPECT_FALSE(fresh.isChannelActive(0));
    }
}

TEST_F(GenericFileSounderTest, A129thSoundFindsNoChannel) {
    sounder.addSound(scripted(L"Drip", 1000));
    sounder.addSound(scripted(L"Theme", 1000));
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(sounder.playLoop(L"Drip", 0.5f), i);
    EXPECT_EQ(sounder.playLoop(L"Drip", 0.5f), -1);
    sounder.playOneShot(L"Drip", 0.5f);
    sounder.playMusic(L"Theme");
    EXPECT_EQ(sounder.getMusicChannel(), -1);
    // Nothing was replaced: all 128 still play the loop, at full gain.
    const std::vector<float> out = mixFrames(10);
    EXPECT_FLOAT_EQ(out[2 * 7], 128 * leftOf(7) * 0.5f);

    // Once one stops, the next sound takes its place.
    sounder.stopLoop(37);
    EXPECT_FALSE(sounder.isChannelActive(37));
    EXPECT_EQ(sounder.playLoop(L"Drip", 0.5f), 37);
}

TEST_F(GenericFileSounderTest, MusicCrossFades) {
    sounder.addSound(scripted(L"Music", 200000));
    sounder.addSound(scripted(L"Storm", 50000));
    sounder.playMusic(L"Music");
    const int first = sounder.getMusicChannel();
    ASSERT_EQ(first, 0);
    mixFrames(50000);
    // Fading in by 0.00001 a frame, from 0.00001.
    EXPECT_NEAR(sounder.getChannelGain(first), 0.5, 0.001);

    sounder.playMusic(L"Storm");
    const int second = sounder.getMusicChannel();
    EXPECT_EQ(second, 1);
    mixFrames(30000);
    EXPECT_NEAR(sounder.getChannelGain(first), 0.2, 0.001);
    EXPECT_NEAR(sounder.getChannelGain(second), 0.3, 0.001);

    // About 2.27 s after the switch the old music is gone and its channel free again; the
    // new one has reached full gain and stays there.
    mixFrames(80000);
    EXPECT_FALSE(sounder.isChannelActive(first));
    EXPECT_GE(sounder.getChannelGain(second), 1.0f);
    EXPECT_LT(sounder.getChannelGain(second), 1.0001f);
    mixFrames(10000);
    EXPECT_GE(sounder.getChannelGain(second), 1.0f);
    EXPECT_LT(sounder.getChannelGain(second), 1.0001f);
    EXPECT_EQ(sounder.playLoop(L"Storm", 0.5f), first);
}

TEST_F(GenericFileSounderTest, StoppingALoopEndsItAtOnceAndNonsenseChannelsAreIgnored) {
    sounder.addSound(scripted(L"Writing", 20000));
    const int channel = sounder.playLoop(L"Writing", 0.5f);
    mixFrames(100);
    for (int bad : {-1, 128, 100000})
        sounder.stopLoop(bad);
    EXPECT_TRUE(sounder.isChannelActive(channel));
    sounder.stopLoop(channel);
    EXPECT_FALSE(sounder.isChannelActive(channel));
    const std::vector<float> out = mixFrames(100);
    EXPECT_EQ(out[2 * 50], 0.0f);
}

TEST_F(GenericFileSounderTest, UnknownNamesAreLoggedAndPlayNothing) {
    sounder.addSound(scripted(L"Music", 1000));
    EXPECT_EQ(sounder.playLoop(L"music", 0.5f), -1);
    sounder.playOneShot(L"SFXNope", 0.5f);
    sounder.playMusic(L"Musik");
    EXPECT_EQ(sounder.getMusicChannel(), -1);
    EXPECT_FALSE(sounder.isChannelActive(0));
    EXPECT_TRUE(logHas("GenericFileSounder: Could not find sound music to play as a loop."));
    EXPECT_TRUE(logHas("GenericFileSounder: Could not find sound SFXNope to play as a one-shot."));
    EXPECT_TRUE(logHas("GenericFileSounder: Could not find sound Musik to play as music."));
}

TEST_F(GenericFileSounderTest, ANameAddedTwiceKeepsTheFirstSound) {
    auto first = scripted(L"Twice", 1000);
    auto second = scripted(L"Twice", 500000);
    sounder.addSound(first);
    sounder.addSound(second);
    EXPECT_TRUE(sounder.isInMemory(L"Twice"));
    EXPECT_EQ(second->reads, 0);
}

TEST_F(GenericFileSounderTest, SoundsThatDeliverLessThanTheyDeclareEndWhereTheirDataEnds) {
    // A decoder that stops short (reporting the end) or stalls (reporting nothing):
    // addSound comes back, and the sound plays what there was.
    struct Case {
        const wchar_t* name;
        int64_t declared;
        int64_t delivers;
        int64_t stallAt;
        bool inMemory;
    } cases[] = {
        {L"ShortMemory", 50000, 30000, INT64_MAX, true},
        {L"StalledMemory", 50000, 50000, 10000, true},
        {L"NothingAtAll", 50000, 0, INT64_MAX, true},
        // Too little for even the pre-read: all of it is in hand, so it plays from memory.
        {L"ShortStream", 200000, 20000, INT64_MAX, true},
        {L"StalledStream", 200000, 200000, 30000, true},
        // Runs out while streaming.
        {L"LateShortStream", 200000, 150000, INT64_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        GenericFileSounder fresh;
        auto loader = scripted(c.name, c.declared);
        loader->delivers = c.delivers;
        loader->stallAt = c.stallAt;
        fresh.addSound(loader);
        EXPECT_EQ(fresh.isInMemory(c.name), c.inMemory);
        const int64_t real = std::min(c.delivers, c.stallAt);

        fresh.playOneShot(c.name, 0.5f);
        std::vector<float> out(2 * 210000);
        for (int done = 0; done < 210000; done += 4096) {
            fresh.mix(nullptr, out.data() + 2 * done, std::min(4096, 210000 - done));
            fresh.refillStreams();
        }
        out.resize(2 * static_cast<size_t>(real));
        expectFrames(out, 0, c.declared, false);
        EXPECT_FALSE(fresh.isChannelActive(0));
    }
    EXPECT_TRUE(logHas("GenericFileSounder: Sound ShortMemory delivered 30000 of its 50000 frames."));
}

TEST_F(GenericFileSounderTest, ALoopingStreamThatRunsShortLoopsAtItsRealEnd) {
    auto loader = scripted(L"Tide", 200000);
    loader->delivers = 150000;
    sounder.addSound(loader);
    ASSERT_EQ(sounder.playLoop(L"Tide", 0.5f), 0);
    expectFrames(mixFrames(400000), 0, 150000, false);
}

TEST_F(GenericFileSounderTest, EmptySoundsEndBeforeTheirFirstFrame) {
    testsupport::TempDir dir("sounder-empty");
    auto missing = std::make_shared<VorbisfileLoader>(soundtest::widen(dir.file("Gone.ogg")));
    sounder.addSound(missing);
    sounder.addSound(scripted(L"Zero", 0));
    for (const wchar_t* name : {L"Gone", L"Zero"}) {
        const int channel = sounder.playLoop(name, 0.5f);
        EXPECT_EQ(channel, 0);
        const std::vector<float> out = mixFrames(100);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_FALSE(sounder.isChannelActive(channel));
    }
}

TEST_F(GenericFileSounderTest, MusicThatEndedByItselfDoesNotStopWhatTookItsChannel) {
    sounder.addSound(scripted(L"Silent", 0));
    sounder.addSound(scripted(L"Music", 100000));
    sounder.addSound(scripted(L"Writing", 1000));
    sounder.playMusic(L"Silent");
    EXPECT_EQ(sounder.getMusicChannel(), 0);
    mixFrames(10);
    EXPECT_EQ(sounder.playLoop(L"Writing", 0.5f), 0);
    sounder.playMusic(L"Music");
    EXPECT_EQ(sounder.getMusicChannel(), 1);
    EXPECT_EQ(sounder.getChannelGain(0), 1.0f);
}

TEST_F(GenericFileSounderTest, NonsensePansAreClampedAndLogged) {
    sounder.addSound(scripted(L"Blip", 4000));
    sounder.playOneShot(L"Blip", 7.0f);
    sounder.playOneShot(L"Blip", -3.0f);
    const std::vector<float> out = mixFrames(100);
    // Full right plus full left: each side carries one sound at full gain.
    EXPECT_FLOAT_EQ(out[2 * 10], leftOf(10) * 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 10 + 1], rightOf(10) * 0.5f);
    EXPECT_TRUE(logHas("GenericFileSounder: Pan 7 is outside 0 to 1; using 1."));
}

TEST_F(GenericFileSounderTest, MutedMixesSilenceWhileSoundsPlayOn) {
    sounder.addSound(scripted(L"Punch", 5000));
    sounder.setMuted(true);
    EXPECT_TRUE(sounder.isMuted());
    sounder.playOneShot(L"Punch", 0.5f);
    const std::vector<float> out = mixFrames(4000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    sounder.setMuted(false);
    // The one-shot went on playing while muted: what is left is its last 1000 frames.
    expectFrames(mixFrames(1000), 4000, 5000, false);
    EXPECT_FALSE(sounder.isChannelActive(0));
}

TEST_F(GenericFileSounderTest, WithoutRefillsAStreamHoldsInsteadOfReplayingOldBuffers) {
    sounder.addSound(scripted(L"Long", 200000));
    sounder.playLoop(L"Long", 0.5f);
    std::vector<float> out(2 * 40000);
    for (int done = 0; done < 40000; done += 1000)
        sounder.mix(nullptr, out.data() + 2 * done, 1000);
    out.resize(2 * 33075);
    expectFrames(out, 0, 200000, false);
    // Once refilled it carries on where it stopped.
    sounder.refillStreams();
    expectFrames(mixFrames(1000), 33075, 200000, false);
}

TEST_F(GenericFileSounderTest, RefillsThatFallBehindKeepTheBuffersInPlayingOrder) {
    // Refilling only every 30000 or 40000 frames leaves two or three buffers waiting at once,
    // in every rotation; the stream holds while it waits but must never jump or go back.
    for (int refillEvery : {30, 40}) {
        SCOPED_TRACE(refillEvery);
        GenericFileSounder fresh;
        fresh.addSound(scripted(L"Swell", 200000));
        fresh.playLoop(L"Swell", 0.5f);
        std::vector<float> out(2 * 1000);
        int64_t expected = 1;
        int64_t heard = 0;
        for (int block = 0; block < 600; ++block) {
            fresh.mix(nullptr, out.data(), 1000);
            if (block % refillEvery == 0)
                fresh.refillStreams();
            for (int k = 0; k < 1000; ++k) {
                if (out[2 * k] == 0.0f)
                    continue; // held, or frame 0
                if (out[2 * k] != leftOf(expected) * 0.5f) {
                    FAIL() << "block " << block << " frame " << k << ": expected sound frame " << expected;
                }
                expected = expected + 1 == 200000 ? 1 : expected + 1;
                ++heard;
            }
        }
        // Well past the loop point at least once.
        EXPECT_GT(heard, 400000);
    }
}

TEST_F(GenericFileSounderTest, MixOutputIsTheSumOfItsChannels) {
    sounder.addSound(scripted(L"A", 10000));
    sounder.addSound(scripted(L"B", 300000));
    sounder.playOneShot(L"A", 0.5f);
    sounder.playLoop(L"B", 0.5f);
    const std::vector<float> out = mixFrames(8000, 333);
    for (int k = 0; k < 8000; k += 97) {
        EXPECT_FLOAT_EQ(out[2 * k], leftOf(k));
        EXPECT_FLOAT_EQ(out[2 * k + 1], rightOf(k));
    }
}

} // namespace
