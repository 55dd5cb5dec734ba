#pragma once

#include "Types.h"
#include "common/RuleMath.h"

#include <cmath>

// Moves one value that belongs to its owner from `start` to `end` along an easing curve.
// Owners advance it once per update step with dt = 1, so `rate` is the share of the whole
// move per step. Restarting is done by the owner on the fields (see restart()).
//
// Everything is single precision on purpose: `progress` is accumulated by repeated float
// addition, and the number of steps a move takes depends on that (a rate of 0.01 ends on
// the 101st update, not the 100th).
template <typename T> class Tweener {
  public:
    Tweener() = default;
    Tweener(T* target_, const T& start_, const T& end_, float progress_, float rate_, float delay_)
        : target(target_), start(start_), end(end_), progress(progress_), rate(rate_), delay(delay_) {}
    virtual ~Tweener() = default;

    virtual void update(float dt) {
        advance(dt, [](float p) { return p; });
    }

    // Start a new move from the value the target holds now. The move waits delay / rate
    // steps before it first writes the target.
    void restart(const T& newEnd) {
        start = *target;
        end = newEnd;
        progress = -delay;
    }
    bool isFinished() const { return progress >= 1.0f; }

    // Not owned; usually a member of the owner.
    T* target = nullptr;
    T start{};
    T end{};
    // Below 0: waiting. 0 to 1: moving. Never above 1.
    float progress = 1.0f;
    float rate = 0.0f;
    // Only read by owners when they restart the move.
    float delay = 0.0f;

  protected:
    // Advances `progress` and, once it is not negative, writes the target at the eased
    // value the derived class computed from it. Derived classes call it with their easing.
    template <typename Easing> void advance(float dt, Easing easing) {
        progress = rate * dt + progress;
        if (progress > 1.0f) {
            progress = 1.0f;
        }
        if (progress >= 0.0f) {
            const float e = easing(progress);
            *target = blend(start, end, e);
        }
    }

  private:
    // Each product is rounded to a float before the sum.
    static float mix(float a, float b, float e) {
        const float fromStart = (1.0f - e) * a;
        const float fromEnd = e * b;
        return fromStart + fromEnd;
    }
    static float blend(float a, float b, float e) { return mix(a, b, e); }
    static TwoFloats blend(const TwoFloats& a, const TwoFloats& b, float e) {
        return TwoFloats(mix(a.x, b.x, e), mix(a.y, b.y, e));
    }
    static ThreeFloats blend(const ThreeFloats& a, const ThreeFloats& b, float e) {
        return ThreeFloats(mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e));
    }
};

// Fast start, slow finish: 3p / (2p + 1).
template <typename T> class LogTweener : public Tweener<T> {
  public:
    using Tweener<T>::Tweener;
    void update(float dt) override {
        this->advance(dt, [](float p) {
            // The float one step beyond -1/3 (what 1 - 4/3 gives in single precision);
            // kept as it is so the curve matches the one the game was tuned with.
            const float k = -0.33333337f;
            return p / (p + (p - 1.0f) * k);
        });
    }
};

// Slow start, fast finish: p / (9 - 8p).
template <typename T> class ExpTweener : public Tweener<T> {
  public:
    using Tweener<T>::Tweener;
    void update(float dt) override {
        this->advance(dt, [](float p) { return p / (p + (p - 1.0f) * -9.0f); });
    }
};

// Slow start and slow finish: a cosine S-curve.
template <typename T> class STweener : public Tweener<T> {
  public:
    using Tweener<T>::Tweener;
    void update(float dt) override {
        this->advance(dt, [](float p) {
            const float pi = 3.1415927f;
            return 1.0f - (0.5f * rulemath::cos(pi * p) + 0.5f);
        });
    }
};
