// Harmonic product spectrum: each bin multiplied by the bins at its multiples,
// so a voice's fundamental stands out above its strongest overtone.
#pragma once

class CHPSOperator {
 public:
  // size bins, harmonics >= 1.
  CHPSOperator(int size, int harmonics);

  int Size() const { return size_; }
  int Harmonics() const { return harmonics_; }

  // out[k] := spectrum[k] * spectrum[k] * spectrum[2k] * ... * spectrum[(H-1)k],
  // a bin past the end counting as 1; with root, the H-th root of that.
  // The bin itself enters twice, so a true fundamental outweighs a peak
  // whose multiples are weak. spectrum and out may be the same array.
  void Apply(const float* spectrum, float* out, bool root) const;

 private:
  int size_;
  int harmonics_;
};
