#pragma once

// Helpers shared by the sound tests and benchmarks: a scripted SoundFileLoader whose every
// sample tells which frame it came from, and Ogg Vorbis files made by libvorbis's encoder.

#include "sound/SoundFileLoader.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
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

// A tone whose pitch differs per channel, so a swapped or duplicated channel shows.
inline double testTone(int64_t frame, int channel, int rate) {
    const double hz = channel == 0 ? 440.0 : 660.0;
    const double pi = 3.14159265358979323846; // M_PI is POSIX, not standard C++
    return 0.5 * std::sin(2.0 * pi * hz * static_cast<double>(frame) / rate);
}

// Encodes `frames` frames into `oggPath` with libvorbis at oggenc's default quality (q4):
// the test tone, or noise, which compresses badly and so spreads over many Ogg pages. The
// samples are those of a 16-bit recording (32000 at full scale), as a real sound file's
// are. Encoded in the test process itself, so no encoder program is needed (the Windows
// tests, run under Wine, have none).
inline void makeOgg(const std::string& oggPath, int channels, int rate, int64_t frames, bool noise = false) {
    uint32_t seed = 12345;
    auto sample = [rate, noise, &seed](int64_t f, int c) {
        if (!noise)
            return testTone(f, c, rate);
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    };
    vorbis_info info;
    vorbis_info_init(&info);
    ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0) << oggPath;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Each file its own stream number, as encoders give them: a chained file's streams differ.
    ogg_stream_init(&stream, static_cast<int>(std::hash<std::string>{}(oggPath)&0x7fffffff));

    std::string bytes;
    ogg_page page;
    auto append = [&bytes, &page] {
        bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    for (ogg_packet* packet : {&header, &commentHeader, &codeHeader})
        ogg_stream_packetin(&stream, packet);
    while (ogg_stream_flush(&stream, &page))
        append();
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    append();
            }
        }
    };
    for (int64_t done = 0; done < frames;) {
        const int count = static_cast<int>(std::min<int64_t>(1024, frames - done));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = static_cast<float>(std::lround(sample(done + i, c) * 32000.0)) / 32768.0f;
        vorbis_analysis_wrote(&dsp, count);
        drain();
        done += count;
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        append();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    FILE* file = std::fopen(oggPath.c_str(), "wb");
    ASSERT_NE(file, nullptr) << oggPath;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace soundtest
