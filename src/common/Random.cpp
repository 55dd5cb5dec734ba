#include "common/Random.h"

#include "input/InputRecording.h"
#include "helper/DebugFile.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool seeded = false;
uint32_t state = 0;

// The seed from SALTMARROW_SEED, when it holds one; the recorder reads it the same way.
bool seedFromEnvironment(uint32_t& seed) {
    const char* text = std::getenv("SALTMARROW_SEED");
    if (text == nullptr || *text == '\0')
        return false;
    if (!parseWholeNumber(text, seed)) {
        static bool told = false;
        if (!told) {
            LOG(L"Random: Ignoring SALTMARROW_SEED \"" << std::wstring(text, text + std::strlen(text))
                                                       << L"\": not a whole number from 0 to 4294967295.");
            told = true;
        }
        return false;
    }
    return true;
}

void seedIfNeeded() {
    if (!seeded) {
        uint32_t seed = 0;
        state = seedFromEnvironment(seed) ? seed : static_cast<uint32_t>(std::time(nullptr));
        seeded = true;
    }
}

} // namespace

float randomUnit() {
    seedIfNeeded();
    state += 1;
    // All of this wraps in 32 bits on purpose: it is an integer hash, not arithmetic.
    const uint32_t n = state ^ (state << 13);
    const uint32_t r = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
    const double f = 1.0 - static_cast<double>(r) / 1073741824.0;
    return (static_cast<float>(f) + 1.0f) * 0.5f;
}

int randomInt(int k) {
    // Just below k, so a draw of exactly 1 still gives k - 1.
    return static_cast<int>(randomUnit() * (k - 0.0001));
}

void setRandomState(uint32_t newState) {
    state = newState;
    seeded = true;
}

uint32_t getRandomState() {
    seedIfNeeded();
    return state;
}

bool restartSeededSequence() {
    uint32_t seed = 0;
    if (!seedFromEnvironment(seed))
        return false;
    setRandomState(seed);
    return true;
}
