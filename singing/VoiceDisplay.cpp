#include "singing/VoiceDisplay.h"

#include <algorithm>
#include <cmath>

const double CVoiceDisplay::kReference = 13.75 * std::pow(2.0, 0.25);

namespace {

// A second class this close to the strongest (energies normalised to the
// strongest and squared) makes the voice ambiguous.
constexpr double kAmbiguous = 0.7;
// Below this the strongest class is silence, not a voice.
constexpr double kSilence = 0.001;

// Classes one semitone apart, B and C included.
bool Neighbours(int a, int b) {
  const int d = (b - a + 12) % 12;
  return d == 1 || d == 11;
}

}  // namespace

CVoiceDisplay::CVoiceDisplay(int bins, int sampleRate)
    : bins_(std::max(bins, 1)),
      sampleRate_(std::max(sampleRate, 1)),
      lowBins_(static_cast<int>((kLowLimit + 2) * bins_ / sampleRate_)),
      work_(static_cast<size_t>(bins_)),
      product_(static_cast<size_t>(bins_)),
      harmonicProduct_(bins_, kHarmonics),
      lowCut_(bins_, sampleRate_) {
  for (int c = 0; c < kClassCount; ++c) classFrequency_[c] = kReference * std::pow(2.0, c / 12.0);
  AssignBins();
  WeighClasses();
  for (int i = 0; i < kLowCuts; ++i) lowCut_.AddLowCut(kLowLimit + 10);
}

double CVoiceDisplay::BinFrequency(int bin) const { return static_cast<double>(bin) * sampleRate_ / bins_; }

void CVoiceDisplay::AssignBins() {
  for (int b = 1; b < bins_; ++b) {
    const double f = BinFrequency(b);
    if (f < kBandLow || f > kBandHigh) continue;
    for (int c = 0; c < kClassCount; ++c) {
      const double m = std::log2(f / classFrequency_[c]);
      if (m < 0 || std::fmod(m, 1.0) >= 1.0 / 12) continue;
      classBins_[c].push_back(b);
      binOctave_[c].push_back(static_cast<int>(m + 0.9));
    }
  }
}

void CVoiceDisplay::WeighClasses() {
  // Classes differ in how many bins they hold (the semitones widen with
  // frequency); the weights even that out against class 0. A class with no
  // bins at all (a small FFT) weighs nothing.
  const double reference = static_cast<double>(classBins_[0].size());
  classWeight_[0] = 1.0;
  for (int c = 1; c < kClassCount; ++c) {
    const size_t count = classBins_[c].size();
    classWeight_[c] = count > 0 ? reference / static_cast<double>(count) : 0.0;
  }
}

void CVoiceDisplay::Detect(const float* spectrum) {
  class_ = -1;
  octave_ = -1;
  energy_.fill(0.0);
  std::copy(spectrum, spectrum + bins_, work_.begin());
  const int split = std::min(lowBins_ + 1, bins_);
  const float lowPeak = std::max(0.0f, *std::max_element(work_.begin(), work_.begin() + split));
  const float highPeak = split < bins_ ? std::max(0.0f, *std::max_element(work_.begin() + split, work_.end())) : 0.0f;
  // Content at or below about 52 Hz dominates: hum or rumble, not a voice.
  if (lowPeak > highPeak) return;

  lowCut_.Apply(work_.data(), work_.data());
  harmonicProduct_.Apply(work_.data(), product_.data(), true);
  if (!ScoreClasses()) return;
  // The strongest class is the one normalised to exactly 1.
  for (int c = 0; c < kClassCount && class_ < 0; ++c)
    if (energy_[c] == 1.0) class_ = c;
  if (class_ >= 0) octave_ = ChooseOctave(spectrum);
}

bool CVoiceDisplay::ScoreClasses() {
  double strongest = -1.0;
  for (int c = 0; c < kClassCount; ++c) {
    double sum = 0.0;
    for (int b : classBins_[c]) sum += product_[b];
    energy_[c] = sum * classWeight_[c];
    strongest = std::max(strongest, energy_[c]);
  }
  if (strongest <= kSilence) {
    energy_.fill(0.0);
    return false;
  }
  std::array<int, kClassCount> close{};
  int closeCount = 0;
  for (int c = 0; c < kClassCount; ++c) {
    energy_[c] = (energy_[c] / strongest) * (energy_[c] / strongest);
    if (energy_[c] > kAmbiguous) close[closeCount++] = c;
  }
  // A voice exactly in tune can sit on the edge between its class and the
  // one below: its partials fall on both sides and both classes come close.
  // Two neighbours are one voice, the stronger of them (the note lane takes
  // a semitone either way); anything else close, such as a fifth, is two.
  if (closeCount == 2 && Neighbours(close[0], close[1])) return true;
  if (closeCount >= 2) {
    energy_.fill(0.0);
    return false;
  }
  return true;
}

int CVoiceDisplay::ChooseOctave(const float* spectrum) const {
  std::array<double, kOctaves> raw{};
  std::array<double, kOctaves> product{};
  const std::vector<int>& bins = classBins_[class_];
  const std::vector<int>& octaves = binOctave_[class_];
  for (size_t i = 0; i < bins.size(); ++i) {
    const int o = octaves[i];
    if (o < 0 || o >= kOctaves) continue;
    raw[o] += spectrum[bins[i]];
    product[o] += product_[bins[i]];
  }
  // The octave whose harmonic product is strongest; octave 0 when none
  // rises above 0 (octave 0 holds no bin of the band anyway).
  int best = 0;
  double highest = 0.0;
  for (int o = 1; o < kOctaves; ++o) {
    if (product[o] > highest) {
      highest = product[o];
      best = o;
    }
  }
  // An octave below that holds at least a tenth of the chosen one's plain
  // energy wins: the product can favour an overtone's octave.
  if (best > 0 && 0.1 * raw[best] <= raw[best - 1]) --best;
  return best;
}
