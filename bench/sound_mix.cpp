// CPU time of GenericFileSounder::mix per second of audio, beside SDL_mixer mixing the
// same number of channels.
//
// How SDL_mixer is timed: its mixing function is the callback it hands to
// SDL_OpenAudioDevice. This program defines SDL_OpenAudioDevice itself, which the dynamic
// linker lets take the place of SDL's for libSDL2_mixer: it records the callback and hands
// back the requested format as obtained, without opening any device. The benchmark then
// calls that callback directly, on its own thread, for blocks of 4096 stereo frames at
// 44100 Hz, exactly as it calls our mix(); no audio thread, driver or pacing is in the
// measured time on either side. Both play the same looping in-memory sound on every
// channel at full volume. SDL_mixer runs in 32-bit float (the format our mixer writes) and,
// for reference, in its default signed 16-bit; "panned" adds SDL_mixer's panning effect,
// which our mixer always applies anyway. "At48k" is our mixer on a 48 kHz device: the same
// mix at 44.1 kHz resampled to 48 kHz, timed per second of the device's audio. Only mixing is timed: our
// streamed channels are refilled between blocks, outside the measurement, as the streaming thread would.

#include "support/SoundTestFiles.h"
#include "sound/GenericFileSounder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int blockFrames = 4096;
constexpr double rate = 44100.0;

SDL_AudioCallback mixerCallback = nullptr;
void* mixerUserData = nullptr;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

void report(benchmark::State& state, int channels, double seconds, int64_t blocks, double deviceRate = rate) {
    const double audioSeconds = static_cast<double>(blocks) * blockFrames / deviceRate;
    state.counters["cpu_ms_per_audio_s"] = 1000.0 * seconds / audioSeconds;
    state.counters["cpu_us_per_channel_per_audio_s"] = 1e6 * seconds / audioSeconds / channels;
}

// A sound of `frames` frames that is never silent, as a loader.
std::shared_ptr<soundtest::ScriptedLoader> makeSound(const std::wstring& name, int64_t frames) {
    return std::make_shared<soundtest::ScriptedLoader>(name, frames);
}

void ourMix(benchmark::State& state, bool streamed, double deviceRate = rate) {
    const int channels = static_cast<int>(state.range(0));
    GenericFileSounder sounder;
    sounder.sampleRate = deviceRate;
    sounder.addSound(makeSound(L"Sound", streamed ? 400000 : 80000));
    for (int c = 0; c < channels; ++c)
        sounder.playLoop(L"Sound", 0.5f);
    std::vector<float> out(2 * blockFrames);
    double seconds = 0.0;
    int64_t blocks = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        sounder.mix(nullptr, out.data(), blockFrames);
        const double spent = threadSeconds() - start;
        benchmark::DoNotOptimize(out.data());
        state.SetIterationTime(spent);
        seconds += spent;
        ++blocks;
        if (streamed)
            sounder.refillStreams();
    }
    report(state, channels, seconds, blocks, deviceRate);
}

void sdlMixer(benchmark::State& state, Uint16 format, bool panned) {
    const int channels = static_cast<int>(state.range(0));
    if (Mix_OpenAudio(44100, format, 2, blockFrames) != 0 || !mixerCallback) {
        state.SkipWithError("SDL_mixer's mixing function could not be reached");
        return;
    }
    const int bytesPerSample = format == AUDIO_F32SYS ? 4 : 2;
    // 80000 stereo frames of the same kind of signal.
    const int soundFrames = 80000;
    std::vector<uint8_t> sound(static_cast<size_t>(soundFrames) * 2 * bytesPerSample);
    for (int i = 0; i < soundFrames * 2; ++i) {
        const float value = 0.5f * std::sin(0.01f * static_cast<float>(i));
        if (format == AUDIO_F32SYS)
            reinterpret_cast<float*>(sound.data())[i] = value;
        else
            reinterpret_cast<int16_t*>(sound.data())[i] = static_cast<int16_t>(value * 32767);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(sound.data(), static_cast<Uint32>(sound.size()));
    Mix_AllocateChannels(channels);
    for (int c = 0; c < channels; ++c) {
        Mix_PlayChannel(c, chunk, -1);
        if (panned)
            Mix_SetPanning(c, 255, 127);
    }
    std::vector<uint8_t> out(static_cast<size_t>(blockFrames) * 2 * bytesPerSample);
    double seconds = 0.0;
    int64_t blocks = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        mixerCallback(mixerUserData, out.data(), static_cast<int>(out.size()));
        const double spent = threadSeconds() - start;
        benchmark::DoNotOptimize(out.data());
        state.SetIterationTime(spent);
        seconds += spent;
        ++blocks;
    }
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    mixerCallback = nullptr;
    report(state, channels, seconds, blocks);
}

void BM_OurMixMemory(benchmark::State& state) {
    ourMix(state, false);
}
void BM_OurMixStreamed(benchmark::State& state) {
    ourMix(state, true);
}
// The same on a 48 kHz device: mixed at 44.1 kHz and resampled, per second of output.
void BM_OurMixMemoryAt48k(benchmark::State& state) {
    ourMix(state, false, 48000.0);
}
void BM_OurMixStreamedAt48k(benchmark::State& state) {
    ourMix(state, true, 48000.0);
}
void BM_SDLMixerFloat(benchmark::State& state) {
    sdlMixer(state, AUDIO_F32SYS, false);
}
void BM_SDLMixerFloatPanned(benchmark::State& state) {
    sdlMixer(state, AUDIO_F32SYS, true);
}
void BM_SDLMixerS16(benchmark::State& state) {
    sdlMixer(state, AUDIO_S16SYS, false);
}

void channelCounts(benchmark::internal::Benchmark* b) {
    b->Arg(8)->Arg(32)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_OurMixMemory)->Apply(channelCounts);
BENCHMARK(BM_OurMixMemoryAt48k)->Apply(channelCounts);
BENCHMARK(BM_SDLMixerFloat)->Apply(channelCounts);
BENCHMARK(BM_OurMixStreamed)->Apply(channelCounts);
BENCHMARK(BM_OurMixStreamedAt48k)->Apply(channelCounts);
BENCHMARK(BM_SDLMixerFloatPanned)->Apply(channelCounts);
BENCHMARK(BM_SDLMixerS16)->Apply(channelCounts);

// Stands in for SDL's own function so that SDL_mixer's mixing callback can be called
// directly; see the top of this file.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char*, int, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int) {
    mixerCallback = desired->callback;
    mixerUserData = desired->userdata;
    if (obtained) {
        *obtained = *desired;
        obtained->silence = 0;
        obtained->size = desired->samples * desired->channels * SDL_AUDIO_BITSIZE(desired->format) / 8;
    }
    return 4242;
}
