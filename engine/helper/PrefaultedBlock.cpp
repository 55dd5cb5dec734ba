#include "helper/PrefaultedBlock.h"

#include <cstdlib>

namespace {
// Touching one byte a page brings the page in; smaller pages are touched more than once.
const size_t pageBytes = 4096;
// Pages touched between looks at the clock.
const size_t pagesPerSlice = 64;
} // namespace

void PrefaultedBlock::reserve(size_t bytes) {
    release();
    if (bytes == 0)
        return;
    block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block)
        size = bytes;
}

bool PrefaultedBlock::prefault(Clock::time_point deadline) {
    // Written through a volatile pointer: stores into memory that is freed unread are
    // otherwise fair game for the optimiser.
    volatile unsigned char* pages = block;
    while (touched < size) {
        for (size_t i = 0; i < pagesPerSlice && touched < size; ++i, touched += pageBytes)
            pages[touched] = 0;
        if (Clock::now() >= deadline)
            break;
    }
    return isReady();
}

void PrefaultedBlock::release() {
    std::free(block);
    block = nullptr;
    size = 0;
    touched = 0;
}
