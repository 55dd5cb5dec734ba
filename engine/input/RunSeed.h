#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The seed a run's voyages are built from, decided by the engine and asked for by the game's
// generator. The player gives one in SALTMARROW_SEED; a replay brings the recorded one; a
// recording made without either has one chosen for it (ReplaySession decides at start).
// Without any, each voyage is new.

// What SALTMARROW_SEED holds, read once for the whole run: the text as given ("" when unset)
// and the seed, when the text is a whole number from 0 to 4294967295 (parseWholeNumber).
struct GivenSeed {
    std::string text;
    std::optional<uint32_t> seed;
};
const GivenSeed& givenSeed();

// The seed of the run: the one the application set, else the player's given one.
std::optional<uint32_t> runSeed();
// The application's decision (a replay's seed, a recording's chosen one); nullopt takes
// the run back to no seed at all.
void setRunSeed(std::optional<uint32_t> seed);
