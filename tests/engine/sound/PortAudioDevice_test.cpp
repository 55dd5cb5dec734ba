// The PortAudio device on ALSA's null device: ctest gives every test tools/alsa-null.conf as
// ALSA's whole configuration (tests/CMakeLists.txt), so no sound hardware or sound server is
// needed.

#include "helper/DebugFile.h"
#include "sound/GenericFileSounder.h"
#include "sound/PortAudioDevice.h"
#include "sound/VorbisfileLoader.h"
#include "support/ProcessRunner.h"
#include "support/SoundTestFiles.h"
#include "support/Spectrum.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class CountingCallback : public AudioDeviceCallback {
  public:
    void processAudio(const float* input, float* output, int frames) override {
        if (input)
            sawInput = true;
        for (int i = 0; i < 2 * frames; ++i) {
            if (output[i] != 0.0f)
                sawDirtyOutput = true;
            output[i] = 0.25f;
        }
        ++calls;
    }
    // The rate the device settled on, heard before its first block (0 when it came later).
    void deviceRateChosen(double rate) override { rateBeforeBlocks = calls.load() == 0 ? rate : 0.0; }
    std::atomic<double> rateBeforeBlocks{-1.0};
    std::atomic<int> calls{0};
    std::atomic<bool> sawInput{false};
    std::atomic<bool> sawDirtyOutput{false};
};

bool logHas(const std::string& text) {
    return testsupport::newestDebugLog().find(text) != std::string::npos;
}

class PortAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("ALSA_CONFIG_PATH"), nullptr) << "run through ctest";
        DebugFile::instance().setActive(true);
    }
};

TEST_F(PortAudioDeviceTest, NamesSelectHostApisExactly) {
    // Unknown names get this platform's own interface (ALSA here), never one it lacks.
    const int fallback = PortAudioDevice::platformDefaultApi();
    ASSERT_EQ(fallback, 8);
    struct Case {
        const wchar_t* name;
        int hostApi;
    } cases[] = {
        {L"DirectSound", 1}, {L"MME", 2},     {L"ASIO", 3},       {L"CoreAudio", 5},    {L"OSS", 7},
        {L"ALSA", 8},        {L"WDM", 11},    {L"JACK", 12},      {L"WASAPI", 13},      {L"wasapi", fallback},
        {L"alsa", fallback}, {L"", fallback}, {L"SDL", fallback}, {L"ALSA ", fallback}, {L"NOPE", fallback},
    };
    for (const Case& c : cases) {
        PortAudioDevice device;
        device.setApiName(L"JACK");
        device.setApiName(c.name);
        EXPECT_EQ(device.getHostApi(), c.hostApi) << std::string(c.name, c.name + wcslen(c.name));
    }
    EXPECT_NE(testsupport::newestDebugLog().find(
                  "PortAudioDevice: Unknown audio API \"NOPE\"; using this platform's default, ALSA.\n"),
              std::string::npos);
}

