/*
 * Keeps the last ringSize arrays in a ring and averages them element by element. Before the ring
 * fills, only the arrays pushed so far enter the mean.
 */
#include "engine/voice/ArraySmoother.h"

#include <algorithm>

CArraySmoother::CArraySmoother(int length, int ringSize)
    : length_(std::max(length, 0)),
      ringSize_(std::max(ringSize, 1)),
      arrays_(static_cast<size_t>(ringSize_), std::vector<float>(static_cast<size_t>(length_))) {}

void CArraySmoother::Push(const float* values) {
  // Slot pushCount_ % ringSize_ holds the oldest array once the ring is full. With a ring of 3,
  // the fourth push overwrites slot 0.
  std::copy_n(values, length_, arrays_[pushCount_ % ringSize_].begin());
  ++pushCount_;
}

void CArraySmoother::Average(float* out) const {
  const int n = std::min(pushCount_, ringSize_);
  if (n <= 0) {
    std::fill_n(out, length_, 0.0f);
    return;
  }
  for (int i = 0; i < length_; ++i) {
    float sum = 0.0f;
    // Slots 0..n-1 are exactly the filled ones, so their order does not matter to the sum.
    for (int a = 0; a < n; ++a) sum += arrays_[a][i];
    out[i] = sum / static_cast<float>(n);
  }
}
