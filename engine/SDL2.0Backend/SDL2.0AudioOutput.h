#pragma once

#include "sound/AudioDevice.h"

#include <memory>
#include <string>

class AppSettings;
class Sounder;

// Where the game's sound goes: the device --audio-api chooses and the sounder that fills it.
// "SDL" (the default) plays through SDL's own output; any other name asks the sound layer
// for a device on the system's audio interfaces (PortAudio) by that name, and a build
// without one (the browser's) plays through SDL whatever the name. A device that will not
// start leaves the game running silently.
//
// It lives in the SDL back end because one of its two choices is SDL's device, and SDL's
// audio subsystem has to come up with the video (before the window) when that one is
// chosen; the sound layer knows nothing of SDL and offers only its own device.
class SDL2_0AudioOutput : public AudioDeviceCallback {
  public:
    SDL2_0AudioOutput() = default;
    ~SDL2_0AudioOutput() override { close(); }
    SDL2_0AudioOutput(const SDL2_0AudioOutput&) = delete;
    SDL2_0AudioOutput& operator=(const SDL2_0AudioOutput&) = delete;

    // The audio interface to use for the one asked for: "SDL" (logged) where the build has
    // no other.
    static std::wstring usableApi(const std::wstring& asked);
    void setApiName(const std::wstring& name) { apiName = name; }
    const std::wstring& getApiName() const { return apiName; }
    void setMuted(bool muted) { mute = muted; }
    bool isMuted() const { return mute; }

    // Brings up SDL's audio when it is the one chosen; SDL's video must be up already. A
    // machine without a working sound driver still plays the game, silently.
    void initSdlAudio();
    // Picks the device, makes the settings' sounder for it and starts the device.
    void open(AppSettings& settings);
    // Stops the device (it calls the sounder no more), then lets go of both.
    void close();

    // Null until open(); handed by reference to the states made.
    std::shared_ptr<Sounder>& getSounder() { return sounder; }

    void processAudio(const float* input, float* output, int frames) override;
    void deviceRateChosen(double rate) override;

  private:
    std::wstring apiName = L"SDL";
    bool mute = false;
    std::shared_ptr<AudioDevice> device;
    std::shared_ptr<Sounder> sounder;
};
