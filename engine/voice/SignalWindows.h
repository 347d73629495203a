// The analysis windows a frame can be shaped with before its transform.
#pragma once

#include <vector>

enum TSignalWindowKind {
  swNone = 0,
  swHamming = 1,
  swHann = 2,
  swTriangle = 3,
  swBlackman = 4,
};

class CSignalWindows {
 public:
  explicit CSignalWindows(int n);

  int Size() const { return n_; }
  // Multiplies the N values of frame by window kind 1-4; any other kind
  // leaves the frame as it is.
  void Apply(float* frame, int kind) const;

 private:
  int n_;
  std::vector<float> windows_[4];
};
