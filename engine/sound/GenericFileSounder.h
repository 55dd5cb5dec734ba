#pragma once

#include "helper/Thread.h"
#include "sound/Resampler.h"
#include "sound/Sounder.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// One of the sounder's 128 playback slots. A channel is active while its gain is above 0.
//
// Three threads share a channel. The main thread sets a channel up only while it is free,
// holding both the channel's refillLock and the sounder's mixLock, and writes gain last.
// The audio thread mixes it holding mixLock. The streaming thread refills its buffers
// holding refillLock, so it never competes with mix(). The three buffers pass between the
// mixer and the streaming thread by the refillNeeded flags: the mixer flags a buffer when
// it has played it and never reads a flagged one; the streaming thread writes only flagged
// buffers and clears the flag when done.
class SoundChannel {
  public:
    static constexpr int numBuffers = 3;
    static constexpr int bufferFrames = 11025;
    static constexpr int bufferFloats = bufferFrames * 2;
    static constexpr float fadeStep = 0.00001f;

    SoundChannel() = default;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // `storage` holds numBuffers * bufferFloats floats for this channel.
    void setBufferStorage(float* storage);

    void stop();
    void setFades(bool flag);
    void setPan(float newPan);
    void setLooping(bool flag) { looping = flag; }
    void playStream(const std::shared_ptr<SoundFileLoader>& newLoader);
    void playMemory(const float* samples, int sampleCount);
    void refill();
    void mixInto(float* output, int frames);

    bool isActive() const { return gain.load(std::memory_order_acquire) > 0.0f; }
    bool isStreamed() const { return memorySamples == nullptr; }
    bool isFading() const { return fades; }
    float getGain() const { return gain.load(std::memory_order_acquire); }

    std::mutex refillLock;

  private:
    void startGain();
    void endChannel() { gain.store(0.0f, std::memory_order_release); }

    std::shared_ptr<SoundFileLoader> loader;
    std::array<float*, numBuffers> buffers{};
    int currentBuffer = 0;
    int bufferFrame = 0;
    std::array<std::atomic<bool>, numBuffers> refillNeeded{};
    const float* memorySamples = nullptr;
    int memorySampleCount = 0;
    // The sound's declared length, kept so the mixer never calls into the loader.
    int64_t length = 0;
    // Where a non-looping stream's data really ended, when a refill found the end before
    // the declared length (a short or damaged file); the mixer ends the sound there.
    std::atomic<int64_t> dataEnd{INT64_MAX};
    // Set by the refill that met the end of a non-looping stream; later refills only clear.
    bool streamFinished = false;
    // The buffer the streaming thread fills next; it follows the mixer round the three.
    int nextRefill = 0;
    int64_t readPosition = 0;
    int64_t playPosition = 0;
    bool looping = false;
    float pan = 0.5f;
    float leftPanGain = 1.0f;
    float rightPanGain = 1.0f;
    bool fades = false;
    std::atomic<float> gain{0.0f};
    std::atomic<bool> stopping{false};
};

// Plays sounds on 128 channels: music (looping, fading in and out), one-shots and loops.
// Sounds shorter than memoryLimitFrames are decoded whole into memory when added; longer
// ones are streamed from their loader through three rotating buffers per channel, refilled
// every 62 ms by the sounder's own thread. The channels are mixed at the rate the sounds
// are made at (mixRate) and the mix is then resampled to the device's rate, so every sound
// keeps its pitch and length on any device.
class GenericFileSounder final : public Sounder {
  public:
    static constexpr int numChannels = 128;
    static constexpr int mixRate = 44100;
    static constexpr int64_t memoryLimitFrames = 88200;
    static constexpr int preloadFrames = SoundChannel::numBuffers * SoundChannel::bufferFrames;
    static constexpr unsigned int refillIntervalMs = 62;

    // Starts the streaming thread; without one (no thread implementation, or the platform
    // would not start it) that is logged and long sounds hold silent after their first
    // buffers.
    GenericFileSounder();
    // Stops the streaming thread and waits for it; the audio device must be stopped first.
    ~GenericFileSounder() override;

    void mix(const float* input, float* output, int frames) override;
    void addSound(std::shared_ptr<SoundFileLoader> loader) override;
    void playMusic(const std::wstring& name) override;
    void playOneShot(const std::wstring& name, float pan) override;
    int playLoop(const std::wstring& name, float pan) override;
    void stopLoop(int channel) override;
    int getMusicChannel() const override { return musicChannel; }
    void setMuted(bool flag) override { muted.store(flag, std::memory_order_relaxed); }
    bool isMuted() const override { return muted.load(std::memory_order_relaxed); }

    // One turn of the streaming thread's work: refill every flagged buffer of every playing
    // stream. Safe from any thread; tests and benchmarks call it to drive streaming in step.
    void refillStreams();
    void streamFromLoop() override;

    bool isChannelActive(int channel) const;
    float getChannelGain(int channel) const;
    bool isInMemory(const std::wstring& name) const { return memorySounds.count(name) != 0; }
    bool isKnown(const std::wstring& name) const { return streamedSounds.count(name) != 0; }
    bool isStreaming() const { return streamer.isRunning(); }

  private:
    struct MemorySound {
        std::unique_ptr<float[]> samples;
        int sampleCount = 0;
    };

    enum class PlayKind { music, oneShot, loop };

    int play(const std::wstring& name, float pan, PlayKind kind);
    int findFreeChannel() const;
    void addMemorySound(const std::wstring& name, SoundFileLoader& loader, int64_t length);
    void preloadStream(const std::wstring& name, SoundFileLoader& loader);
    static float checkedPan(float pan);
    // The streaming thread's loop: refills until the sounder is destroyed.
    void stream();
    // Mixes every channel into `frames` frames at mixRate.
    void mixChannels(float* output, int frames);

    std::map<std::wstring, std::shared_ptr<SoundFileLoader>> streamedSounds;
    std::map<std::wstring, MemorySound> memorySounds;
    int musicChannel = -1;
    std::atomic<bool> muted{false};

    std::unique_ptr<float[]> bufferStorage;
    std::array<SoundChannel, numChannels> channels;
    // Held by mix() for one block, and by the main thread while it sets up or stops a channel.
    std::mutex mixLock;
    // From mixRate to the device's rate; used by the audio thread alone.
    Resampler resampler;

    std::mutex threadLock;
    std::condition_variable threadWake;
    bool quitting = false;
    // Last: destroyed first, it joins the streaming thread before anything the thread
    // touches goes.
    Thread streamer{"GenericFileSounder"};
};
