// The PortAudio device on ALSA's null device: ctest gives every test tools/alsa-null.conf as
// ALSA's whole configuration (tests/CMakeLists.txt), so no sound hardware or sound server is
// needed.

#include "helper/DebugFile.h"
#include "sound/PortAudioDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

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

} // namespace
