// Per-bin gains applied to a magnitude spectrum, built from quarter-sine
// low-cut ramps that fade out rumble and hum below a frequency.
#pragma once

#include <vector>

class CSpectrumFilter {
 public:
  CSpectrumFilter(int bins, int sampleRate);

  // Every gain back to 1.
  void Reset();
  // Multiplies the gains of the bins below frequency by a quarter-sine ramp
  // sin(i * (pi/2) / n), n being the number of those bins; several cuts multiply.
  void AddLowCut(double frequency);
  // out[i] := gain[i] * in[i]; in and out may be the same array.
  void Apply(const float* in, float* out) const;

  float Gain(int bin) const { return gains_[bin]; }
  int Bins() const { return bins_; }

 private:
  int bins_;
  int sampleRate_;
  std::vector<float> gains_;
};
