#include "common/Random.h"

#include "input/RunSeed.h"

#include <ctime>
#include <optional>

namespace {

bool seeded = false;
uint32_t state = 0;

void seedIfNeeded() {
    if (!seeded) {
        state = runSeed().value_or(static_cast<uint32_t>(std::time(nullptr)));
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
    const std::optional<uint32_t> seed = runSeed();
    if (!seed)
        return false;
    setRandomState(*seed);
    return true;
}
