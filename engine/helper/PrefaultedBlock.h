#pragma once

#include <chrono>
#include <cstddef>

// Heap memory brought into the process a slice at a time, then handed back to the allocator
// just before a large allocation that would otherwise fault in each of its pages itself.
//
// Why: a graphics driver that keeps textures in ordinary memory (Mesa's software renderer)
// allocates a texture's storage with malloc inside the upload and clears it there. Where
// first touching a page is slow (on a virtual machine about 3 ms a megabyte) one large
// picture then stalls a frame for 30 ms. Asked of the system a slice at a time before they are
// touched, the same pages come in for about half that there. Freed just before that upload, a block of the same
// size that is already in memory is what malloc hands the driver, and the upload takes a
// millisecond. It helps only where freed memory stays with the process
// (platform::keepFreedHeapMemory); anywhere else it costs a little idle time and no more.
class PrefaultedBlock {
  public:
    using Clock = std::chrono::steady_clock;

    PrefaultedBlock() = default;
    ~PrefaultedBlock() { release(); }
    PrefaultedBlock(const PrefaultedBlock&) = delete;
    PrefaultedBlock& operator=(const PrefaultedBlock&) = delete;

    // Takes `bytes` of heap memory, touching none of it yet; a block held before is released.
    // Without memory to take, the block stays empty (and counts as ready).
    void reserve(size_t bytes);
    // Touches the block's pages until all are in or `deadline` has passed; true when all are.
    bool prefault(Clock::time_point deadline);
    bool isReady() const { return touched >= size; }
    size_t getSize() const { return size; }
    // Gives the memory back to the allocator.
    void release();

  private:
    unsigned char* block = nullptr;
    size_t size = 0;
    size_t touched = 0;
    bool askSystem = true; // pages brought in by the system at once until it says it cannot
};
