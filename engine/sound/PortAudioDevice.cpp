/*
 * Plays the sound mixer's output through PortAudio on the default output device of one host API.
 * The setters only store values, and start() reads them, so they must be called before it; start()
 * may itself replace the channel count and sample rate. While the stream runs, PortAudio's own
 * thread calls streamCallback, which passes each block to the AudioDeviceCallback. stop() undoes
 * start() in reverse order, and the destructor calls it too.
 */
#include "sound/PortAudioDevice.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <portaudio.h>

#include <cstring>

namespace {

struct ApiName {
    const wchar_t* name;
    int hostApi;
};

// Searched both ways: by name for setApiName() and platformDefaultApi(), by number for log
// messages.
const ApiName apiNames[] = {
    {L"DirectSound", PortAudioDevice::directSound},
    {L"MME", PortAudioDevice::mme},
    {L"ASIO", PortAudioDevice::asio},
    {L"CoreAudio", PortAudioDevice::coreAudio},
    {L"OSS", PortAudioDevice::oss},
    {L"ALSA", PortAudioDevice::alsa},
    {L"WDM", PortAudioDevice::wdmKernelStreaming},
    {L"JACK", PortAudioDevice::jack},
    {L"WASAPI", PortAudioDevice::wasapi},
};

// start() casts these numbers straight to PaHostApiTypeId, so a mismatch would select another
// interface.
static_assert(int{PortAudioDevice::alsa} == int{paALSA} && int{PortAudioDevice::jack} == int{paJACK} &&
                  int{PortAudioDevice::oss} == int{paOSS} &&
                  int{PortAudioDevice::directSound} == int{paDirectSound} &&
                  int{PortAudioDevice::wasapi} == int{paWASAPI},
              "host API identifiers follow PortAudio's");

const wchar_t* apiNameOf(int hostApi) {
    for (const ApiName& entry : apiNames) {
        if (entry.hostApi == hostApi)
            return entry.name;
    }
    return L"DirectSound";
}

// Runs on PortAudio's audio thread.
int streamCallback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                   PaStreamCallbackFlags, void* userData) {
    // The same pointer that start() gave to Pa_OpenStream as user data.
    auto* callback = static_cast<AudioDeviceCallback*>(userData);
    // start() opens every stream with two output channels, the mixer's layout.
    std::memset(output, 0, frames * 2 * sizeof(float));
    // With no callback the block stays silent, because it has just been cleared.
    if (callback)
        callback->processAudio(static_cast<const float*>(input), static_cast<float*>(output),
                               static_cast<int>(frames));
    return paContinue;
}

void logPaError(PaError error) {
    std::wstring text;
    UTF8File::charToWstring(Pa_GetErrorText(error), text);
    LOG(text);
}

} // namespace

// unique_ptr skips this for a null stream. It has to run before Pa_Terminate().
void PortAudioDevice::StreamCloser::operator()(void* openStream) const {
    Pa_CloseStream(openStream);
}

PortAudioDevice::PortAudioDevice() = default;

PortAudioDevice::~PortAudioDevice() {
    stop();
}

int PortAudioDevice::platformDefaultApi() {
    const std::wstring name = platform::defaultAudioApiName();
    for (const ApiName& entry : apiNames)
        if (name == entry.name)
            return entry.hostApi;
    // Reached when the platform's name is not in the table.
    return alsa;
}

// The match is exact, including case: "ALSA" is found, while "alsa" falls through to the platform
// default. A running stream keeps its interface until the next start().
void PortAudioDevice::setApiName(const std::wstring& name) {
    for (const ApiName& entry : apiNames) {
        if (name == entry.name) {
            hostApi = entry.hostApi;
            return;
        }
    }
    // A misspelt name must not pick an interface this system never has.
    hostApi = platformDefaultApi();
    LOG(L"PortAudioDevice: Unknown audio API \"" << name << L"\"; using this platform's default, "
                                                 << apiNameOf(hostApi) << L".");
}

