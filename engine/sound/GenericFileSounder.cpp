#include "sound/GenericFileSounder.h"

#include "helper/DebugFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Copies the first channel of frames [from, to) of a stereo-laid-out block into the second,
// turning what a one-channel loader delivered into stereo.
void widenToStereo(float* samples, int64_t from, int64_t to) {
    for (int64_t f = from; f < to; ++f)
        samples[2 * f + 1] = samples[2 * f];
}

// Reads from frame 0 until `frames` frames have come or the loader stops delivering, and
// returns how many came. A read that makes no progress, or that reports the end of the
// sound, ends it: a file shorter than it claims must not keep the caller waiting.
int readWhole(SoundFileLoader& loader, float* output, int frames) {
    int64_t position = 0;
    int done = 0;
    while (done < frames) {
        const int got = loader.read(output, position, frames * 2, done);
        if (got <= done)
            break;
        done = got;
        // The loader sets the position back to 0 when it meets the end of the sound.
        if (position == 0)
            break;
    }
    if (loader.getNumChannels() < 2)
        widenToStereo(output, 0, done);
    return done;
}

// Adds `frames` stereo frames of `source` scaled by constant gains. Written as pairs so the
// compiler turns it into vector code; this is where the mixer spends its time.
void addScaled(float* __restrict output, const float* __restrict source, int frames, float leftGain,
               float rightGain) {
    for (int i = 0; i < frames; ++i) {
        output[2 * i] += source[2 * i] * leftGain;
        output[2 * i + 1] += source[2 * i + 1] * rightGain;
    }
}

} // namespace

// ----- SoundChannel -----

void SoundChannel::setBufferStorage(float* storage) {
    for (int b = 0; b < numBuffers; ++b)
        buffers[b] = storage + b * bufferFloats;
}

void SoundChannel::stop() {
    if (fades)
        stopping.store(true, std::memory_order_release);
    else
        endChannel();
}

void SoundChannel::setFades(bool flag) {
    fades = flag;
    if (!flag)
        stopping.store(false, std::memory_order_relaxed);
}

void SoundChannel::setPan(float newPan) {
    pan = newPan;
    if (pan < 0.5f) {
        leftPanGain = 1.0f;
        rightPanGain = 2.0f * pan;
    } else {
        leftPanGain = 2.0f * (1.0f - pan);
        rightPanGain = 1.0f;
    }
}

void SoundChannel::playStream(const std::shared_ptr<SoundFileLoader>& newLoader) {
    memorySamples = nullptr;
    memorySampleCount = 0;
    loader = newLoader;
    length = loader->getLength();
    dataEnd.store(INT64_MAX, std::memory_order_relaxed);
    streamFinished = false;
    currentBuffer = 0;
    nextRefill = 0;
    for (int b = 0; b < numBuffers; ++b) {
        const std::vector<float>& chunk = loader->preloadedChunks[b];
        std::memcpy(buffers[b], chunk.data(), sizeof(float) * bufferFloats);
        refillNeeded[b].store(false, std::memory_order_relaxed);
    }
    bufferFrame = 0;
    readPosition = numBuffers * bufferFrames;
    playPosition = 0;
    startGain();
}

void SoundChannel::startGain() {
    // Written last: a positive gain hands the channel to the mixer and the refill thread.
    if (fades) {
        stopping.store(false, std::memory_order_relaxed);
        // Set rather than raised from the free value: a fade-out can leave that a hair under
        // -fadeStep, and a raise would then leave the channel silent and looking free.
        gain.store(fadeStep, std::memory_order_release);
    } else {
        gain.store(1.0f, std::memory_order_release);
    }
}

void SoundChannel::playMemory(const float* samples, int sampleCount) {
    loader.reset();
    memorySamples = samples;
    memorySampleCount = sampleCount;
    length = sampleCount / 2;
    readPosition = 0;
    playPosition = 0;
    startGain();
}