TEST_F(PortAudioDeviceTest, PlaysOnAlsaOutputOnly) {
    CountingCallback callback;
    {
        PortAudioDevice device;
        EXPECT_EQ(device.getNumInputChannels(), 0);
        EXPECT_EQ(device.getNumOutputChannels(), 2);
        EXPECT_EQ(device.getSampleRate(), 44100.0);
        device.setApiName(L"ALSA");
        device.setCallback(&callback);
        ASSERT_TRUE(device.start());
        EXPECT_TRUE(device.isStarted());
        EXPECT_EQ(callback.rateBeforeBlocks.load(), 44100.0);
        EXPECT_FALSE(device.start());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (callback.calls.load() < 5 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.stop();
        EXPECT_FALSE(device.isStarted());
        const int callsAtStop = callback.calls.load();
        EXPECT_GE(callsAtStop, 5);
        // A stopped device calls no more: a call that should not come has nothing to wait
        // on, so it is given a while to come wrongly.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(callback.calls.load(), callsAtStop);
        device.stop();
        // Started again after a stop, then left to the destructor.
        ASSERT_TRUE(device.start());
    }
    // No input stream was opened, and each block reached the callback cleared.
    EXPECT_FALSE(callback.sawInput.load());
    EXPECT_FALSE(callback.sawDirtyOutput.load());
    EXPECT_TRUE(logHas("PortAudioDevice: Using ALSA API."));
}

TEST_F(PortAudioDeviceTest, HostApisThatAreNotThereFailQuietly) {
    // DirectSound and friends do not exist on Linux; the device stays stopped, and
    // PortAudio is shut down again (a later start works).
    for (const wchar_t* name : {L"DirectSound", L"WASAPI", L"CoreAudio"}) {
        PortAudioDevice device;
        device.setApiName(name);
        EXPECT_FALSE(device.start());
        EXPECT_FALSE(device.isStarted());
        device.stop();
    }
    EXPECT_FALSE(logHas("PortAudioDevice: Using DirectSound API."));
    EXPECT_FALSE(logHas("PortAudioDevice: Using WASAPI API."));
    PortAudioDevice alsa;
    alsa.setApiName(L"ALSA");
    EXPECT_TRUE(alsa.start());
}

TEST_F(PortAudioDeviceTest, AStreamThatCannotOpenIsLogged) {
    // Far more channels than any device has.
    PortAudioDevice device;
    device.setApiName(L"ALSA");
    device.setNumChannels(300, 2);
    EXPECT_FALSE(device.start());
    EXPECT_FALSE(device.isStarted());
    EXPECT_TRUE(logHas("PortAudioDevice Error: Could not open stream."));

    // The mixer writes stereo, so another output count is corrected rather than overrun.
    CountingCallback callback;
    PortAudioDevice mono;
    mono.setApiName(L"ALSA");
    mono.setNumChannels(0, 1);
    mono.setCallback(&callback);
    EXPECT_TRUE(mono.start());
    EXPECT_EQ(mono.getNumOutputChannels(), 2);
}

// What the application does with the device: tells the sounder the rate and has it mix each
// block; here every block is kept too.
class RecordingSounderCallback : public AudioDeviceCallback {
  public:
    explicit RecordingSounderCallback(GenericFileSounder& s) : sounder(s) {}
    void deviceRateChosen(double rate) override { sounder.sampleRate = rate; }
    void processAudio(const float* input, float* output, int frames) override {
        sounder.mix(input, output, frames);
        std::lock_guard<std::mutex> lock(guard);
        played.insert(played.end(), output, output + 2 * frames);
        ++blocks;
    }
    std::vector<float> takePlayed() {
        std::lock_guard<std::mutex> lock(guard);
        return played;
    }
    GenericFileSounder& sounder;
    std::mutex guard;
    std::vector<float> played;
    std::atomic<int> blocks{0};
};

// A one-second 44.1 kHz sound through PortAudio on `api` at `rate`: the blocks the device
// asked for hold it for one second at its own pitch (440 Hz left, 660 Hz right).
void expectPitchAndLength(const wchar_t* api, double rate) {
    testsupport::TempDir dir("portaudio-pitch");
    soundtest::makeOgg(dir.file("Tone.ogg"), 2, 44100, 44100);
    GenericFileSounder sounder;
    sounder.addSound(std::make_shared<VorbisfileLoader>(soundtest::widen(dir.file("Tone.ogg"))));
    RecordingSounderCallback callback(sounder);
    PortAudioDevice device;
    device.setApiName(api);
    device.setSampleRate(rate);
    device.setCallback(&callback);
    ASSERT_TRUE(device.start());
    const int deviceRate = static_cast<int>(device.getSampleRate());
    EXPECT_EQ(sounder.sampleRate, deviceRate);
    sounder.playOneShot(L"Tone", 0.5f);
    EXPECT_TRUE(testsupport::waitFor(30, [&] { return !sounder.isChannelActive(0); }));
    // The block that ended the sound is recorded when its call returns: two blocks more and
    // it has been.
    const int blocksAtEnd = callback.blocks.load();
    EXPECT_TRUE(testsupport::waitFor(30, [&] { return callback.blocks.load() > blocksAtEnd + 1; }));
    device.stop();
    const std::vector<float> played = callback.takePlayed();
    size_t first = 0, last = played.size() / 2;
    while (first < last && played[2 * first] == 0.0f && played[2 * first + 1] == 0.0f)
        ++first;
    while (last > first && std::fabs(played[2 * last - 2]) < 1e-4f && std::fabs(played[2 * last - 1]) < 1e-4f)
        --last;
    EXPECT_NEAR(static_cast<double>(last - first), deviceRate, 80.0);
    ASSERT_GT(last - first, static_cast<size_t>(deviceRate / 2));
    for (int channel = 0; channel < 2; ++channel) {
        const soundtest::Spectrum spectrum = soundtest::spectrumOf(
            played.data() + 2 * (first + deviceRate / 4) + channel, deviceRate / 2, 2, deviceRate);
        EXPECT_NEAR(spectrum.peakHz(), channel == 0 ? 440.0 : 660.0, 0.5) << "channel " << channel;
    }
}

TEST_F(PortAudioDeviceTest, ASoundKeepsItsPitchAndLengthAtTheDevicesRate) {
    for (const double rate : {44100.0, 48000.0}) {
        SCOPED_TRACE(rate);
        expectPitchAndLength(L"ALSA", rate);
    }
}

// A JACK server runs at one rate of its own, often 48 kHz (jackd -d dummy -r 48000 shows
// it without sound hardware). Skipped where no server runs, as in the test environment.
TEST_F(PortAudioDeviceTest, OnAJackServerASoundKeepsItsPitchAndLength) {
    {
        PortAudioDevice probe;
        probe.setApiName(L"JACK");
        if (!probe.start())
            GTEST_SKIP() << "no JACK server is running";
    }
    expectPitchAndLength(L"JACK", 44100.0);
    EXPECT_TRUE(logHas("PortAudioDevice: Using JACK API."));
}

} // namespace
