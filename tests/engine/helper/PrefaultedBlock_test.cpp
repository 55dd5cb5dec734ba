#include "helper/PrefaultedBlock.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A block comes in over as many slices as its deadlines allow, and once in it stays ready
// until released; an empty block is ready at once.
TEST(PrefaultedBlock, ComesInSliceBySliceAndIsReadyOnceWhole) {
    PrefaultedBlock block;
    EXPECT_TRUE(block.isReady()) << "nothing held";
    block.reserve(64u * 1024 * 1024);
    ASSERT_EQ(block.getSize(), 64u * 1024 * 1024);
    EXPECT_FALSE(block.isReady());
    // A deadline already past still touches one slice, so every call makes headway.
    EXPECT_FALSE(block.prefault(PrefaultedBlock::Clock::now()));
    int calls = 1;
    while (!block.prefault(PrefaultedBlock::Clock::now() + std::chrono::milliseconds(1)))
        ASSERT_LT(++calls, 100000);
    EXPECT_GT(calls, 1) << "64 MB in one millisecond-long slice is not expected";
    EXPECT_TRUE(block.isReady());
    EXPECT_TRUE(block.prefault(PrefaultedBlock::Clock::now()));

    block.reserve(0);
    EXPECT_EQ(block.getSize(), 0u);
    EXPECT_TRUE(block.isReady());
    block.reserve(100); // less than a page
    EXPECT_TRUE(block.prefault(PrefaultedBlock::Clock::now()));
    block.release();
    EXPECT_EQ(block.getSize(), 0u);
}

// The system is asked for whole pages, which the block shares with its neighbours at both
// ends: what they hold, and what the block holds, must come through unchanged.
TEST(PrefaultedBlock, BringingMemoryInLeavesWhatItHoldsAsItWas) {
    std::vector<unsigned char> memory(5 * 4096 + 300);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<unsigned char>(i * 7 + 1);
    // Where the system cannot, nothing is asked of it and the bytes are as safe.
    platform::populateMemory(memory.data() + 1000, 3 * 4096 + 123);
    platform::populateMemory(memory.data() + 5 * 4096, 0);
    for (size_t i = 0; i < memory.size(); ++i)
        ASSERT_EQ(memory[i], static_cast<unsigned char>(i * 7 + 1)) << "byte " << i;
}

} // namespace
