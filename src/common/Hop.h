#pragma once

#include "common/RuleMath.h"

// The walking hop shared by the traveller and the animals: a step starts a hop, a hop
// runs from 0.1 to 1 in steps of 0.05 and then rests at 0 until the next step.
namespace hop {

// A walker that moves (or tries to) starts hopping if it is not already.
inline void start(float& phase) {
    if (phase == 0.0f) {
        phase = 0.1f;
    }
}

inline void advance(float& phase) {
    if (phase > 0.0f) {
        phase += 0.05f;
        if (phase > 1.0f) {
            phase = 0.0f;
        }
    }
}

} // namespace hop

namespace hop {

const float pi = 3.1415927f;

// How far a walker is lifted off the ground in the middle of its hop.
inline float lift(float phase) {
    return rulemath::sin(pi * phase) * 32.0f;
}

// The walker leans forward and back through a hop, in radians.
inline float tilt(float phase) {
    return rulemath::sin(2.0f * pi * phase) * 0.25f;
}

// The length of the walk over an island.
const float walkLength = 768.0f;

} // namespace hop
