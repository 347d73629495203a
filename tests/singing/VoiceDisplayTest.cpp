// Sung pitch detection on its own tables, on the hand-made spectra that must
// find no voice or that only the frame's periodicity tells, and on steady
// sung tones and noise through the singing screen's real chain (Hamming
// window, N = 8192 transform at 11025 Hz).
#include "singing/VoiceDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "engine/voice/FFTHandler.h"
#include "engine/voice/SignalWindows.h"
#include "tests/singing/EnsembleSpectrum.h"
#include "tests/support/SoundFixtures.h"

namespace {

constexpr int kBins = 8192;
constexpr int kRate = 11025;

double MidiFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The magnitude spectrum of a steady tone as the singing screen's chain
// makes it: fundamental at amplitude, harmonics 2-8 at amplitude / h.
std::vector<float> ToneSpectrum(double hz, double amplitude, const std::vector<std::pair<double, double>>& more = {}) {
  std::vector<std::pair<double, double>> partials = more;
  for (int h = 1; h <= 8; ++h) partials.push_back({hz * h, amplitude / h});
  std::vector<float> frame = testsupport::ToneSamples(kRate, kBins, partials);
  CSignalWindows windows(kBins);
  windows.Apply(frame.data(), swHamming);
  CFFTHandler fft(13);
  fft.ComputeSpectrum(frame.data());
  return frame;
}

struct Reading {
  int pitchClass;
  int octave;
  int bins;
};

// A note lane stand-in that keeps what it was handed.
struct LaneSpy {
  void UpdateVoicePitch(int pitchClass, int octave, int classes) {
    readings.push_back({pitchClass, octave, classes});
  }
  std::vector<Reading> readings;
};

}  // namespace

TEST(VoiceDisplay, EveryBinOfTheBandBelongsToTheClassOfItsNearestNote) {
  const CVoiceDisplay voice(kBins, kRate);
  EXPECT_EQ(voice.LowBins(), 38) << "trunc(52 x 8192 / 11025)";
  EXPECT_NEAR(voice.ClassFrequency(0), 16.3516, 1e-4);
  EXPECT_NEAR(voice.ClassFrequency(9), 27.5, 1e-9) << "A0";
  // Class c holds the bins whose frequency lies within half a semitone of a
  // note of the class (c semitones and some octaves above the reference C).
  std::vector<int> classOf(kBins, -1);
  for (int c = 0; c < 12; ++c) {
    const std::vector<int>& bins = voice.ClassBins(c);
    EXPECT_TRUE(std::is_sorted(bins.begin(), bins.end())) << c;
    for (int b : bins) {
      EXPECT_EQ(classOf[b], -1) << "bin " << b << " in two classes";
      classOf[b] = c;
    }
  }
  for (int b = 0; b < kBins; ++b) {
    const double f = static_cast<double>(b) * kRate / kBins;
    int expected = -1;
    if (f >= 50.0 && f <= 3400.0) expected = static_cast<int>(std::lround(12 * std::log2(f / 16.351597831287414))) % 12;
    ASSERT_EQ(classOf[b], expected) << "bin " << b << " at " << f << " Hz";
  }
  // Around A3 (220 Hz): bins 158 (212.6 Hz, 59 cents below), 160 (37 below),
  // 165 (16 above) and 170 (68 above).
  EXPECT_EQ(classOf[158], 8);
  EXPECT_EQ(classOf[160], 9);
  EXPECT_EQ(classOf[165], 9);
  EXPECT_EQ(classOf[170], 10);
  // The weights even out the class sizes against class 0, counting the bins
  // where the harmonic product of 7 can be other than 0: 12 x bin < 8192.
  std::array<int, 12> reached{};
  for (int c = 0; c < 12; ++c)
    for (int b : voice.ClassBins(c)) reached[c] += 12 * b < kBins ? 1 : 0;
  EXPECT_EQ(voice.ClassWeight(0), 1.0);
  for (int c = 1; c < 12; ++c)
    EXPECT_DOUBLE_EQ(voice.ClassWeight(c), static_cast<double>(reached[0]) / reached[c]) << c;
}

