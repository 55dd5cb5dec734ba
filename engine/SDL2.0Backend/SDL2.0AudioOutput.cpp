#include "SDL2.0Backend/SDL2.0AudioOutput.h"

#include "SDL2.0Backend/SDL2.0AudioDevice.h"
#include "app/AppSettings.h"
#include "helper/DebugFile.h"
#include "platform/Platform.h"
#include "sound/Sounder.h"

#include <SDL.h>

std::wstring SDL2_0AudioOutput::usableApi(const std::wstring& asked) {
    // A build with no other audio interfaces (the browser's) plays through SDL whatever the
    // settings name; the setting itself is kept for the builds that have them.
    if (asked != L"SDL" && platform::audioApiNames().empty()) {
        LOG(L"SDL2.0Application: This build has no audio API " << asked << L"; using SDL.");
        return L"SDL";
    }
    return asked;
}

void SDL2_0AudioOutput::initSdlAudio() {
    if (apiName == L"SDL" && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        LOG(L"SDL2.0Application: Could not initialise SDL audio: " << SDL_GetError()
                                                                   << L"; running silently.");
}

void SDL2_0AudioOutput::open(AppSettings& settings) {
    if (apiName != L"SDL")
        device = createSystemAudioDevice();
    if (device) {
        LOG(L"SDL2.0Application: Using PortAudioDevice for sound");
    } else {
        device = std::make_shared<SDL2_0AudioDevice>();
        LOG(L"SDL2.0Application: Using SDL2.0AudioDevice for sound");
    }
    device->setApiName(apiName);
    device->setCallback(this);

    sounder = settings.createSounder();
    sounder->numInputChannels = device->getNumInputChannels();
    sounder->numOutputChannels = device->getNumOutputChannels();
    sounder->sampleRate = device->getSampleRate();
    sounder->setMuted(mute);
    LOG(L"SDL2.0Application: Sounder initialised.");

    // The device settles its rate as it starts, and tells it (deviceRateChosen) before its
    // first block, so the sounder plays every sound at its own pitch from the start.
    if (device->start())
        LOG(L"SDL2.0Application: Audio device started.");
    else
        LOG(L"SDL2.0Application: Could not start audio device.");
    LOG(L"SDL2.0Application: Audio device num channels: " << device->getNumInputChannels() << L"(in) "
                                                          << device->getNumOutputChannels() << L"(out)");
    LOG(L"SDL2.0Application: Audio device samplerate: " << device->getSampleRate());
}

void SDL2_0AudioOutput::close() {
    if (device)
        device->stop();
    sounder.reset();
    device.reset();
}

void SDL2_0AudioOutput::processAudio(const float* input, float* output, int frames) {
    if (sounder)
        sounder->mix(input, output, frames);
}

void SDL2_0AudioOutput::deviceRateChosen(double rate) {
    if (sounder)
        sounder->sampleRate = rate;
}
