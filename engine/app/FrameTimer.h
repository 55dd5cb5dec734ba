#pragma once

#include <cstdint>

// The main loop's clock: a smoothed frame time fed into an accumulator that releases one
// 1/60 s update step at a time. The accumulator is capped at 1/48 s, so a turn never runs
// more than one step: on a slow machine the game slows down instead of stuttering through
// bursts of catch-up steps.
class FrameTimer {
  public:
    static constexpr float stepSeconds = 1.0f / 60.0f;
    static constexpr float maxAccumulated = 1.0f / 48.0f;

    // Feeds the tick count (milliseconds, wrapping at 2^32) of this loop turn.
    void tick(uint32_t nowMilliseconds) {
        uint32_t elapsed = nowMilliseconds - lastTicks; // unsigned: wraps correctly
        lastTicks = nowMilliseconds;
        smoothedFrameTime += (static_cast<float>(elapsed) * 0.001f - smoothedFrameTime) * 0.03125f;
        timeAccumulator += smoothedFrameTime;
        if (timeAccumulator > maxAccumulated)
            timeAccumulator = maxAccumulated;
    }

    // True (and the step consumed) while a whole step is waiting.
    bool takeStep() {
        if (timeAccumulator < stepSeconds)
            return false;
        timeAccumulator -= stepSeconds;
        return true;
    }

    // The part of a step elapsed but not simulated, for drawing in between.
    float fraction() const { return timeAccumulator / stepSeconds; }

    // After a state change: the time spent creating the state must not enter the average.
    void resetSmoothing() { smoothedFrameTime = stepSeconds; }

    float getSmoothedFrameTime() const { return smoothedFrameTime; }
    void setLastTicks(uint32_t ticks) { lastTicks = ticks; }

  private:
    uint32_t lastTicks = 0;
    float timeAccumulator = 0.0f;
    float smoothedFrameTime = stepSeconds;
};