void SoundChannel::refill() {
    if (!loader)
        return;
    const bool mono = loader->getNumChannels() < 2;
    // The mixer leaves the buffers in turn, 0, 1, 2, 0, ..., and they must be refilled in
    // that same turn: when the refill falls behind by more than one buffer, going by index
    // would hand the later part of the sound to the buffer that plays first.
    while (refillNeeded[nextRefill].load(std::memory_order_acquire)) {
        float* buffer = buffers[nextRefill];
        const int64_t startPosition = readPosition;
        int got = streamFinished ? 0 : loader->read(buffer, readPosition, bufferFloats, 0);
        if (mono)
            widenToStereo(buffer, 0, got);
        if (got < bufferFrames) {
            if (looping) {
                // Carry on with the sound's start in the same buffer, so the mixer plays
                // across the loop point without a gap.
                readPosition = 0;
                const int more = loader->read(buffer, readPosition, bufferFloats, got);
                if (mono)
                    widenToStereo(buffer, got, more);
                got = std::max(got, more);
            } else if (!streamFinished) {
                streamFinished = true;
                dataEnd.store(startPosition + got, std::memory_order_release);
                if (fades)
                    stopping.store(true, std::memory_order_release);
            }
            // Whatever a broken file could not deliver plays as silence.
            if (got < bufferFrames)
                std::fill(buffer + 2 * got, buffer + bufferFloats, 0.0f);
        }
        refillNeeded[nextRefill].store(false, std::memory_order_release);
        nextRefill = (nextRefill + 1) % numBuffers;
    }
}

void SoundChannel::mixInto(float* output, int frames) {
    float g = gain.load(std::memory_order_acquire);
    const bool fadingOut = stopping.load(std::memory_order_acquire);
    const bool streamed = memorySamples == nullptr;
    int64_t end = length;
    if (streamed && !looping)
        end = std::min(end, dataEnd.load(std::memory_order_acquire));
    if (end <= 0) {
        endChannel();
        return;
    }

    int k = 0;
    while (k < frames) {
        if (playPosition >= end) {
            // Only when a short stream's real end turned up behind the play position.
            if (!looping) {
                endChannel();
                return;
            }
            playPosition = 0;
        }
        int run = static_cast<int>(std::min<int64_t>(frames - k, end - playPosition));
        const float* source;
        if (streamed) {
            // A buffer still waiting for its refill is not played: the stream holds (and this
            // channel is silent) until the streaming thread has caught up.
            if (refillNeeded[currentBuffer].load(std::memory_order_acquire))
                break;
            source = buffers[currentBuffer] + 2 * bufferFrame;
            run = std::min(run, bufferFrames - bufferFrame);
        } else {
            source = memorySamples + 2 * playPosition;
        }

        float* out = output + 2 * k;
        int done = 0;
        // Fades change the gain every frame; they last a couple of seconds, so a plain loop.
        if (fadingOut) {
            for (; done < run && g > 0.0f; ++done) {
                const float l = g * leftPanGain * 0.5f;
                const float r = g * rightPanGain * 0.5f;
                out[2 * done] += source[2 * done] * l;
                out[2 * done + 1] += source[2 * done + 1] * r;
                g -= fadeStep;
            }
        } else {
            for (; done < run && g < 1.0f; ++done) {
                const float l = g * leftPanGain * 0.5f;
                const float r = g * rightPanGain * 0.5f;
                out[2 * done] += source[2 * done] * l;
                out[2 * done + 1] += source[2 * done + 1] * r;
                g += fadeStep;
            }
            if (done < run) {
                addScaled(out + 2 * done, source + 2 * done, run - done, g * leftPanGain * 0.5f,
                          g * rightPanGain * 0.5f);
                done = run;
            }
        }

        k += done;
        playPosition += done;
        if (streamed) {
            bufferFrame += done;
            if (bufferFrame == bufferFrames) {
                bufferFrame = 0;
                refillNeeded[currentBuffer].store(true, std::memory_order_release);
                currentBuffer = (currentBuffer + 1) % numBuffers;
            }
        }
        if (g <= 0.0f) {
            gain.store(g, std::memory_order_release);
            return;
        }
        if (playPosition >= end) {
            if (!looping) {
                endChannel();
                return;
            }
            playPosition = 0;
        }
    }
    gain.store(g, std::memory_order_release);
}

// ----- GenericFileSounder -----

