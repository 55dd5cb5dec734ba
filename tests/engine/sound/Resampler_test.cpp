// The resampler that turns the mix (made at the sounds' own 44.1 kHz) into the device's
// rate: a tone comes out at its own frequency, at full strength, and alone, at any rate and
// however the device cuts its blocks.

#include "sound/Resampler.h"
#include "support/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// Resamples two seconds of a sine (left) and its negation (right) at 44.1 kHz, in blocks
// of changing sizes, and returns what came out.
std::vector<float> resampleTone(double hz, int outRate, double amplitude = 0.5) {
    Resampler resampler;
    resampler.setRates(44100, outRate);
    int64_t next = 0;
    auto source = [&](float* block, int frames) {
        for (int i = 0; i < frames; ++i, ++next) {
            const float v = static_cast<float>(amplitude * std::sin(2.0 * pi * hz * next / 44100.0));
            block[2 * i] = v;
            block[2 * i + 1] = -v;
        }
    };
    const int total = 2 * outRate;
    std::vector<float> out(2 * static_cast<size_t>(total));
    const int blocks[] = {1, 7, 480, 1024, 4096, 333, 2048};
    int done = 0;
    for (int b = 0; done < total; ++b) {
        const int n = std::min(blocks[b % 7], total - done);
        resampler.pull(out.data() + 2 * done, n, source);
        done += n;
    }
    // Output frame n is input frame n * 44100 / outRate: nothing was asked for beyond what
    // the filter reaches ahead of the last one.
    const int64_t last = static_cast<int64_t>(total - 1) * 44100 / outRate;
    EXPECT_GT(next, last);
    EXPECT_LE(next, last + 1 + 256);
    return out;
}

TEST(Resampler, ATonePassesAtItsOwnPitchAndNothingFoldsBack) {
    struct Case {
        int outRate;
        double hz;
    };
    // Up to 20 kHz when the rate rises; below the new half rate when it falls.
    const Case cases[] = {{48000, 440.0},   {48000, 1000.0},  {48000, 9000.0},
                          {48000, 15000.0}, {48000, 19500.0}, {96000, 15000.0},
                          {88200, 5000.0},  {32000, 3000.0},  {22050, 8000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.outRate << " Hz");
        const std::vector<float> out = resampleTone(c.hz, c.outRate);
        // One second from the middle, both channels.
        for (int channel = 0; channel < 2; ++channel) {
            const soundtest::Spectrum spectrum =
                soundtest::spectrumOf(out.data() + 2 * (c.outRate / 2) + channel, c.outRate, 2, c.outRate);
            EXPECT_NEAR(spectrum.peakHz(), c.hz, 0.05);
            // At full strength: the pass band is flat to a hundredth of a decibel.
            double energy = 0.0;
            for (int i = 0; i < c.outRate; ++i) {
                const double v = out[2 * (c.outRate / 2 + i) + channel];
                energy += v * v;
            }
            EXPECT_NEAR(20.0 * std::log10(std::sqrt(2.0 * energy / c.outRate) / 0.5), 0.0, 0.01);
            // Whatever the rate change would fold into the hearing range stays far below.
            EXPECT_GT(spectrum.strongestOtherDb(c.hz, 12.0, std::min(20000.0, c.outRate / 2.0)), 80.0);
        }
    }
}

TEST(Resampler, EqualRatesPassThroughAndAChangeStartsAfresh) {
    Resampler resampler;
    resampler.setRates(44100, 44100);
    EXPECT_TRUE(resampler.isPassThrough());
    resampler.setRates(44100, 0);
    EXPECT_TRUE(resampler.isPassThrough());
    resampler.setRates(44100, 48000);
    EXPECT_FALSE(resampler.isPassThrough());

    // A constant comes out as the same constant, from the very first frame.
    auto ones = [](float* block, int frames) { std::fill(block, block + 2 * frames, 1.0f); };
    std::vector<float> out(2 * 4800);
    resampler.pull(out.data(), 4800, ones);
    for (size_t i = 40 * 2; i < out.size(); ++i)
        ASSERT_NEAR(out[i], 1.0f, 1e-5f) << i;
    resampler.setRates(44100, 96000);
    int asked = 0;
    resampler.pull(out.data(), 1, [&](float* block, int frames) {
        asked += frames;
        std::fill(block, block + 2 * frames, 0.0f);
    });
    // Afresh: the first output frame needs the filter's reach ahead of frame 0, no more.
    EXPECT_EQ(asked, 33);
}

} // namespace
