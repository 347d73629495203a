// The shared block behind a song's events: handed out in order, aligned,
// and the heap once it is full.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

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

TEST(BulkMemory, PrefaultTakesEveryWholePageOfTheBlock) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // From the heap, and mapped on its own.
  for (size_t capacity : {size_t{600} << 10, size_t{5} << 20}) {
    SCOPED_TRACE(capacity);
    TBulkMemory block(capacity);
    char* begin = static_cast<char*>(block.Take(1, 1));
    if (!block.Prefault()) GTEST_SKIP() << "this system does not take pages ahead";
    char* first = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page);
    const size_t pages = (begin + capacity - first) / page;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(::mincore(first, pages * page, resident.data()), 0);
    size_t taken = 0;
    for (unsigned char r : resident) taken += r & 1;
    EXPECT_EQ(taken, pages);
    // Still plain memory to write.
    begin[capacity - 1] = 7;
    EXPECT_EQ(begin[capacity - 1], 7);
  }
}
