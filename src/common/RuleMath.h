#pragma once

#include <cmath>

// Sine and cosine for what decides where things are (tweens, hops, the hill of an island
// walk): the same bits on every system. The C libraries' own sinf and cosf differ in the
// last bit between Linux and Windows for about one value in a hundred, and that is enough
// for a replayed voyage to drift off and land on another island. Here only additions,
// multiplications and one rounding to a whole number are used, which every IEEE machine
// does alike; the result is within a bit of the library's.
namespace rulemath {

// sin(r) for |r| <= pi/2: its Taylor series to the 21st power, far below a float's bit.
inline double sinNear(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    // 1/21!, -1/19!, ..., -1/3!, 1: Horner's scheme from the smallest term.
    static const double coefficients[] = {1.0 / 51090942171709440000.0,
                                          -1.0 / 121645100408832000.0,
                                          1.0 / 355687428096000.0,
                                          -1.0 / 1307674368000.0,
                                          1.0 / 6227020800.0,
                                          -1.0 / 39916800.0,
                                          1.0 / 362880.0,
                                          -1.0 / 5040.0,
                                          1.0 / 120.0,
                                          -1.0 / 6.0,
                                          1.0};
    for (double c : coefficients)
        sum = sum * r2 + c;
    return sum * r;
}

constexpr double pi = 3.14159265358979323846;

// x moved into [-pi, pi] by whole turns.
inline double oneTurn(double x) {
    return x - std::nearbyint(x / (2.0 * pi)) * (2.0 * pi);
}

inline float sin(float x) {
    const double r = oneTurn(x);
    // sin(pi - r) = sin(r) brings the far quarters into the near ones.
    return static_cast<float>(sinNear(r > pi / 2.0 ? pi - r : (r < -pi / 2.0 ? -pi - r : r)));
}

inline float cos(float x) {
    return static_cast<float>(sinNear(pi / 2.0 - std::fabs(oneTurn(x))));
}

} // namespace rulemath