TEST(VoiceDisplay, AClassTheHarmonicProductNeverReachesWeighsNothing) {
  // 64 bins at 8000 Hz: 125 Hz per bin. The product of 7 harmonics is 0
  // from bin 6 on (12 x 6 >= 64), so the classes with no bin below weigh
  // nothing.
  CVoiceDisplay voice(64, 8000);
  int unreached = 0;
  for (int c = 0; c < 12; ++c) {
    EXPECT_TRUE(std::isfinite(voice.ClassWeight(c))) << c;
    const std::vector<int>& bins = voice.ClassBins(c);
    if (std::none_of(bins.begin(), bins.end(), [](int b) { return 12 * b < 64; })) {
      ++unreached;
      EXPECT_EQ(voice.ClassWeight(c), 0.0) << c;
    }
  }
  EXPECT_GT(unreached, 0);
  std::vector<float> spectrum(64, 0.0f);
  spectrum[4] = 1.0f;  // 500 Hz: B4, class 11 (500 Hz lies 21 cents above B4)
  spectrum[8] = 0.5f;
  voice.Detect(spectrum.data());
  for (int c = 0; c < 12; ++c) EXPECT_TRUE(std::isfinite(voice.ClassEnergy(c))) << c;
}

// Spectral lines at bins root x 1..6 with the same height.
void AddSeries(std::vector<float>& spectrum, int root, float height) {
  for (int h = 1; h <= 6; ++h) spectrum[static_cast<size_t>(root * h)] = height;
}

TEST(VoiceDisplay, HumSilenceAndAFifthFindNoVoice) {
  CVoiceDisplay voice(kBins, kRate);
  LaneSpy lane;
  // A voice at 220.7 Hz (bin 164, class A) ...
  std::vector<float> voiced(kBins, 0.0f);
  AddSeries(voiced, 164, 0.3f);
  voice.Detect(voiced.data());
  ASSERT_EQ(voice.PitchClass(), 9);
  // ... under a stronger 50 Hz mains hum.
  std::vector<float> hum = voiced;
  hum[37] = 0.8f;
  // The same voice with its fifth (bin 246, 331.1 Hz, class E) as strong
  // once the class weights are taken into account.
  std::vector<float> fifth = voiced;
  AddSeries(fifth, 246, static_cast<float>(0.3 * voice.ClassWeight(9) / voice.ClassWeight(4)));
  struct Case { const char* what; std::vector<float> spectrum; };
  const Case cases[] = {{"hum", hum}, {"zero", std::vector<float>(kBins, 0.0f)}, {"fifth", fifth}};
  for (const Case& c : cases) {
    voice.Analyse(c.spectrum.data(), &lane);
    ASSERT_FALSE(lane.readings.empty());
    EXPECT_EQ(lane.readings.back().pitchClass, -1) << c.what;
    EXPECT_EQ(lane.readings.back().octave, -1) << c.what;
    EXPECT_EQ(lane.readings.back().bins, 12) << c.what;
    for (int k = 0; k < 12; ++k) EXPECT_EQ(voice.ClassEnergy(k), 0.0) << c.what << " class " << k;
  }
  // Classes a semitone apart that both come close are one voice on the
  // edge between them: the stronger wins. A third class close as well makes
  // it ambiguous again.
  std::vector<float> edge = voiced;
  AddSeries(edge, 174, static_cast<float>(0.9 * 0.3 * voice.ClassWeight(9) / voice.ClassWeight(10)));  // A#, 234.2 Hz
  voice.Detect(edge.data());
  EXPECT_GT(voice.ClassEnergy(10), 0.7);
  EXPECT_EQ(voice.PitchClass(), 9);
  std::vector<float> three = edge;
  AddSeries(three, 246, static_cast<float>(0.3 * voice.ClassWeight(9) / voice.ClassWeight(4)));
  voice.Detect(three.data());
  EXPECT_EQ(voice.PitchClass(), -1);
  // A fifth at 0.65 of the voice's weighted strength (0.64 once squared: the
  // two series share bin 492, where the fifth's lower line weakens the
  // voice's product) leaves the voice its class.
  std::vector<float> weakFifth = voiced;
  AddSeries(weakFifth, 246, static_cast<float>(0.65 * 0.3 * voice.ClassWeight(9) / voice.ClassWeight(4)));
  voice.Detect(weakFifth.data());
  EXPECT_EQ(voice.PitchClass(), 9);
  EXPECT_GT(voice.ClassEnergy(4), 0.5);
  EXPECT_LT(voice.ClassEnergy(4), 0.7);
}

