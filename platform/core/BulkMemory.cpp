#include "platform/core/BulkMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

// A mapping of whole huge pages at a huge-page boundary, or nullptr.
char* MapHugePages(size_t bytes) {
  const size_t extra = bytes + kHugePage;
  void* p = ::mmap(nullptr, extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  char* start = static_cast<char*>(p);
  char* aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(start), kHugePage));
  if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
  const size_t tail = static_cast<size_t>(start + extra - (aligned + bytes));
  if (tail > 0) ::munmap(aligned + bytes, tail);
  // Only advice: without huge pages the block works the same, page by page.
  ::madvise(aligned, bytes, MADV_HUGEPAGE);
  return aligned;
}

}  // namespace

TBulkMemory::TBulkMemory(size_t capacity) : capacity_(capacity) {
  if (capacity >= kHugePage) {
    mapped_ = RoundUp(capacity, kHugePage);
    begin_ = MapHugePages(mapped_);
    if (!begin_) mapped_ = 0;
  }
  if (!begin_ && capacity > 0) begin_ = static_cast<char*>(::operator new(capacity));
}

TBulkMemory::~TBulkMemory() {
  if (mapped_ > 0)
    ::munmap(begin_, mapped_);
  else
    ::operator delete(begin_);
}

bool TBulkMemory::Prefault() {
#ifdef MADV_POPULATE_WRITE
  // Only whole pages inside the block: a heap block shares its first and
  // last page with other memory, which is there already or not ours to ask.
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = RoundUp(reinterpret_cast<uintptr_t>(begin_), page);
  const uintptr_t end = reinterpret_cast<uintptr_t>(begin_ + capacity_) / page * page;
  return end <= first || ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
  return false;
#endif
}

void* TBulkMemory::Take(size_t bytes, size_t alignment) {
  const size_t start = RoundUp(used_, alignment);
  if (start > capacity_ || bytes > capacity_ - start) return nullptr;
  used_ = start + bytes;
  return begin_ + start;
}
