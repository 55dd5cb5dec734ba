// The SDL audio device on SDL's "disk" driver, which writes what would have been played to
// a file, so the 16-bit samples can be checked.

#include "SDL2.0Backend/SDL2.0AudioDevice.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "support/SoundTestFiles.h"
#include "helper/DebugFile.h"
#include "sound/GenericFileSounder.h"
#include "sound/VorbisfileLoader.h"
#include "support/Spectrum.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Writes a fixed pattern of floats into every block and records what it was given.
class PatternCallback : public AudioDeviceCallback {
  public:
    explicit PatternCallback(std::vector<float> values) : pattern(std::move(values)) {}

    void processAudio(const float* input, float* output, int frames) override {
        std::lock_guard<std::mutex> lock(guard);
        framesSeen.push_back(frames);
        sameBuffer = sameBuffer && input == output;
        for (int i = 0; i < 2 * frames; ++i)
            output[i] = pattern[i % pattern.size()];
    }

    size_t calls() {
        std::lock_guard<std::mutex> lock(guard);
        return framesSeen.size();
    }

    std::mutex guard;
    std::vector<float> pattern;
    std::vector<int> framesSeen;
    bool sameBuffer = true;
};

// The application's forwarding of the audio callback to the sounder.
class SounderCallback : public AudioDeviceCallback {
  public:
    explicit SounderCallback(Sounder& s) : sounder(s) {}
    void processAudio(const float* input, float* output, int frames) override {
        sounder.mix(input, output, frames);
        ++calls;
    }
    void deviceRateChosen(double rate) override { sounder.sampleRate = rate; }
    Sounder& sounder;
    std::atomic<int> calls{0};
};

std::vector<int16_t> readSamples(const std::string& path) {
    const std::string bytes = testsupport::readBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

bool waitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SDL2_0AudioDeviceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static SDL2_0Thread::SDL2_0Creator creator;
        Thread::setCreator(&creator);
    }

    void SetUp() override {
        DebugFile::instance().setActive(true);
        dir = std::make_unique<testsupport::TempDir>("sdl-audio");
        outputPath = dir->file("output.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputPath.c_str(), 1);
        // No pacing: the driver asks for the next block as soon as one is written.
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    std::unique_ptr<testsupport::TempDir> dir;
    std::string outputPath;
};

TEST_F(SDL2_0AudioDeviceTest, PlaysTheCallbacksFloatsAsSixteenBitSamples) {
    // Each float beside the 16-bit value it must become.
    const std::vector<std::pair<float, int16_t>> conversions = {
        {1.5f, 32767}, {-1.5f, -32767}, {0.99999f, 32766}, {0.5f, 16383}, {-0.5f, -16383},
        {0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767},   {0.25f, 8191}, {-0.00001f, 0},
    };
    std::vector<float> pattern;
    for (const auto& c : conversions)
        pattern.push_back(c.first);
    PatternCallback callback(pattern);

    SDL2_0AudioDevice device;
    device.setApiName(L"ALSA");
    device.setCallback(&callback);
    ASSERT_TRUE(device.start());
    EXPECT_TRUE(device.isStarted());
    EXPECT_EQ(device.getNumInputChannels(), 2);
    EXPECT_EQ(device.getNumOutputChannels(), 2);
    EXPECT_EQ(device.getSampleRate(), 44100.0);
    ASSERT_NE(device.getObtainedSpec(), nullptr);
    EXPECT_EQ(device.getObtainedSpec()->format, AUDIO_S16LSB);
    EXPECT_EQ(device.getObtainedSpec()->channels, 2);
    EXPECT_FALSE(device.start());
    ASSERT_TRUE(waitFor([&] { return callback.calls() >= 3; }));
    device.stop();
    device.stop();
    EXPECT_FALSE(device.isStarted());

    // SDL writes blocks of silence while the device is paused, before the start and after
    // the stop; between them lie the callback's blocks, back to back.
    const size_t calls = callback.calls();
    const std::vector<int16_t> samples = readSamples(outputPath);
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0)
        ++first;
    EXPECT_EQ(first % 8192, 0u);
    ASSERT_GE(samples.size(), first + calls * 8192);
    for (size_t i = 0; i < calls * 8192; ++i) {
        if (samples[first + i] != conversions[i % 8192 % conversions.size()].second) {
            ADD_FAILURE() << "sample " << i << " is " << samples[first + i];
            break;
        }
    }
    EXPECT_TRUE(
        std::all_of(samples.begin() + first + calls * 8192, samples.end(), [](int16_t v) { return v == 0; }));
    // 4096 frames a block, 16384 bytes of two-channel 16-bit samples.
    for (int frames : callback.framesSeen)
        EXPECT_EQ(frames, 4096);
    EXPECT_TRUE(callback.sameBuffer);
    EXPECT_NE(testsupport::newestDebugLog().find(
                  "SDL2.0AudioDevice: Desired audioSpec: 0(in) 2(out); samplerate: 44100"),
              std::string::npos);
}

