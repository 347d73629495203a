/*
 * A fixed ring of samples with a read and a write index, where equal indices mean empty. One slot
 * therefore always stays free, and a push that would fill it drops the oldest sample instead.
 */
#include "engine/voice/DataPipe.h"

#include <algorithm>

CDataPipe::CDataPipe(int capacity)
    : capacity_(std::max(capacity, 1)), samples_(static_cast<size_t>(capacity_)) {}

int CDataPipe::Available() const {
  if (read_ <= write_) return write_ - read_;
  return write_ + capacity_ - read_;
}

bool CDataPipe::Push(const int* samples, int n) {
  bool dropped = false;
  for (int i = 0; i < n; ++i) {
    samples_[write_] = samples[i];
    write_ = (write_ + 1) % capacity_;
    // With capacity 4 and 3 samples waiting, the next push makes write meet read. Read then moves
    // on one, so Available stays at 3.
    if (write_ == read_) {
      read_ = (read_ + 1) % capacity_;
      ++overflow_;
      dropped = true;
    }
  }
  return dropped;
}

int CDataPipe::Peek(int* destination, int n) const {
  int count = std::min(std::max(n, 0), Available());
  // At most two runs: up to the end of the ring, then from its start.
  int first = std::min(count, capacity_ - read_);
  std::copy_n(samples_.begin() + read_, first, destination);
  // The second copy is empty when the run does not wrap.
  std::copy_n(samples_.begin(), count - first, destination + first);
  return count;
}

bool CDataPipe::Skip(int n) {
  if (n <= 0) return false;
  int available = Available();
  // Skipping everything empties the ring and reports that it ran out.
  if (n >= available) {
    read_ = write_;
    return true;
  }
  read_ = (read_ + n) % capacity_;
  return false;
}

// The overflow count survives a clear.
void CDataPipe::Clear() {
  read_ = 0;
  write_ = 0;
}
