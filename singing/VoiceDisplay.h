// Sung pitch detection: for each magnitude spectrum of the singer's voice,
// which of the twelve pitch classes (0 = C ... 11 = B) is sung, or none, and
// in which octave.
//
// Every bin between 50 and 3400 Hz belongs in advance to the class whose
// note frequency lies nearest to it (each class covers half a semitone
// either side of its notes, in every octave). A frame quieter than -70
// dBFS is silence. Otherwise the spectrum is low-cut, turned into a
// harmonic product (7 harmonics, 7th root) so that a voice's fundamental
// outweighs its overtones, and summed per class. Only a voiced sound gets
// a class: the strongest class must hold a fair share of the sum of all
// twelve (noise spreads evenly), and no second class may come within 0.7
// of it (normalised and squared). A sound whose product is spread thinner,
// or that has two such classes, still gets one when the frame repeats
// itself at the period of that class's fundamental: an ensemble of voices
// (a choir) blurs its overtones but stays periodic, breath and noise do
// not. All of it is judged relative to the frame, so the level of the
// voice does not matter. Each spectrum is judged alone: nothing is kept
// from one call to the next.
#pragma once

#include <array>
#include <vector>

#include "engine/voice/HPSOperator.h"
#include "engine/voice/LowCutFilter.h"

class CVoiceDisplay {
 public:
  static constexpr int kClassCount = 12;
  static constexpr int kHarmonics = 7;
  static constexpr double kBandLow = 50.0;    // Hz
  static constexpr double kBandHigh = 3400.0;  // Hz
  // 13.75 x 2^(1/4) Hz: the C four octaves below middle C.
  static const double kReference;
  static constexpr double kLowLimit = 50.0;  // Hz; the low cut ends 10 Hz above it
  static constexpr int kLowCuts = 10;
  static constexpr int kOctaves = 6;

  // bins: the FFT size N (spectra hold N values, the upper half 0).
  CVoiceDisplay(int bins, int sampleRate);

  // Judges spectrum (read, not changed) and hands the result to the note
  // lane: viewer->UpdateVoicePitch(class, octave, 12), class -1 when none.
  template <class Viewer>
  void Analyse(const float* spectrum, Viewer* viewer) {
    Detect(spectrum);
    if (viewer != nullptr) viewer->UpdateVoicePitch(class_, octave_, kClassCount);
  }
  // Judges spectrum; the result is PitchClass and Octave.
  void Detect(const float* spectrum);

  int PitchClass() const { return class_; }
  int Octave() const { return octave_; }  // octave 4 of class 0 is middle C

  int Bins() const { return bins_; }
  int SampleRate() const { return sampleRate_; }
  // The highest bin of the low-frequency test: a spectrum whose peak lies at
  // or below it (mains hum) is not a voice.
  int LowBins() const { return lowBins_; }
  double ClassFrequency(int c) const { return classFrequency_[c]; }
  // The bins of class c, in increasing order.
  const std::vector<int>& ClassBins(int c) const { return classBins_[c]; }
  double ClassWeight(int c) const { return classWeight_[c]; }
  // The class energies of the last spectrum: normalised to the strongest
  // class and squared, all 0 for silence, a hum, noise or an ambiguous
  // voice.
  double ClassEnergy(int c) const { return energy_[c]; }
  // The last spectrum's frame level: its RMS in dB below full scale (a
  // full-scale square wave being 0 dBFS), as the Hamming-windowed frame
  // shows it.
  double LevelDbfs() const { return level_; }

 private:
  double BinFrequency(int bin) const;
  void AssignBins();
  void WeighClasses();
  // Whether the harmonic product at bin can be other than 0.
  bool ProductReaches(int bin) const;
  double FrameLevel(const float* spectrum) const;
  // Sums the product spectrum per class, normalises and squares, and picks
  // the class; -1 (and every energy 0) when none stands out (noise,
  // silence) or two classes come close and neither is the frame's period.
  int ChooseClass();
  // Of two or more close classes, the one whose fundamental's period the
  // frame repeats at best, when it does so enough; -1 otherwise.
  int MostPeriodic(const int* close, int count);
  // How much the frame repeats itself at the period of class c's
  // fundamental: its autocorrelation there over its power, 1 for a
  // perfectly periodic sound, near 0 for noise.
  double Periodicity(int c);
  // The bin of class c where the harmonic product is largest.
  int FundamentalBin(int c) const;
  int ChooseOctave(const float* spectrum) const;

  int bins_;
  int sampleRate_;
  int lowBins_;
  std::array<double, kClassCount> classFrequency_{};
  std::array<std::vector<int>, kClassCount> classBins_;
  // The octave of each class bin, parallel to classBins_.
  std::array<std::vector<int>, kClassCount> binOctave_;
  std::array<double, kClassCount> classWeight_{};
  std::array<double, kClassCount> energy_{};
  std::vector<float> work_;     // the spectrum, low-cut
  std::vector<float> product_;  // its harmonic product
  // The low-cut power spectrum over the bins the periodicity looks at
  // (periodLow_ on), made when a frame first needs it.
  int periodLow_;
  int periodHigh_;
  std::vector<double> power_;
  double powerTotal_ = 0.0;
  bool powerReady_ = false;
  int octave_ = -1;
  int class_ = -1;
  double level_ = -1000.0;
  CHPSOperator harmonicProduct_;
  CSpectrumFilter lowCut_;
};