TEST_F(SDL2_0AudioDeviceTest, PlaysWhatTheSounderMixes) {
    GenericFileSounder sounder;
    sounder.addSound(std::make_shared<soundtest::ScriptedLoader>(L"Ramp", 60000));
    SounderCallback callback(sounder);

    SDL2_0AudioDevice device;
    device.setCallback(&callback);
    sounder.numInputChannels = device.getNumInputChannels();
    sounder.numOutputChannels = device.getNumOutputChannels();
    sounder.sampleRate = device.getSampleRate();
    ASSERT_TRUE(device.start());
    sounder.playOneShot(L"Ramp", 0.5f);
    // Until the one-shot has been played through, then a little more.
    ASSERT_TRUE(waitFor([&] { return !sounder.isChannelActive(0); }));
    const int callsAtEnd = callback.calls.load();
    ASSERT_TRUE(waitFor([&] { return callback.calls.load() > callsAtEnd + 2; }));
    device.stop();

    // Somewhere in the output the ramp begins and runs its course, frame by frame.
    const std::vector<int16_t> samples = readSamples(outputPath);
    auto expected = [](int64_t frame, int side) {
        const float value = (side == 0 ? soundtest::leftOf(frame) : soundtest::rightOf(frame)) * 0.5f;
        return static_cast<int16_t>(value * 32767.0f);
    };
    size_t start = 0;
    while (start + 1 < samples.size() && samples[start] == 0 && samples[start + 1] == 0)
        start += 2;
    // The ramp's first frames round to 0, so its start is found from the first non-zero one.
    int64_t firstLoud = 0;
    while (expected(firstLoud, 0) == 0)
        ++firstLoud;
    ASSERT_GE(start, 2 * static_cast<size_t>(firstLoud));
    start -= 2 * firstLoud;
    ASSERT_GE(samples.size(), start + 2 * 60000 + 2);
    for (int64_t f = 0; f < 60000; ++f) {
        if (samples[start + 2 * f] != expected(f, 0) || samples[start + 2 * f + 1] != expected(f, 1)) {
            ADD_FAILURE() << "frame " << f << " differs";
            break;
        }
    }
    EXPECT_EQ(samples[start + 2 * 60000], 0);
}

// The whole way from an Ogg file to what SDL plays: on a 48 kHz output as on a 44.1 kHz
// one, a one-second sound made at 44.1 kHz lasts a second and keeps its pitch (440 Hz on
// the left, 660 on the right).
TEST_F(SDL2_0AudioDeviceTest, ASoundKeepsItsPitchAndLengthAtTheOutputsRate) {
    soundtest::makeOgg(dir->file("Tone.ogg"), 2, 44100, 44100);
    for (const int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        const std::string output = dir->file("output-" + std::to_string(rate) + ".raw");
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        GenericFileSounder sounder;
        sounder.addSound(std::make_shared<VorbisfileLoader>(soundtest::widen(dir->file("Tone.ogg"))));
        SounderCallback callback(sounder);
        SDL2_0AudioDevice device;
        device.setCallback(&callback);
        device.setSampleRate(rate);
        ASSERT_TRUE(device.start());
        EXPECT_EQ(sounder.sampleRate, rate);
        sounder.playOneShot(L"Tone", 0.5f);
        ASSERT_TRUE(waitFor([&] { return !sounder.isChannelActive(0); }));
        const int callsAtEnd = callback.calls.load();
        ASSERT_TRUE(waitFor([&] { return callback.calls.load() > callsAtEnd + 2; }));
        device.stop();

        const std::vector<int16_t> samples = readSamples(output);
        size_t first = 0, last = samples.size() / 2;
        while (first < last && samples[2 * first] == 0 && samples[2 * first + 1] == 0)
            ++first;
        while (last > first && samples[2 * last - 2] == 0 && samples[2 * last - 1] == 0)
            --last;
        EXPECT_NEAR(static_cast<double>(last - first), rate, 80.0);
        std::vector<float> middle(samples.begin() + 2 * (first + rate / 4),
                                  samples.begin() + 2 * (first + 3 * rate / 4));
        for (int channel = 0; channel < 2; ++channel) {
            const soundtest::Spectrum spectrum =
                soundtest::spectrumOf(middle.data() + channel, rate / 2, 2, rate);
            EXPECT_NEAR(spectrum.peakHz(), channel == 0 ? 440.0 : 660.0, 0.5) << "channel " << channel;
        }
    }
}

TEST_F(SDL2_0AudioDeviceTest, ADeviceThatCannotOpenIsLoggedAndStaysStopped) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    PatternCallback callback({0.5f});
    SDL2_0AudioDevice device;
    device.setCallback(&callback);
    EXPECT_FALSE(device.start());
    EXPECT_FALSE(device.isStarted());
    device.stop();
    EXPECT_EQ(callback.calls(), 0u);
    EXPECT_NE(testsupport::newestDebugLog().find("SDL2.0AudioDevice: Could not open audio device:"),
              std::string::npos);
}

