#pragma once

#include "sound/AudioDevice.h"

#include <memory>
#include <string>

// Plays through PortAudio on one of the operating system's audio interfaces, chosen by
// name with setApiName(). On Linux "ALSA", "JACK" and "OSS" can work; any name PortAudio
// does not know selects DirectSound, which is not there, so start() then fails quietly.
class PortAudioDevice : public AudioDevice {
  public:
    // PortAudio's host API type identifiers (PaHostApiTypeId), kept here so the header does
    // not need portaudio.h.
    enum HostApi {
        directSound = 1,
        mme = 2,
        asio = 3,
        coreAudio = 5,
        oss = 7,
        alsa = 8,
        wdmKernelStreaming = 11,
        jack = 12,
        wasapi = 13,
    };

    PortAudioDevice();
    ~PortAudioDevice() override;
    PortAudioDevice(const PortAudioDevice&) = delete;
    PortAudioDevice& operator=(const PortAudioDevice&) = delete;

    void setCallback(AudioDeviceCallback* cb) override { callback = cb; }
    void setNumChannels(int numIn, int numOut) override {
        numInputChannels = numIn;
        numOutputChannels = numOut;
    }
    void setSampleRate(double rate) override { sampleRate = rate; }
    void setApiName(const std::wstring& name) override;
    bool start() override;
    void stop() override;
    int getNumInputChannels() const override { return numInputChannels; }
    int getNumOutputChannels() const override { return numOutputChannels; }
    double getSampleRate() const override { return sampleRate; }

    int getHostApi() const { return hostApi; }
    // ALSA, CoreAudio or DirectSound: what an unknown API name falls back to.
    static int platformDefaultApi();
    bool isStarted() const { return started; }

  private:
    struct StreamCloser {
        void operator()(void* stream) const;
    };

    // The open stream (PaStream is void in PortAudio); closing it is the deleter's job.
    std::unique_ptr<void, StreamCloser> stream;
    AudioDeviceCallback* callback = nullptr;
    int numInputChannels = 0;
    int numOutputChannels = 2;
    double sampleRate = 44100.0;
    bool started = false;
    int hostApi = directSound;
};