GenericFileSounder::GenericFileSounder()
    : bufferStorage(new float[static_cast<size_t>(numChannels) * SoundChannel::numBuffers *
                              SoundChannel::bufferFloats]) {
    for (int c = 0; c < numChannels; ++c)
        channels[c].setBufferStorage(bufferStorage.get() + static_cast<size_t>(c) * SoundChannel::numBuffers *
                                                               SoundChannel::bufferFloats);
    if (!Thread::getCreator())
        LOG(L"GenericFileSounder: No thread implementation; long sounds stream from the main loop.");
    else if (!streamer.start([this] { stream(); }))
        LOG(L"GenericFileSounder: Could not start the streaming thread; long sounds stream from the main loop.");
}

GenericFileSounder::~GenericFileSounder() {
    {
        std::lock_guard<std::mutex> lock(threadLock);
        quitting = true;
    }
    threadWake.notify_all();
    streamer.join();
}

void GenericFileSounder::stream() {
    std::unique_lock<std::mutex> lock(threadLock);
    while (!quitting) {
        lock.unlock();
        refillStreams();
        lock.lock();
        // Sleeps between turns, but wakes at once when the sounder is destroyed.
        threadWake.wait_for(lock, std::chrono::milliseconds(refillIntervalMs), [this] { return quitting; });
    }
}

void GenericFileSounder::streamFromLoop() {
    if (!streamer.isRunning())
        refillStreams();
}

void GenericFileSounder::refillStreams() {
    for (SoundChannel& channel : channels) {
        std::lock_guard<std::mutex> lock(channel.refillLock);
        if (channel.isActive() && channel.isStreamed())
            channel.refill();
    }
}

void GenericFileSounder::mixChannels(float* output, int frames) {
    std::fill(output, output + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mixLock);
    for (SoundChannel& channel : channels) {
        if (channel.isActive())
            channel.mixInto(output, frames);
    }
}

void GenericFileSounder::mix(const float*, float* output, int frames) {
    if (frames <= 0)
        return;
    // The device's rate is known by the first block; a device that changes it (a restart
    // on another output) starts the resampler afresh.
    resampler.setRates(mixRate, static_cast<int>(std::lround(sampleRate)));
    if (resampler.isPassThrough())
        mixChannels(output, frames);
    else
        resampler.pull(output, frames,
                       [this](float* block, int blockFrames) { mixChannels(block, blockFrames); });
    if (muted.load(std::memory_order_relaxed))
        std::fill(output, output + 2 * static_cast<size_t>(frames), 0.0f);
}

void GenericFileSounder::addSound(std::shared_ptr<SoundFileLoader> loader) {
    if (!loader)
        return;
    const int64_t length = std::max<int64_t>(loader->getLength(), 0);
    const std::wstring name = loader->getName();
    // The first sound of a name stays; decoding the newcomer would be wasted.
    if (!streamedSounds.emplace(name, loader).second)
        return;
    if (std::lround(loader->getSampleRate()) != mixRate)
        LOG(L"GenericFileSounder: Sound " << name << L" is made at " << loader->getSampleRate()
                                          << L" Hz; it plays as if at " << mixRate
                                          << L" Hz, at another pitch.");
    if (length < memoryLimitFrames)
        addMemorySound(name, *loader, length);
    else
        preloadStream(name, *loader);
}

void GenericFileSounder::addMemorySound(const std::wstring& name, SoundFileLoader& loader, int64_t length) {
    MemorySound sound;
    const int frames = static_cast<int>(length);
    sound.samples.reset(new float[2 * static_cast<size_t>(std::max(frames, 1))]());
    const int got = readWhole(loader, sound.samples.get(), frames);
    if (got < frames)
        LOG(L"GenericFileSounder: Sound " << name << L" delivered " << got << L" of its " << frames
                                          << L" frames.");
    sound.sampleCount = 2 * got;
    memorySounds.emplace(name, std::move(sound));
}

