#pragma once

// Helpers shared by the sound tests and benchmarks: a scripted SoundFileLoader whose every
// sample tells which frame it came from, and Ogg Vorbis files made by a real encoder.

#include "sound/SoundFileLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace soundtest {

// Frame f of a ScriptedLoader sound carries f * frameUnit on the left and -f * frameUnit on
// the right (or the left only, for one channel). Both are exact in a float for the lengths
// the tests use, and halving them (the mixer's centre gain) stays exact, so a mixed block
// can be traced back to the very frames it came from.
constexpr float frameUnit = 1.0f / 1048576.0f;

inline float leftOf(int64_t frame) {
    return static_cast<float>(frame) * frameUnit;
}
inline float rightOf(int64_t frame) {
    return -static_cast<float>(frame) * frameUnit;
}

// A loader following the read rules, with a sound made up on the fly. `delivers` frames can
// be fewer than the declared length, as for a damaged file; `stallAt` makes every read that
// reaches that frame return without progress and without reporting the end, as a broken
// decoder might.
class ScriptedLoader : public SoundFileLoader {
  public:
    ScriptedLoader(std::wstring soundName, int64_t declaredLength, int channels = 2)
        : name(std::move(soundName)), length(declaredLength), delivers(declaredLength),
          numChannels(channels) {}

    int read(float* output, int64_t& position, int capacity, int startFrame) override {
        ++reads;
        const int limit = capacity / 2;
        int frame = startFrame;
        if (position >= stallAt)
            return frame;
        while (frame < limit) {
            if (position >= delivers) {
                position = 0;
                return frame;
            }
            if (position >= stallAt)
                return frame;
            output[2 * frame] = leftOf(position);
            if (numChannels > 1)
                output[2 * frame + 1] = rightOf(position);
            ++position;
            ++frame;
        }
        return frame;
    }
    int64_t getLength() const override { return length; }
    float getSampleRate() const override { return 44100.0f; }
    int getNumChannels() const override { return numChannels; }
    std::wstring getName() const override { return name; }

    std::wstring name;
    int64_t length;
    int64_t delivers;
    int64_t stallAt = INT64_MAX;
    int numChannels;
    int reads = 0;
};

// Writes a 16-bit PCM WAV file; sample(frame, channel) gives values in -1..1.
inline void writeWav(const std::string& path, int channels, int rate, int64_t frames,
                     const std::function<double(int64_t, int)>& sample) {
    std::vector<int16_t> data(static_cast<size_t>(frames * channels));
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            data[f * channels + c] = static_cast<int16_t>(std::lround(sample(f, c) * 32000.0));
    }
    auto put32 = [](FILE* file, uint32_t v) { std::fwrite(&v, 4, 1, file); };
    auto put16 = [](FILE* file, uint16_t v) { std::fwrite(&v, 2, 1, file); };
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    const uint32_t dataBytes = static_cast<uint32_t>(data.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(file, 16);
    put16(file, 1);
    put16(file, static_cast<uint16_t>(channels));
    put32(file, static_cast<uint32_t>(rate));
    put32(file, static_cast<uint32_t>(rate * channels * 2));
    put16(file, static_cast<uint16_t>(channels * 2));
    put16(file, 16);
    std::fwrite("data", 1, 4, file);
    put32(file, dataBytes);
    std::fwrite(data.data(), 2, data.size(), file);
    std::fclose(file);
}

// A tone whose pitch differs per channel, so a swapped or duplicated channel shows.
inline double testTone(int64_t frame, int channel, int rate) {
    const double hz = channel == 0 ? 440.0 : 660.0;
    const double pi = 3.14159265358979323846; // M_PI is POSIX, not standard C++
    return 0.5 * std::sin(2.0 * pi * hz * static_cast<double>(frame) / rate);
}

// Encodes `frames` frames with oggenc (vorbis-tools) into `oggPath`: the test tone, or
// noise, which compresses badly and so spreads over many Ogg pages.
inline void makeOgg(const std::string& oggPath, int channels, int rate, int64_t frames, bool noise = false) {
    const std::string wavPath = oggPath + ".wav";
    uint32_t seed = 12345;
    writeWav(wavPath, channels, rate, frames, [rate, noise, &seed](int64_t f, int c) {
        if (!noise)
            return testTone(f, c, rate);
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    });
    const std::string command = "oggenc -Q -q 4 -o '" + oggPath + "' '" + wavPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::remove(wavPath.c_str());
}

inline std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace soundtest