std::vector<float> EnsembleSpectrum(double hz, int harmonics, double fundamental, float floor) {
  return ::EnsembleSpectrum(kBins, kRate, hz, harmonics, fundamental, floor);
}

TEST(VoiceDisplay, AnEnsembleSpreadThinStillGetsItsClassByItsPeriod) {
  // The floor spreads the harmonic product thin: the strongest class holds
  // about 0.12 to 0.14 of the twelve classes' sum, as little as breath
  // holds, yet the frame repeats itself at the period of its fundamental.
  CVoiceDisplay voice(kBins, kRate);
  struct Case { const char* what; double hz; int harmonics; double fundamental; int pitchClass; };
  for (const Case& c : {Case{"A2", 110.0, 12, 1.0, 9}, Case{"E2, weak fundamental", 82.407, 20, 0.15, 4}}) {
    voice.Detect(EnsembleSpectrum(c.hz, c.harmonics, c.fundamental, 0.004f).data());
    EXPECT_EQ(voice.PitchClass(), c.pitchClass) << c.what;
    double roots = 0.0;  // the energies are squared shares of the strongest's
    for (int k = 0; k < 12; ++k) roots += std::sqrt(voice.ClassEnergy(k));
    EXPECT_LT(1.0 / roots, 0.165) << c.what << ": the strongest class's share is thin";
  }
}

TEST(VoiceDisplay, AVoiceWhoseFifthComesAsCloseIsReadByItsPeriod) {
  // A2 with twenty partials and a weaker fundamental: the product of its
  // third, sixth, ninth ... partials makes E come within 0.7 of A, but the
  // frame repeats at A2's period and not at E's. (Two notes a fifth apart,
  // as in HumSilenceAndAFifthFindNoVoice, repeat at neither.)
  CVoiceDisplay voice(kBins, kRate);
  const std::vector<float> voiced = EnsembleSpectrum(110.0, 20, 0.6, 0.0008f);
  voice.Detect(voiced.data());
  EXPECT_EQ(voice.PitchClass(), 9);
  EXPECT_GT(voice.ClassEnergy(4), 0.7) << "the fifth came close";
  // Two more notes as strong in the product, C4 (bin 194) and F#3 (bin
  // 137): with four classes close it is a chord, no voice, even though the
  // frame still repeats at A2's period.
  std::vector<float> chord = voiced;
  AddSeries(chord, 194, static_cast<float>(0.1 * voice.ClassWeight(9) / voice.ClassWeight(0)));
  AddSeries(chord, 137, static_cast<float>(0.1 * voice.ClassWeight(9) / voice.ClassWeight(6)));
  voice.Detect(chord.data());
  EXPECT_EQ(voice.PitchClass(), -1);
}

TEST(VoiceDisplay, SteadyTonesGiveTheClassOfTheirNearestNoteAndItsOctave) {
  CVoiceDisplay voice(kBins, kRate);
  LaneSpy lane;
  // A2 to E5 in tune, 40 cents sharp and 40 cents flat: each in the middle
  // part of its own class, so read as its own note. (Exactly in tune a few
  // of these tones put their fundamental where the real parts that make
  // the spectrum nearly vanish, and the octave above may be read; the note
  // lane does not use the octave.)
  for (double cents : {0.0, 40.0, -40.0}) {
    for (int note = 45; note <= 76; ++note) {
      voice.Analyse(ToneSpectrum(MidiFrequency(note + cents / 100), 0.3).data(), &lane);
      EXPECT_EQ(lane.readings.back().pitchClass, note % 12) << "MIDI note " << note << " " << cents << " cents";
      if (cents != 0.0) {
        EXPECT_EQ(lane.readings.back().octave, note / 12 - 1) << "MIDI note " << note << " " << cents << " cents";
      }
    }
  }
  // 70 cents off is nearer the next note.
  for (int note = 45; note <= 76; note += 5) {
    voice.Detect(ToneSpectrum(MidiFrequency(note + 0.7), 0.3).data());
    EXPECT_EQ(voice.PitchClass(), (note + 1) % 12) << "MIDI note " << note;
    voice.Detect(ToneSpectrum(MidiFrequency(note - 0.7), 0.3).data());
    EXPECT_EQ(voice.PitchClass(), (note + 11) % 12) << "MIDI note " << note;
  }
}

