// The PortAudio device on Windows (run under Wine, whose MME, DirectSound and WASAPI reach
// a null ALSA device in the test's home): each interface the build has plays by its name,
// and the ones left out of the build (ASIO, WDM kernel streaming) fail quietly.
#include "helper/DebugFile.h"
#include "sound/PortAudioDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CountingCallback : public AudioDeviceCallback {
  public:
    void processAudio(const float*, float* output, int frames) override {
        for (int i = 0; i < 2 * frames; ++i)
            output[i] = 0.0f;
        ++calls;
    }
    std::atomic<int> calls{0};
};

bool logHas(const std::string& text) {
    return testsupport::newestDebugLog().find(text) != std::string::npos;
}

TEST(PortAudioDeviceWindows, PlaysThroughEachWindowsInterfaceByName) {
    DebugFile::instance().setActive(true);
    EXPECT_EQ(PortAudioDevice::platformDefaultApi(), PortAudioDevice::directSound);
    for (const wchar_t* name : {L"MME", L"DirectSound", L"WASAPI"}) {
        const std::string narrow(name, name + std::wcslen(name));
        SCOPED_TRACE(narrow);
        CountingCallback callback;
        PortAudioDevice device;
        device.setApiName(name);
        device.setCallback(&callback);
        ASSERT_TRUE(device.start());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (callback.calls.load() < 5 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.stop();
        EXPECT_GE(callback.calls.load(), 5);
        EXPECT_TRUE(logHas("PortAudioDevice: Using " + narrow + " API."));
    }
}

TEST(PortAudioDeviceWindows, InterfacesLeftOutOfTheBuildFailQuietly) {
    DebugFile::instance().setActive(true);
    for (const wchar_t* name : {L"ASIO", L"WDM", L"ALSA", L"CoreAudio"}) {
        PortAudioDevice device;
        device.setApiName(name);
        EXPECT_FALSE(device.start());
        EXPECT_FALSE(device.isStarted());
    }
    // A misspelt name gets the system's own interface.
    PortAudioDevice device;
    device.setApiName(L"NOPE");
    EXPECT_EQ(device.getHostApi(), PortAudioDevice::directSound);
    EXPECT_TRUE(
        logHas("PortAudioDevice: Unknown audio API \"NOPE\"; using this platform's default, DirectSound."));
    EXPECT_TRUE(device.start());
}

} // namespace
