#include "input/RunSeed.h"

#include "input/InputRecording.h"

#include <cstdlib>

namespace {

// Set by the application; until then the run's seed is the player's.
bool decided = false;
std::optional<uint32_t> decidedSeed;

} // namespace

const GivenSeed& givenSeed() {
    // Read once: whoever asks first (the application at start, or the generator of a program
    // without one) sees what every later question sees.
    static const GivenSeed given = [] {
        GivenSeed read;
        const char* text = std::getenv("SALTMARROW_SEED");
        read.text = text ? text : "";
        uint32_t seed = 0;
        if (parseWholeNumber(read.text, seed))
            read.seed = seed;
        return read;
    }();
    return given;
}

std::optional<uint32_t> runSeed() {
    return decided ? decidedSeed : givenSeed().seed;
}

void setRunSeed(std::optional<uint32_t> seed) {
    decided = true;
    decidedSeed = seed;
}
