#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Turns a stereo stream at one rate into the same sound at another: a windowed-sinc filter
// (Kaiser window, 64 taps when raising the rate) read from a table of 256 phases,
// interpolated between neighbouring phases. Everything up to 20 kHz passes within a
// hundredth of a decibel, and what the rate change would fold back into the audible range
// is kept more than 80 dB down. Output frame n is input frame n * inRate / outRate exactly,
// so a sound keeps its pitch and its length.
class Resampler {
  public:
    // A change of either rate starts afresh (what was held is dropped). Equal rates, or a
    // rate below 1, pass the stream through unchanged.
    void setRates(int inRate, int outRate);
    bool isPassThrough() const { return passThrough; }

    // Writes `frames` stereo frames at the output rate into `output`, asking
    // source(float* block, int count) for `count` more input frames as they are needed.
    template <typename Source> void pull(float* output, int frames, Source&& source) {
        while (frames > 0) {
            const int n = std::min(frames, maxChunk);
            const int64_t need = inputEnd(n) - heldFrames;
            if (need > 0) {
                source(held.data() + 2 * heldFrames, static_cast<int>(need));
                heldFrames += need;
            }
            produce(output, n);
            output += 2 * n;
            frames -= n;
        }
    }

  private:
    static constexpr int maxChunk = 1024;
    static constexpr int phases = 256;

    // One past the last held input frame the next `frames` output frames read.
    int64_t inputEnd(int frames) const;
    void produce(float* output, int frames);

    int inRate = 0;
    int outRate = 0;
    bool passThrough = true;
    int halfTaps = 0;
    // (phases + 1) rows of 2 * halfTaps coefficients; row p is for a position p / phases
    // of the way from one input frame to the next.
    std::vector<float> table;
    std::vector<float> coefficients;
    // Input frames in hand, stereo, from halfTaps - 1 frames before the read position.
    std::vector<float> held;
    int64_t heldFrames = 0;
    // The read position: input frame `whole` (an index into held) plus frac / outRate.
    int64_t whole = 0;
    int64_t frac = 0;
};
