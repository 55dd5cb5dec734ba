#pragma once

#include <cstdint>

// The one program-wide random generator. A small integer hash of a counter, so a voyage
// can be replayed from its seed: the waves, the animals, the world layout and the
// background colours all draw from it in a fixed order.
//
// The state is seeded on first use with the calendar time in seconds, unless a seed was
// set before or the run has a seed (the engine's runSeed: SALTMARROW_SEED, a replay's or a
// recording's; see engine/input/RunSeed.h).

// A float in (0, 1]. (Rounding the hash to single precision can, once in about 2^25
// draws, give exactly 0.)
float randomUnit();
// An integer from 0 to k - 1.
int randomInt(int k);

// For replaying a voyage and for tests: sets the state the next draw starts from.
void setRandomState(uint32_t state);
uint32_t getRandomState();

// With a seed for the run, puts the generator back to that seed and returns true; every
// voyage starts with this, so a seeded run builds the same world each time. Without one it
// does nothing and returns false.
bool restartSeededSequence();
