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

// Island walks follow the hill: 144 high in the middle of the 768-wide walk, `along`
// running from 0 at one foot of the hill to 1 at the other.
inline float hillHeight(float along) {
    return rulemath::sin(pi * along) * 144.0f;
}

// The length of the walk over an island.
const float walkLength = 768.0f;

} // namespace hop
