// Running average of the last few arrays pushed (spectra, levels): a ring
// of ring-size arrays of length values each.
#pragma once

#include <vector>

class CArraySmoother {
 public:
  CArraySmoother(int length, int ringSize);

  int Length() const { return length_; }
  int RingSize() const { return ringSize_; }
  int PushCount() const { return pushCount_; }

  // Stores length values in place of the oldest array.
  void Push(const float* values);
  // out[i] := mean of the stored arrays at i (0 before the first push).
  void Average(float* out) const;

 private:
  int length_;
  int ringSize_;
  std::vector<std::vector<float>> arrays_;
  int pushCount_ = 0;
};