// The tone of ToneSpectrum at amplitude 0.3 has an RMS of 0.262, -11.6 dBFS.
TEST(VoiceDisplay, TheClassDoesNotDependOnTheLevelDownToSilence) {
  CVoiceDisplay voice(kBins, kRate);
  struct Case { double below; bool voiced; };  // dB below the tone at 0.3
  for (const Case& c : {Case{0, true}, Case{20, true}, Case{40, true}, Case{50, true}, Case{70, false}}) {
    const double amplitude = 0.3 * std::pow(10.0, -c.below / 20);
    for (int note = 45; note <= 76; note += 3) {
      voice.Detect(ToneSpectrum(MidiFrequency(note), amplitude).data());
      EXPECT_EQ(voice.PitchClass(), c.voiced ? note % 12 : -1) << "MIDI note " << note << ", " << c.below << " dB down";
      EXPECT_EQ(voice.Octave(), c.voiced ? note / 12 - 1 : -1) << "MIDI note " << note << ", " << c.below << " dB down";
    }
  }
}

// White noise of RMS 10^(dbfs / 20), seeded, through the singing screen's chain.
std::vector<float> NoiseSpectrum(double dbfs, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0.0, std::pow(10.0, dbfs / 20));
  std::vector<float> frame(kBins);
  for (float& x : frame) x = static_cast<float>(gauss(random));
  CSignalWindows(kBins).Apply(frame.data(), swHamming);
  CFFTHandler(13).ComputeSpectrum(frame.data());
  return frame;
}

TEST(VoiceDisplay, NoiseIsNoVoiceAtAnyLevel) {
  CVoiceDisplay voice(kBins, kRate);
  for (double dbfs : {-14.0, -30.0, -50.0}) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      voice.Detect(NoiseSpectrum(dbfs, seed).data());
      EXPECT_EQ(voice.PitchClass(), -1) << dbfs << " dBFS, seed " << seed;
      // The frame's level reads as the noise's RMS.
      EXPECT_NEAR(voice.LevelDbfs(), dbfs, 0.5) << seed;
    }
  }
}

// Whispering: white noise through the formants of the vowel "ah" (700,
// 1100 and 2500 Hz). Its harmonic product gathers in a class or two as
// thinly as an ensemble's, but it never repeats itself.
TEST(VoiceDisplay, WhisperedVowelsFindNoVoice) {
  CVoiceDisplay voice(kBins, kRate);
  const auto vowel = [](double hz) {
    double gain = 0.0;
    for (auto [centre, width, height] : {std::tuple{700.0, 110.0, 1.0}, {1100.0, 120.0, 0.5}, {2500.0, 160.0, 0.15}})
      gain += height / (1 + std::pow((hz - centre) / (width / 2), 2));
    return gain;
  };
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::vector<float> spectrum = NoiseSpectrum(-30.0, seed);
    for (int k = 0; k < kBins; ++k) spectrum[k] *= static_cast<float>(vowel(static_cast<double>(k) * kRate / kBins));
    voice.Detect(spectrum.data());
    EXPECT_EQ(voice.PitchClass(), -1) << "seed " << seed;
  }
}

TEST(VoiceDisplay, AnOctaveBelowWithATenthOfThePlainEnergyWins) {
  // A voice at 441 Hz (bin 328, A4) and a line an octave below it: the
  // harmonic product sees only A4, the plain spectrum decides whether the
  // octave below is sung as well.
  CVoiceDisplay voice(kBins, kRate);
  struct Case { float below; int octave; };
  for (const Case& c : {Case{0.0f, 4}, Case{0.025f, 4}, Case{0.035f, 3}, Case{0.3f, 3}}) {
    std::vector<float> spectrum(kBins, 0.0f);
    AddSeries(spectrum, 328, 0.3f);
    spectrum[164] = c.below;
    voice.Detect(spectrum.data());
    EXPECT_EQ(voice.PitchClass(), 9) << c.below;
    EXPECT_EQ(voice.Octave(), c.octave) << c.below;
  }
}

TEST(VoiceDisplay, AnalyseWithoutALaneOnlyDetects) {
  CVoiceDisplay voice(kBins, kRate);
  const std::vector<float> spectrum = ToneSpectrum(MidiFrequency(57.3), 0.3);
  voice.Analyse<LaneSpy>(spectrum.data(), nullptr);
  EXPECT_EQ(voice.PitchClass(), 9);
  EXPECT_EQ(voice.Octave(), 3);
}
