// Memory for many small objects that live and die together, such as the
// events of a song: one block handed out front to back and freed whole.
//
// A block of some megabytes is mapped on its own and backed by huge pages
// where the system offers them: filling fresh memory one small page at a
// time costs a fault per page, which for a large song took longer than
// reading it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

class TBulkMemory {
 public:
  explicit TBulkMemory(size_t capacity);
  ~TBulkMemory();
  TBulkMemory(const TBulkMemory&) = delete;
  TBulkMemory& operator=(const TBulkMemory&) = delete;

  // Asks the system for every page of the block now, in one call, when the
  // block is about to be filled whole: one fault a page costs more. Only
  // advice: pages already there stay, and where the system cannot do it
  // (false) the block fills page by page as before.
  bool Prefault();

  // The next bytes of the block, aligned; nullptr when they do not fit.
  void* Take(size_t bytes, size_t alignment);
  bool Holds(const void* p) const { return p >= begin_ && p < begin_ + capacity_; }
  size_t Capacity() const { return capacity_; }

 private:
  char* begin_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
  size_t mapped_ = 0;  // bytes mapped for the block; 0 when it came from the heap
};

// A standard allocator that takes from a shared block while it has room and
// from the heap otherwise. Memory from the block is given back with the
// block, when the last allocator that shares it goes; without a block it is
// the plain heap allocator.
template <class T>
class TBulkAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  TBulkAllocator() = default;
  explicit TBulkAllocator(std::shared_ptr<TBulkMemory> memory) : memory_(std::move(memory)) {}
  template <class U>
  TBulkAllocator(const TBulkAllocator<U>& other) : memory_(other.Memory()) {}

  T* allocate(size_t n) {
    if (memory_)
      if (void* p = memory_->Take(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    if (memory_ && memory_->Holds(p)) return;
    std::allocator<T>().deallocate(p, n);
  }

  const std::shared_ptr<TBulkMemory>& Memory() const { return memory_; }
  friend bool operator==(const TBulkAllocator& a, const TBulkAllocator& b) { return a.memory_ == b.memory_; }

 private:
  std::shared_ptr<TBulkMemory> memory_;
};
