#include "SDL2.0Backend/SDL2.0AudioDevice.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr Uint16 framesPerCallback = 4096;
}

SDL2_0AudioDevice::SDL2_0AudioDevice() = default;

SDL2_0AudioDevice::~SDL2_0AudioDevice() {
    if (started)
        stop();
}

bool SDL2_0AudioDevice::start() {
    if (started)
        return false;
    if (spec) {
        SDL_CloseAudioDevice(deviceId);
        deviceId = 0;
        spec.reset();
        conversionBuffer = std::vector<float>();
    }

    SDL_AudioSpec desired{};
    desired.freq = static_cast<int>(sampleRate);
    desired.format = AUDIO_S16LSB;
    desired.channels = static_cast<Uint8>(std::max(numInputChannels, numOutputChannels));
    desired.samples = framesPerCallback;
    desired.callback = &SDL2_0AudioDevice::audioCallback;
    desired.userdata = this;
    LOG(L"SDL2.0AudioDevice: Desired audioSpec: " << numInputChannels << L"(in) " << numOutputChannels
                                                  << L"(out); samplerate: " << sampleRate);

    // Like SDL_OpenAudio, start the audio subsystem when nobody has; stop() ends it again.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::wstring error;
            UTF8File::charToWstring(SDL_GetError(), error);
            LOG(L"SDL2.0AudioDevice: Could not open audio device:" << error);
            return false;
        }
        ownsSubsystem = true;
    }
    auto obtained = std::make_unique<SDL_AudioSpec>();
    // Only the rate may differ from what was asked: the conversion below is written for
    // 16-bit samples in the sounder's channel layout, and SDL converts those to whatever
    // the hardware takes.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &desired, obtained.get(), SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (deviceId == 0) {
        std::wstring error;
        UTF8File::charToWstring(SDL_GetError(), error);
        LOG(L"SDL2.0AudioDevice: Could not open audio device:" << error);
        releaseSubsystem();
        return false;
    }

    numInputChannels = obtained->channels;
    numOutputChannels = obtained->channels;
    sampleRate = obtained->freq;
    if (obtained->freq != desired.freq || obtained->format != desired.format ||
        obtained->channels != desired.channels || obtained->samples != desired.samples)
        LOG(L"SDL2.0AudioDevice: Obtained audioSpec different to requested.");

    // Room for the obtained buffer, and never less than a stereo block: the sounder always
    // writes two channels, even when SDL settled on one.
    const int channels = std::max<int>(obtained->channels, 1);
    const size_t frames = std::max<size_t>(obtained->samples, obtained->size / 2 / channels);
    conversionBuffer.assign(frames * std::max(channels, 2), 0.0f);
    spec = std::move(obtained);

    if (callback)
        callback->deviceRateChosen(sampleRate);
    SDL_PauseAudioDevice(deviceId, 0);
    started = true;
    return true;
}

void SDL2_0AudioDevice::stop() {
    if (!started)
        return;
    SDL_PauseAudioDevice(deviceId, 1);
    // Once closed, SDL's audio thread has ended, so the buffer can go.
    SDL_CloseAudioDevice(deviceId);
    deviceId = 0;
    spec.reset();
    conversionBuffer = std::vector<float>();
    started = false;
    releaseSubsystem();
}

void SDL2_0AudioDevice::releaseSubsystem() {
    if (ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
}

void SDL2_0AudioDevice::audioCallback(void* userData, Uint8* stream, int numBytes) {
    auto* device = static_cast<SDL2_0AudioDevice*>(userData);
    convertBlock(device->callback, device->getNumOutputChannels(), stream, numBytes,
                 device->conversionBuffer.data());
}

void SDL2_0AudioDevice::convertBlock(AudioDeviceCallback* callback, int channels, uint8_t* buffer,
                                     int numBytes, float* scratch) {
    if (channels < 1 || numBytes <= 0)
        return;
    const int frames = (numBytes / 2) / channels;
    const int samples = frames * channels;

    for (int i = 0; i < samples; ++i) {
        const auto value = static_cast<int16_t>(static_cast<uint16_t>(buffer[2 * i]) |
                                                static_cast<uint16_t>(buffer[2 * i + 1] << 8));
        scratch[i] = value / 32767.0f;
    }

    if (callback)
        callback->processAudio(scratch, scratch, frames);

    for (int i = 0; i < samples; ++i) {
        // NaN would make the conversion undefined; it plays as silence.
        const float clamped = std::isnan(scratch[i]) ? 0.0f : std::clamp(scratch[i], -1.0f, 1.0f);
        const auto value = static_cast<uint16_t>(static_cast<int16_t>(clamped * 32767.0f));
        buffer[2 * i] = static_cast<uint8_t>(value & 0xFF);
        buffer[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
}
