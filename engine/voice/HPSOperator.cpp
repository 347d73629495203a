#include "engine/voice/HPSOperator.h"

#include <algorithm>
#include <cmath>

CHPSOperator::CHPSOperator(int size, int harmonics)
    : size_(std::max(size, 0)), harmonics_(std::max(harmonics, 1)) {}

void CHPSOperator::Apply(const float* spectrum, float* out, bool root) const {
  const float exponent = 1.0f / static_cast<float>(harmonics_);
  // Bin k reads only bins k and above, so going up from 0 never reads a bin
  // already overwritten when out is the spectrum itself.
  for (int k = 0; k < size_; ++k) {
    float product = spectrum[k];  // the factor of "harmonic 0"
    for (int h = 1; h < harmonics_; ++h) {
      const long index = static_cast<long>(h) * k;
      product *= index < size_ ? spectrum[index] : 1.0f;
    }
    out[k] = root ? std::pow(product, exponent) : product;
  }
}