// Also returns false when already running, leaving that stream alone. After Pa_Initialize()
// succeeds, each failing path calls Pa_Terminate() to balance it.
bool PortAudioDevice::start() {
    if (started)
        return false;

    if (numOutputChannels != 2) {
        // The callback (the sounder) always writes two interleaved channels; any other
        // count would garble the sound or overrun PortAudio's buffer.
        LOG(L"PortAudioDevice: " << numOutputChannels
                                 << L" output channels asked for; the mixer writes 2, using 2.");
        numOutputChannels = 2;
    }

    if (Pa_Initialize() != paNoError) {
        LOG(L"PortAudioDevice Error: Could not initialise.");
        return false;
    }

    const PaHostApiIndex apiIndex = Pa_HostApiTypeIdToHostApiIndex(static_cast<PaHostApiTypeId>(hostApi));
    // A negative index is an error code, given when this PortAudio build lacks the API.
    const PaHostApiInfo* apiInfo = apiIndex >= 0 ? Pa_GetHostApiInfo(apiIndex) : nullptr;
    if (!apiInfo) {
        Pa_Terminate();
        return false;
    }
    LOG(L"PortAudioDevice: Using " << apiNameOf(hostApi) << L" API.");

    PaStreamParameters inputParameters{};
    inputParameters.device = apiInfo->defaultInputDevice;
    inputParameters.channelCount = numInputChannels;
    inputParameters.sampleFormat = paFloat32;
    inputParameters.suggestedLatency = 0;
    inputParameters.hostApiSpecificStreamInfo = nullptr;

    PaStreamParameters outputParameters{};
    outputParameters.device = apiInfo->defaultOutputDevice;
    outputParameters.channelCount = numOutputChannels;
    outputParameters.sampleFormat = paFloat32;
    // With no default output device the index is negative, so outputInfo stays null, and the
    // latency becomes 0.
    const PaDeviceInfo* outputInfo =
        outputParameters.device >= 0 ? Pa_GetDeviceInfo(outputParameters.device) : nullptr;
    outputParameters.suggestedLatency = outputInfo ? outputInfo->defaultLowOutputLatency : 0;
    outputParameters.hostApiSpecificStreamInfo = nullptr;

    // A sound server (JACK) runs at one rate only; the sounder plays at whatever rate the
    // device settles on, so the device's own rate is as good as any.
    if (Pa_IsFormatSupported(nullptr, &outputParameters, sampleRate) == paInvalidSampleRate) {
        // For example, if 44100 is refused and the device reports 48000, sampleRate becomes 48000.
        // getSampleRate() then returns that, and a later start() begins from it.
        const double own =
            outputInfo && outputInfo->defaultSampleRate > 0 ? outputInfo->defaultSampleRate : 48000.0;
        LOG(L"PortAudioDevice: " << sampleRate << L" Hz is not supported; using the device's own " << own
                                 << L" Hz.");
        sampleRate = own;
        if (Pa_IsFormatSupported(nullptr, &outputParameters, sampleRate) == paInvalidSampleRate)
            LOG(L"PortAudioDevice: " << sampleRate << L" Hz is not supported either.");
    }

    // Told before the stream opens, so the callback knows the final rate before its first block.
    if (callback)
        callback->deviceRateChosen(sampleRate);

    PaStream* opened = nullptr;
    // The raw callback pointer is fixed here: a later setCallback() does not reach this stream,
    // and the object must outlive it. The block size is left to PortAudio, so it can vary between
    // calls.
    const PaError openError =
        Pa_OpenStream(&opened, numInputChannels >= 1 ? &inputParameters : nullptr,
                      numOutputChannels >= 1 ? &outputParameters : nullptr, sampleRate,
                      paFramesPerBufferUnspecified, paNoFlag, &streamCallback, callback);
    if (openError != paNoError) {
        LOG(L"PortAudioDevice Error: Could not open stream.");
        logPaError(openError);
        Pa_Terminate();
        return false;
    }
    stream.reset(opened);

    if (Pa_StartStream(stream.get()) != paNoError) {
        LOG(L"PortAudioDevice Error: Could not start stream.");
        // Closed before Pa_Terminate(), and left null so that the destructor has nothing to close
        // again.
        stream.reset();
        Pa_Terminate();
        return false;
    }
    started = true;
    return true;
}

void PortAudioDevice::stop() {
    if (!started)
        return;
    // Returns once pending buffers have played, so the callback is no longer running when the
    // stream is closed.
    Pa_StopStream(stream.get());
    stream.reset();
    Pa_Terminate();
    started = false;
}

std::shared_ptr<AudioDevice> createSystemAudioDevice() {
    return std::make_shared<PortAudioDevice>();
}
