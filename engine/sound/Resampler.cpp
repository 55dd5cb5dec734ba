#include "sound/Resampler.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double pi = 3.14159265358979323846;
// About 86 dB down outside the pass band.
constexpr double kaiserBeta = 8.6;
// Taps each side when raising the rate; lowering it widens the filter in proportion.
constexpr int baseHalfTaps = 32;
constexpr int maxHalfTaps = 256;

// The zeroth-order modified Bessel function, for the Kaiser window.
double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-12)
            break;
    }
    return sum;
}

} // namespace

void Resampler::setRates(int newIn, int newOut) {
    if (newIn == inRate && newOut == outRate)
        return;
    inRate = newIn;
    outRate = newOut;
    passThrough = inRate <= 0 || outRate <= 0 || inRate == outRate;
    table.clear();
    held.clear();
    if (passThrough)
        return;

    const double ratio = static_cast<double>(outRate) / inRate;
    // The cut-off in cycles per input frame: half the lower of the two rates.
    const double cutoff = 0.5 * std::min(1.0, ratio);
    halfTaps = std::min(maxHalfTaps, static_cast<int>(std::ceil(baseHalfTaps / std::min(1.0, ratio))));
    const int taps = 2 * halfTaps;
    table.assign(static_cast<size_t>(phases + 1) * taps, 0.0f);
    const double windowNorm = besselI0(kaiserBeta);
    for (int p = 0; p <= phases; ++p) {
        const double offset = static_cast<double>(p) / phases;
        double sum = 0.0;
        std::vector<double> row(taps);
        for (int j = 0; j < taps; ++j) {
            // How far input frame whole - halfTaps + 1 + j lies from the read position.
            const double d = (j - halfTaps + 1) - offset;
            const double u = d / halfTaps;
            double window = 0.0;
            if (std::fabs(u) < 1.0)
                window = besselI0(kaiserBeta * std::sqrt(1.0 - u * u)) / windowNorm;
            const double x = 2.0 * cutoff * d;
            const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(pi * x) / (pi * x);
            row[j] = 2.0 * cutoff * sinc * window;
            sum += row[j];
        }
        // Each phase passes a constant exactly as it is, so no phase adds a hum of its own.
        for (int j = 0; j < taps; ++j)
            table[static_cast<size_t>(p) * taps + j] = static_cast<float>(row[j] / sum);
    }
    coefficients.assign(taps, 0.0f);

    const int64_t inPerChunk = static_cast<int64_t>(std::ceil(maxChunk / ratio)) + 2;
    held.assign(2 * static_cast<size_t>(2 * halfTaps + inPerChunk + 2), 0.0f);
    // Silence before the first frame, so the first output frame is the first input frame.
    heldFrames = halfTaps - 1;
    whole = halfTaps - 1;
    frac = 0;
}

int64_t Resampler::inputEnd(int frames) const {
    const int64_t lastWhole = whole + (frac + static_cast<int64_t>(frames - 1) * inRate) / outRate;
    return lastWhole + halfTaps + 1;
}

void Resampler::produce(float* output, int frames) {
    const int taps = 2 * halfTaps;
    float* __restrict c = coefficients.data();
    for (int i = 0; i < frames; ++i) {
        const double position = static_cast<double>(frac) * phases / outRate;
        const int p = static_cast<int>(position);
        const float a = static_cast<float>(position - p);
        const float* __restrict row0 = table.data() + static_cast<size_t>(p) * taps;
        const float* __restrict row1 = row0 + taps;
        for (int j = 0; j < taps; ++j)
            c[j] = row0[j] + a * (row1[j] - row0[j]);
        const float* __restrict x = held.data() + 2 * (whole - halfTaps + 1);
        float left = 0.0f;
        float right = 0.0f;
        for (int j = 0; j < taps; ++j) {
            left += c[j] * x[2 * j];
            right += c[j] * x[2 * j + 1];
        }
        output[2 * i] = left;
        output[2 * i + 1] = right;
        frac += inRate;
        whole += frac / outRate;
        frac %= outRate;
    }
    // Keep only what the next read position still reaches back to.
    const int64_t drop = whole - (halfTaps - 1);
    if (drop > 0) {
        std::memmove(held.data(), held.data() + 2 * drop,
                     sizeof(float) * 2 * static_cast<size_t>(heldFrames - drop));
        heldFrames -= drop;
        whole -= drop;
    }
}
