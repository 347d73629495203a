// Magnitude spectrum of a frame of N = 2^order real samples by an in-place
// radix-2 transform on single-precision arrays with precomputed cosine and
// bit-reversal tables. All scratch space is allocated once, so analysing a
// frame never allocates.
#pragma once

#include <vector>

class CFFTHandler {
 public:
  // order from 2 to 20.
  explicit CFFTHandler(int order);

  int Order() const { return order_; }
  int Size() const { return n_; }

  // Replaces the N samples of frame by their magnitude spectrum and returns
  // the frame level. Bin 0 is |Re X0|; bin k, 1 <= k < N/2, is
  // |Re Xk + Re X(N-k)|, which for real input is twice |Re Xk|: a cosine of
  // amplitude A at bin k shows as A there. Bins N/2 and above are 0. X is the
  // transform scaled by 1/N; the level is sqrt(sum |Xk|^2) / N.
  float ComputeSpectrum(float* frame);

 private:
  void Transform(float* re, float* im) const;

  int order_;
  int n_;
  std::vector<float> cosines_;   // cos(2 pi i / N)
  std::vector<int> reversed_;    // i with its order low bits reversed
  std::vector<float> imaginary_; // scratch for the imaginary parts
};
