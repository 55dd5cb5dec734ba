#pragma once

#include <memory>
#include <string>

// Receives blocks of interleaved 32-bit float samples on the audio device's own thread.
// Samples are nominally in -1..1. The device owns neither buffer.
class AudioDeviceCallback {
  public:
    virtual ~AudioDeviceCallback() = default;
    virtual void processAudio(const float* input, float* output, int frames) = 0;
    // Called on the thread that starts the device, once it has settled its rate and before
    // the first block: every block comes at this rate.
    virtual void deviceRateChosen(double rate) { (void)rate; }
};

// A sound output. Configure it, start it, and while it runs it asks its callback for
// blocks of samples. The setters only take effect on the next start(); a device may settle
// the channel counts and the rate when it starts, so read them back afterwards.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Not owned; must outlive the running device.
    virtual void setCallback(AudioDeviceCallback* callback) = 0;
    virtual void setNumChannels(int numInputChannels, int numOutputChannels) = 0;
    virtual void setSampleRate(double rate) = 0;
    // The operating system's audio interface, by name ("ALSA", "JACK", ...). Ignored by
    // devices that have no choice.
    virtual void setApiName(const std::wstring& name) = 0;
    // Opens and starts the output. False (and logged) when it could not; a second start
    // while running also returns false.
    virtual bool start() = 0;
    // Stops and closes the output; after it returns the callback is no longer called.
    // Does nothing when not started.
    virtual void stop() = 0;
    virtual int getNumInputChannels() const = 0;
    virtual int getNumOutputChannels() const = 0;
    virtual double getSampleRate() const = 0;
};

// A device on the system's own audio interfaces (PortAudio's ALSA, JACK, WASAPI...); null
// where the build has none (in a browser, sound goes through SDL to the page's Web Audio).
std::shared_ptr<AudioDevice> createSystemAudioDevice();