TEST(SDL2_0AudioDeviceConversion, SplitsTheBufferIntoFramesAndConvertsBothWays) {
    struct Recorder : AudioDeviceCallback {
        void processAudio(const float* input, float*, int n) override {
            frames = n;
            first = input[0];
            last = input[8191];
        }
        int frames = 0;
        float first = 0.0f;
        float last = 0.0f;
    } recorder;
    std::vector<uint8_t> buffer(16384, 0);
    // 32767 and -32768 as the first and last samples, little-endian.
    buffer[0] = 0xFF;
    buffer[1] = 0x7F;
    buffer[16382] = 0x00;
    buffer[16383] = 0x80;
    std::vector<float> scratch(8192);
    SDL2_0AudioDevice::convertBlock(&recorder, 2, buffer.data(), 16384, scratch.data());
    EXPECT_EQ(recorder.frames, 4096);
    EXPECT_EQ(recorder.first, 1.0f);
    EXPECT_FLOAT_EQ(recorder.last, -32768.0f / 32767.0f);
    // Untouched by the callback, the samples come back clamped: -32768 turns into -32767.
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[1], 0x7F);
    EXPECT_EQ(buffer[16382], 0x01);
    EXPECT_EQ(buffer[16383], 0x80);

    // An odd byte count and three channels: whole frames only, the rest left alone.
    std::vector<uint8_t> odd(15, 0xAB);
    SDL2_0AudioDevice::convertBlock(&recorder, 3, odd.data(), 15, scratch.data());
    EXPECT_EQ(recorder.frames, 2);
    EXPECT_EQ(odd[12], 0xAB);
    EXPECT_EQ(odd[14], 0xAB);
}

} // namespace

// The device is opened for 16-bit stereo whatever the hardware takes, and SDL converts
// from there. Whatever format a sound card hands back, the sound that reaches it must be
// the mixer's: each row converts one block the way SDL does for that card and back.
TEST(SDL2_0AudioDeviceConversion, EveryHardwareFormatHearsTheMixersSound) {
    struct Sine : AudioDeviceCallback {
        void processAudio(const float*, float* output, int frames) override {
            for (int i = 0; i < frames; ++i)
                output[2 * i] = output[2 * i + 1] = 0.5f * std::sin(static_cast<float>(i) * 0.0627f);
        }
    } sine;
    const int frames = 1024;
    std::vector<uint8_t> block(frames * 2 * 2);
    std::vector<float> scratch(frames * 2);
    SDL2_0AudioDevice::convertBlock(&sine, 2, block.data(), static_cast<int>(block.size()), scratch.data());

    struct Card {
        SDL_AudioFormat format;
        int channels;
        float tolerance; // what the card's sample size can hold
    };
    const Card cards[] = {{AUDIO_U8, 2, 0.02f},      {AUDIO_S8, 1, 0.02f},      {AUDIO_S16MSB, 2, 0.001f},
                          {AUDIO_S32LSB, 2, 0.001f}, {AUDIO_F32LSB, 2, 0.001f}, {AUDIO_S32MSB, 2, 0.001f},
                          {AUDIO_S16LSB, 1, 0.001f}};
    for (const Card& card : cards) {
        SCOPED_TRACE(std::to_string(card.format) + " x" + std::to_string(card.channels));
        SDL_AudioCVT toCard{}, back{};
        ASSERT_GE(SDL_BuildAudioCVT(&toCard, AUDIO_S16LSB, 2, 44100, card.format,
                                    static_cast<Uint8>(card.channels), 44100),
                  0);
        ASSERT_GE(SDL_BuildAudioCVT(&back, card.format, static_cast<Uint8>(card.channels), 44100,
                                    AUDIO_F32SYS, 2, 44100),
                  0);
        std::vector<uint8_t> work(block.size() * static_cast<size_t>(std::max(toCard.len_mult, 1)) * 8);
        std::copy(block.begin(), block.end(), work.begin());
        toCard.buf = work.data();
        toCard.len = static_cast<int>(block.size());
        if (toCard.needed) {
            ASSERT_EQ(SDL_ConvertAudio(&toCard), 0);
        }
        int length = toCard.needed ? toCard.len_cvt : toCard.len;
        back.buf = work.data();
        back.len = length;
        if (back.needed) {
            ASSERT_EQ(SDL_ConvertAudio(&back), 0);
        }
        int bytes = back.needed ? back.len_cvt : back.len;
        ASSERT_EQ(bytes, frames * 2 * 4);
        const float* heard = reinterpret_cast<const float*>(work.data());
        float worst = 0.0f;
        for (int i = 0; i < frames; ++i) {
            float expected = 0.5f * std::sin(static_cast<float>(i) * 0.0627f);
            // Down-mixing to fewer channels and up again may scale the level; the left
            // channel of a mono card is the average of two equal channels.
            worst = std::max(worst, std::fabs(heard[2 * i] - expected));
        }
        EXPECT_LT(worst, card.tolerance + 0.01f);
    }
}
