#include "singing/VoiceDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const double CVoiceDisplay::kReference = 13.75 * std::pow(2.0, 0.25);

namespace {

// A second class this close to the strongest (energies normalised to the
// strongest and squared) makes the voice ambiguous.
constexpr double kAmbiguous = 0.7;
// A frame quieter than this (RMS in dB below full scale) is silence. A
// voice at the microphone lies far above it even when sung softly into a
// low gain; below it lie only a quiet room and the converter's own noise.
constexpr double kQuietestDbfs = -70.0;
// A voice gathers its harmonic product in one class (and a little in its
// neighbours); noise spreads it over all twelve. Measured on sung vowels
// with vibrato and scoops, frames within a note: the strongest class held
// less than 0.165 of the twelve classes' sum in 1 % of them (frames that
// reach over three short notes); white noise never more than 0.12,
// whispered vowels more than 0.165 in 0.1 % of their frames. Below this
// share the sound is not voiced.
constexpr double kVoicedShare = 0.165;
// A sound spread thinner than this share is not voiced whatever else it
// shows: white noise lies around 1/12.
constexpr double kLeastShare = 0.10;
// A frame whose autocorrelation at its fundamental's period reaches this
// share of its power repeats itself: it is voiced even when its product is
// spread thin (a choir's ensemble, whose voices blur each other's upper
// partials: 0.11 to 0.15 of the sum, as thin as whispering) or when the
// product of its fifth comes as close as its own (a low voice whose
// fundamental is weak: its third harmonic's series reaches as far; two
// notes sounding together, a fifth apart, repeat at neither note's period).
// Over sung vowels the strongest class reaches it in most frames;
// whispered vowels stay below 0.6 and white noise below 0.2.
constexpr double kPeriodic = 0.8;
// The band the periodicity looks at: where a voice's partials carry their
// weight, above the low cut.
constexpr double kPeriodBandLow = 60.0;     // Hz
constexpr double kPeriodBandHigh = 2000.0;  // Hz
// More close classes than this are no voice and its overtones.
constexpr int kMostClose = 3;
// The mean of the Hamming window squared: the frame's power before the
// window is its windowed power divided by this.
constexpr double kHammingPower = 0.54 * 0.54 + 0.46 * 0.46 / 2;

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
      periodLow_(std::clamp(static_cast<int>(std::ceil(kPeriodBandLow * bins_ / sampleRate_)), 1, bins_ / 2)),
      periodHigh_(std::clamp(static_cast<int>(kPeriodBandHigh * bins_ / sampleRate_), periodLow_, bins_ / 2)),
      power_(static_cast<size_t>(periodHigh_ - periodLow_)),
      harmonicProduct_(bins_, kHarmonics),
      lowCut_(bins_, sampleRate_) {
  for (int c = 0; c < kClassCount; ++c) classFrequency_[c] = kReference * std::pow(2.0, c / 12.0);
  AssignBins();
  WeighClasses();
  for (int i = 0; i < kLowCuts; ++i) lowCut_.AddLowCut(kLowLimit + 10);
}

double CVoiceDisplay::BinFrequency(int bin) const { return static_cast<double>(bin) * sampleRate_ / bins_; }

void CVoiceDisplay::AssignBins() {
  // Each class is centred on its notes: it reaches from half a semitone
  // below each note to half a semitone above, so a voice in tune sits in
  // the middle of its class and the lane's semitone of tolerance is the
  // same above and below.
  for (int b = 1; b < bins_; ++b) {
    const double f = BinFrequency(b);
    if (f < kBandLow || f > kBandHigh) continue;
    for (int c = 0; c < kClassCount; ++c) {
      // Octaves above the class's note half a semitone lower.
      const double m = std::log2(f / classFrequency_[c]) + 1.0 / 24;
      if (m < 0 || std::fmod(m, 1.0) >= 1.0 / 12) continue;
      classBins_[c].push_back(b);
      binOctave_[c].push_back(static_cast<int>(m));
    }
  }
}

bool CVoiceDisplay::ProductReaches(int bin) const {
  // The product reads bin x (harmonics - 1); the spectrum's upper half is 0.
  return 2L * (kHarmonics - 1) * bin < bins_;
}

void CVoiceDisplay::WeighClasses() {
  // Classes differ in how many bins they hold (the semitones widen with
  // frequency); the weights even that out against class 0. Only the bins
  // where the harmonic product can be other than 0 count: counting the
  // others too favoured the classes that have few of them, so that noise,
  // spread evenly over the bins, came out as one clear class. A class with
  // no such bins at all (a small FFT) weighs nothing.
  std::array<int, kClassCount> counts{};
  for (int c = 0; c < kClassCount; ++c)
    for (int b : classBins_[c]) counts[c] += ProductReaches(b) ? 1 : 0;
  for (int c = 0; c < kClassCount; ++c)
    classWeight_[c] = counts[c] > 0 && counts[0] > 0 ? double(counts[0]) / counts[c] : 0.0;
}

double CVoiceDisplay::FrameLevel(const float* spectrum) const {
  // Bin k holds twice the real part of the transform, which on average
  // carries half of its power: the bins' squares sum to the windowed
  // frame's mean power.
  double power = 0.0;
  for (int k = 1; k < bins_ / 2; ++k) power += double(spectrum[k]) * spectrum[k];
  return power > 0 ? 10 * std::log10(power / kHammingPower) : -1000.0;
}

void CVoiceDisplay::Detect(const float* spectrum) {
  class_ = -1;
  octave_ = -1;
  energy_.fill(0.0);
  powerReady_ = false;
  level_ = FrameLevel(spectrum);
  if (level_ < kQuietestDbfs) return;
  std::copy(spectrum, spectrum + bins_, work_.begin());
  const int split = std::min(lowBins_ + 1, bins_);
  const float lowPeak = std::max(0.0f, *std::max_element(work_.begin(), work_.begin() + split));
  const float highPeak = split < bins_ ? std::max(0.0f, *std::max_element(work_.begin() + split, work_.end())) : 0.0f;
  // Content at or below about 52 Hz dominates: hum or rumble, not a voice.
  if (lowPeak > highPeak) return;

  lowCut_.Apply(work_.data(), work_.data());
  harmonicProduct_.Apply(work_.data(), product_.data(), true);
  class_ = ChooseClass();
  if (class_ >= 0) octave_ = ChooseOctave(spectrum);
}

int CVoiceDisplay::ChooseClass() {
  double strongest = 0.0;
  double total = 0.0;
  int first = -1;
  for (int c = 0; c < kClassCount; ++c) {
    double sum = 0.0;
    for (int b : classBins_[c]) sum += product_[b];
    energy_[c] = sum * classWeight_[c];
    if (energy_[c] > strongest) {
      strongest = energy_[c];
      first = c;
    }
    total += energy_[c];
  }
  // Judged on shares of the frame's own harmonic energy, so the result
  // does not depend on how loud the singer is: noise and breath spread
  // over every class, a voice stands out in one.
  if (first < 0 || strongest < kLeastShare * total) {
    energy_.fill(0.0);
    return -1;
  }
  const bool thin = strongest < kVoicedShare * total;
  std::array<int, kClassCount> close{};
  int closeCount = 0;
  for (int c = 0; c < kClassCount; ++c) {
    energy_[c] = (energy_[c] / strongest) * (energy_[c] / strongest);
    if (energy_[c] > kAmbiguous) close[closeCount++] = c;
  }
  int chosen = -1;
  // A voice half a semitone off its note (sung flat, or at the turn of its
  // vibrato) sits on the edge between two classes: its partials fall on
  // both sides and both classes come close. Two neighbours are one voice,
  // the stronger of them (the note lane takes a semitone either way);
  // anything else close, such as a fifth, is two unless the frame's period
  // tells which one is sung.
  if (closeCount == 1 || (closeCount == 2 && Neighbours(close[0], close[1])))
    chosen = !thin || Periodicity(first) >= kPeriodic ? first : -1;
  else if (closeCount <= kMostClose)
    chosen = MostPeriodic(close.data(), closeCount);
  if (chosen < 0) energy_.fill(0.0);
  return chosen;
}

int CVoiceDisplay::MostPeriodic(const int* close, int count) {
  int best = -1;
  double highest = kPeriodic;
  for (int i = 0; i < count; ++i) {
    const double r = Periodicity(close[i]);
    if (r >= highest) {
      highest = r;
      best = close[i];
    }
  }
  return best;
}

int CVoiceDisplay::FundamentalBin(int c) const {
  int best = -1;
  float highest = 0.0f;
  for (int b : classBins_[c]) {
    if (product_[b] > highest) {
      highest = product_[b];
      best = b;
    }
  }
  return best;
}

double CVoiceDisplay::Periodicity(int c) {
  const int fundamental = FundamentalBin(c);
  if (fundamental <= 0) return 0.0;
  if (!powerReady_) {
    powerTotal_ = 0.0;
    for (int k = periodLow_; k < periodHigh_; ++k) {
      const double p = double(work_[k]) * work_[k];
      power_[k - periodLow_] = p;
      powerTotal_ += p;
    }
    powerReady_ = true;
  }
  if (powerTotal_ <= 0.0) return 0.0;
  // The frame's autocorrelation at the period of a fundamental of f bins is
  // the power spectrum weighed by cos(2 pi k / f). The fundamental is known
  // to a bin, and its error grows with every harmonic, so the period is
  // tried at the bin and half a bin either side. The cosines step along
  // the bins by rotation, in lanes of bins kLanes apart so that the lanes
  // run side by side.
  constexpr int kTries = 3;
  constexpr int kLanes = 8;
  std::array<double, kTries> sum{};
  const size_t whole = power_.size() / kLanes * kLanes;
  for (int i = 0; i < kTries; ++i) {
    const double step = 2 * std::numbers::pi / (fundamental + 0.5 * (i - 1));
    std::array<double, kLanes> cosine, sine, lane{};
    for (int j = 0; j < kLanes; ++j) {
      cosine[j] = std::cos(step * (periodLow_ + j));
      sine[j] = std::sin(step * (periodLow_ + j));
    }
    const double stepCos = std::cos(step * kLanes), stepSin = std::sin(step * kLanes);
    for (size_t k = 0; k < whole; k += kLanes) {
      for (int j = 0; j < kLanes; ++j) {
        lane[j] += power_[k + j] * cosine[j];
        const double next = cosine[j] * stepCos - sine[j] * stepSin;
        sine[j] = sine[j] * stepCos + cosine[j] * stepSin;
        cosine[j] = next;
      }
    }
    for (int j = 0; j < kLanes; ++j) sum[i] += lane[j];
    for (size_t k = whole; k < power_.size(); ++k) sum[i] += power_[k] * std::cos(step * (periodLow_ + k));
  }
  return *std::max_element(sum.begin(), sum.end()) / powerTotal_;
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