void GenericFileSounder::preloadStream(const std::wstring& name, SoundFileLoader& loader) {
    std::vector<float> first(2 * static_cast<size_t>(preloadFrames), 0.0f);
    const int got = readWhole(loader, first.data(), preloadFrames);
    if (got < preloadFrames) {
        // The file holds less than it claims, all of it already in hand: play it from memory.
        LOG(L"GenericFileSounder: Sound " << name << L" delivered " << got << L" of its "
                                          << loader.getLength() << L" frames.");
        MemorySound sound;
        sound.samples.reset(new float[2 * static_cast<size_t>(std::max(got, 1))]());
        std::copy(first.begin(), first.begin() + 2 * got, sound.samples.get());
        sound.sampleCount = 2 * got;
        memorySounds.emplace(name, std::move(sound));
        return;
    }
    loader.preloadedChunks.clear();
    for (int b = 0; b < SoundChannel::numBuffers; ++b) {
        auto begin = first.begin() + static_cast<ptrdiff_t>(b) * SoundChannel::bufferFloats;
        loader.preloadedChunks.emplace_back(begin, begin + SoundChannel::bufferFloats);
    }
}

int GenericFileSounder::findFreeChannel() const {
    for (int c = 0; c < numChannels; ++c) {
        if (!channels[c].isActive())
            return c;
    }
    return -1;
}

float GenericFileSounder::checkedPan(float pan) {
    if (std::isnan(pan)) {
        LOG(L"GenericFileSounder: Pan is not a number; playing centred.");
        return 0.5f;
    }
    if (pan < 0.0f || pan > 1.0f) {
        const float clamped = std::clamp(pan, 0.0f, 1.0f);
        LOG(L"GenericFileSounder: Pan " << pan << L" is outside 0 to 1; using " << clamped << L".");
        return clamped;
    }
    return pan;
}

int GenericFileSounder::play(const std::wstring& name, float pan, PlayKind kind) {
    const auto memory = memorySounds.find(name);
    const auto streamed = streamedSounds.find(name);
    if (memory == memorySounds.end() && streamed == streamedSounds.end()) {
        const wchar_t* what = kind == PlayKind::music     ? L" to play as music."
                              : kind == PlayKind::oneShot ? L" to play as a one-shot."
                                                          : L" to play as a loop.";
        LOG(L"GenericFileSounder: Could not find sound " << name << what);
        return -1;
    }
    if (kind != PlayKind::music)
        pan = checkedPan(pan);

    if (kind == PlayKind::music && musicChannel >= 0) {
        // Music that ended by itself (an empty file) may have left its channel to a one-shot
        // since; only music fades, so that is how it is told apart.
        std::lock_guard<std::mutex> lock(mixLock);
        SoundChannel& oldMusic = channels[musicChannel];
        if (oldMusic.isActive() && oldMusic.isFading())
            oldMusic.stop();
    }

    // Only the main thread makes a channel active, so a channel free now stays free.
    const int index = findFreeChannel();
    if (index < 0)
        return -1;
    SoundChannel& channel = channels[index];
    // The streaming thread may still be finishing a refill of a stream that just ended here,
    // and the mixer may still be in the block that ended it.
    std::lock_guard<std::mutex> refillGuard(channel.refillLock);
    std::lock_guard<std::mutex> mixGuard(mixLock);
    if (kind == PlayKind::music) {
        musicChannel = index;
        channel.setFades(true);
        channel.setLooping(true);
    } else {
        channel.setFades(false);
        channel.setLooping(kind == PlayKind::loop);
        channel.setPan(pan);
    }
    if (memory != memorySounds.end())
        channel.playMemory(memory->second.samples.get(), memory->second.sampleCount);
    else
        channel.playStream(streamed->second);
    return index;
}

void GenericFileSounder::playMusic(const std::wstring& name) {
    play(name, 0.5f, PlayKind::music);
}

void GenericFileSounder::playOneShot(const std::wstring& name, float pan) {
    play(name, pan, PlayKind::oneShot);
}

int GenericFileSounder::playLoop(const std::wstring& name, float pan) {
    return play(name, pan, PlayKind::loop);
}

void GenericFileSounder::stopLoop(int channel) {
    if (channel < 0 || channel >= numChannels)
        return;
    std::lock_guard<std::mutex> lock(mixLock);
    if (channels[channel].isActive())
        channels[channel].stop();
}

bool GenericFileSounder::isChannelActive(int channel) const {
    return channel >= 0 && channel < numChannels && channels[channel].isActive();
}

float GenericFileSounder::getChannelGain(int channel) const {
    return channel >= 0 && channel < numChannels ? channels[channel].getGain() : 0.0f;
}
