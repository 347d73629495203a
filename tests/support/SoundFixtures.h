// Sound made in tests: tones as sample arrays and WAV files built from them.
#pragma once

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace testsupport {

// Samples in -1..1 of a sum of cosines (frequency in Hz, amplitude).
inline std::vector<float> ToneSamples(int rate, int frames, std::vector<std::pair<double, double>> partials) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    double v = 0;
    for (auto [hz, amplitude] : partials) v += amplitude * std::cos(2 * std::numbers::pi * hz * i / rate);
    out[i] = static_cast<float>(v);
  }
  return out;
}

// The bytes of a WAV file: interleaved samples in -1..1 stored as 8/16/24/32
// bit PCM (formatTag 1) or 32-bit float (formatTag 3).
inline std::string WavBytes(const std::vector<float>& interleaved, int rate, int channels, int bits,
                            uint16_t formatTag = 1) {
  std::string data;
  for (float x : interleaved) {
    if (formatTag == 3) {
      uint32_t u;
      std::memcpy(&u, &x, 4);
      for (int b = 0; b < 4; ++b) data.push_back(static_cast<char>(u >> (8 * b)));
      continue;
    }
    const double scaled = std::lround(x * std::ldexp(1.0, bits - 1));
    const int64_t max = (int64_t{1} << (bits - 1)) - 1;
    int64_t v = std::min<int64_t>(static_cast<int64_t>(scaled), max);
    if (bits == 8) v += 128;
    for (int b = 0; b < bits / 8; ++b) data.push_back(static_cast<char>(v >> (8 * b)));
  }
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int b = 0; b < n; ++b) s.push_back(static_cast<char>(v >> (8 * b)));
    return s;
  };
  const int blockAlign = channels * bits / 8;
  std::string fmt = le(formatTag, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) + le(blockAlign, 2) +
                    le(bits, 2);
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" + le(data.size(), 4) + data;
  return "RIFF" + le(body.size(), 4) + body;
}

}  // namespace testsupport
