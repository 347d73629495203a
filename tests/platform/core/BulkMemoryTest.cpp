// The shared block behind a song's events: handed out in order, aligned,
// and the heap once it is full.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/BulkMemory.h"

TEST(BulkMemory, HandsOutAlignedPiecesUntilFullThenTheHeap) {
  // A small block from the heap and one large enough to be mapped on its own.
  for (size_t capacity : {size_t{100}, size_t{3} << 20}) {
    SCOPED_TRACE(capacity);
    auto block = std::make_shared<TBulkMemory>(capacity);
    char* a = static_cast<char*>(block->Take(3, 1));
    char* b = static_cast<char*>(block->Take(8, 8));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b - a, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    EXPECT_TRUE(block->Holds(a) && block->Holds(b + 7));
    EXPECT_EQ(block->Take(capacity, 1), nullptr);

    TBulkAllocator<int64_t> storage(block);
    std::vector<int64_t, TBulkAllocator<int64_t>> inBlock(storage), past(storage);
    inBlock.reserve(4);
    past.reserve(capacity);  // more than is left: from the heap
    EXPECT_TRUE(block->Holds(inBlock.data()));
    EXPECT_FALSE(block->Holds(past.data()));
    for (int64_t i = 0; i < 4; ++i) inBlock.push_back(i);
    past.assign(10, 7);
    EXPECT_EQ(inBlock[3], 3);
    EXPECT_EQ(past[9], 7);
  }
}
