// Failures a test asks for in the platform's file steps; the same on every system.
#include "platform/Platform.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<FileStep> failing{FileStep::none};
} // namespace

void failNextFileStep(FileStep step) {
    failing.store(step);
}

bool fileStepFails(FileStep step) {
    FileStep expected = step;
    return step != FileStep::none && failing.compare_exchange_strong(expected, FileStep::none);
}

} // namespace platform
