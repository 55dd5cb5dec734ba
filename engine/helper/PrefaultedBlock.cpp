#include "helper/PrefaultedBlock.h"

#include "platform/Platform.h"

#include <algorithm>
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
    const size_t sliceBytes = pagesPerSlice * pageBytes;
    while (touched < size) {
        const size_t end = std::min(touched + sliceBytes, size);
        // The system brings a whole slice in faster than faults do; the pages are touched
        // all the same, because a virtual machine may still map each at its first write.
        if (askSystem && !platform::populateMemory(block + touched, end - touched))
            askSystem = false;
        for (; touched < end; touched += pageBytes)
            pages[touched] = 0;
        if (Clock::now() >= deadline)
            break;
    }
    touched = std::min(touched, size);
    return isReady();
}

void PrefaultedBlock::release() {
    std::free(block);
    block = nullptr;
    size = 0;
    touched = 0;
}
