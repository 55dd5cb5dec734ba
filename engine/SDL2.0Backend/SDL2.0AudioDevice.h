#pragma once

#include "sound/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_AudioSpec;

// Plays through SDL's audio output as signed 16-bit samples, converting the callback's
// floats on SDL's audio thread. SDL settles the channel count and rate when the device
// starts; read them back after start(). Only one such device may exist at a time.
class SDL2_0AudioDevice : public AudioDevice {
  public:
    SDL2_0AudioDevice();
    ~SDL2_0AudioDevice() override;
    SDL2_0AudioDevice(const SDL2_0AudioDevice&) = delete;
    SDL2_0AudioDevice& operator=(const SDL2_0AudioDevice&) = delete;

    void setCallback(AudioDeviceCallback* cb) override { callback = cb; }
    void setNumChannels(int numIn, int numOut) override {
        numInputChannels = numIn;
        numOutputChannels = numOut;
    }
    void setSampleRate(double rate) override { sampleRate = rate; }
    // SDL picks its own driver (SDL_AUDIODRIVER); the name is not used.
    void setApiName(const std::wstring&) override {}
    bool start() override;
    void stop() override;
    int getNumInputChannels() const override { return numInputChannels; }
    int getNumOutputChannels() const override { return numOutputChannels; }
    double getSampleRate() const override { return sampleRate; }

    bool isStarted() const { return started; }
    // The format SDL opened the device with (valid while started): always 16-bit samples
    // in the channel count asked for; only the rate may have changed.
    const SDL_AudioSpec* getObtainedSpec() const { return spec.get(); }

    // The audio thread's work on one SDL buffer of `numBytes` bytes of 16-bit samples:
    // widen to floats (value / 32767), let the callback process them in place, then clamp
    // to -1..1, scale by 32767, truncate toward zero and store back. `scratch` must hold at
    // least as many floats as the buffer has samples, and at least two per frame.
    static void convertBlock(AudioDeviceCallback* callback, int channels, uint8_t* buffer, int numBytes,
                             float* scratch);

  private:
    static void audioCallback(void* userData, uint8_t* stream, int numBytes);

    std::unique_ptr<SDL_AudioSpec> spec;
    uint32_t deviceId = 0;
    bool ownsSubsystem = false;
    void releaseSubsystem();
    AudioDeviceCallback* callback = nullptr;
    int numInputChannels = 0;
    int numOutputChannels = 2;
    double sampleRate = 44100.0;
    bool started = false;
    // One callback's worth of floats, allocated by start() so the audio thread never
    // allocates.
    std::vector<float> conversionBuffer;
};
