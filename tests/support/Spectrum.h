#pragma once

// A spectrum for the sound tests: how strong each frequency is in a block of samples, so a
// test can say at what pitch a sound came out and what else came with it.

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace soundtest {

struct Spectrum {
    // Magnitude of each bin, 0 to half the rate, scaled so a full-scale sine reads 1.
    std::vector<double> magnitude;
    double binHz = 0.0;

    size_t peakBin(double fromHz = 0.0) const {
        size_t best = static_cast<size_t>(fromHz / binHz) + 1;
        for (size_t b = best; b + 1 < magnitude.size(); ++b)
            if (magnitude[b] > magnitude[best])
                best = b;
        return best;
    }
    // The peak's frequency, between bins (a parabola through the log magnitudes).
    double peakHz(double fromHz = 0.0) const {
        const size_t b = peakBin(fromHz);
        const double l = std::log(magnitude[b - 1] + 1e-30), c = std::log(magnitude[b] + 1e-30),
                     r = std::log(magnitude[b + 1] + 1e-30);
        const double shift = 0.5 * (l - r) / (l - 2.0 * c + r);
        return (static_cast<double>(b) + shift) * binHz;
    }
    // The strongest bin farther than `guardHz` from `aroundHz`, in decibels below the peak
    // at `aroundHz`; only bins up to `limitHz` are looked at.
    double strongestOtherDb(double aroundHz, double guardHz, double limitHz) const {
        const double peak = magnitude[static_cast<size_t>(std::lround(aroundHz / binHz))];
        double other = 1e-30;
        for (size_t b = 1; b < magnitude.size() && b * binHz <= limitHz; ++b)
            if (std::fabs(b * binHz - aroundHz) > guardHz)
                other = std::max(other, magnitude[b]);
        return 20.0 * std::log10(peak / other);
    }
};

// The spectrum of `count` samples taken every `stride` floats from `samples`, under a
// four-term Blackman-Harris window (its side lobes lie 92 dB down), zero-padded to a power
// of two at least `count` long.
inline Spectrum spectrumOf(const float* samples, size_t count, size_t stride, double rate) {
    size_t n = 1;
    while (n < count)
        n *= 2;
    const double pi = 3.14159265358979323846;
    std::vector<std::complex<double>> x(n);
    double windowSum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = 2.0 * pi * static_cast<double>(i) / static_cast<double>(count - 1);
        const double w =
            0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        windowSum += w;
        x[i] = samples[i * stride] * w;
    }
    // Iterative radix-2 transform.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
    Spectrum spectrum;
    spectrum.binHz = rate / static_cast<double>(n);
    spectrum.magnitude.resize(n / 2 + 1);
    for (size_t b = 0; b <= n / 2; ++b)
        spectrum.magnitude[b] = 2.0 * std::abs(x[b]) / windowSum;
    return spectrum;
}

} // namespace soundtest
