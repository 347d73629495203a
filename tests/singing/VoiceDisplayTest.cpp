// Sung pitch detection on its own tables, on the hand-made spectra that must
// find no voice, and on steady sung tones through the singing screen's real
// chain (Hamming window, N = 8192 transform at 11025 Hz).
#include "singing/VoiceDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/FFTHandler.h"
#include "engine/SignalWindows.h"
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

TEST(VoiceDisplay, EveryBinOfTheBandBelongsToTheSemitoneAboveItsNote) {
  const CVoiceDisplay voice(kBins, kRate);
  EXPECT_EQ(voice.LowBins(), 38) << "trunc(52 x 8192 / 11025)";
  EXPECT_NEAR(voice.ClassFrequency(0), 16.3516, 1e-4);
  EXPECT_NEAR(voice.ClassFrequency(9), 27.5, 1e-9) << "A0";
  // Class c holds the bins whose frequency lies c semitones (and some
  // octaves) above the reference C, up to the next semitone.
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
    const int semitones = f > 0 ? static_cast<int>(std::floor(12 * std::log2(f / 16.351597831287414))) : 0;
    const int expected = f >= 50.0 && f <= 3400.0 ? semitones % 12 : -1;
    ASSERT_EQ(classOf[b], expected) << "bin " << b << " at " << f << " Hz";
  }
  // Bins 165 (222.0 Hz, 16 cents above A3) and 162 (218.0 Hz, 16 cents below).
  EXPECT_EQ(classOf[165], 9);
  EXPECT_EQ(classOf[162], 8);
  // The weights even out the class sizes against class 0.
  EXPECT_EQ(voice.ClassWeight(0), 1.0);
  for (int c = 1; c < 12; ++c)
    EXPECT_DOUBLE_EQ(voice.ClassWeight(c), static_cast<double>(voice.ClassBins(0).size()) / voice.ClassBins(c).size());
}

TEST(VoiceDisplay, AClassWithoutBinsWeighsNothing) {
  // 64 bins at 8000 Hz: 125 Hz per bin, so most classes get no bin at all.
  CVoiceDisplay voice(64, 8000);
  int empty = 0;
  for (int c = 0; c < 12; ++c) {
    EXPECT_TRUE(std::isfinite(voice.ClassWeight(c))) << c;
    if (voice.ClassBins(c).empty()) {
      ++empty;
      EXPECT_EQ(voice.ClassWeight(c), 0.0) << c;
    }
  }
  EXPECT_GT(empty, 0);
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
  // A fifth at 0.8 of the voice's weighted strength (about 0.6 once squared;
  // the two series share bin 492) leaves the voice its class.
  std::vector<float> weakFifth = voiced;
  AddSeries(weakFifth, 246, static_cast<float>(0.8 * 0.3 * voice.ClassWeight(9) / voice.ClassWeight(4)));
  voice.Detect(weakFifth.data());
  EXPECT_EQ(voice.PitchClass(), 9);
  EXPECT_GT(voice.ClassEnergy(4), 0.5);
  EXPECT_LT(voice.ClassEnergy(4), 0.7);
}

TEST(VoiceDisplay, SteadyTonesGiveTheirClassAndOctave) {
  CVoiceDisplay voice(kBins, kRate);
  LaneSpy lane;
  // A2 to E5, each 30 cents sharp: well inside its class's semitone.
  for (int note = 45; note <= 76; ++note) {
    voice.Analyse(ToneSpectrum(MidiFrequency(note + 0.3), 0.3).data(), &lane);
    EXPECT_EQ(lane.readings.back().pitchClass, note % 12) << "MIDI note " << note;
    EXPECT_EQ(lane.readings.back().octave, note / 12 - 1) << "MIDI note " << note;
  }
  // Exactly in tune the tone sits on the edge between its class and the one
  // below: either is found (the lane takes a semitone either way), never
  // none and never another class. Some (D#3 and C4 here, with these
  // overtones) bring both classes close.
  for (int note = 45; note <= 76; ++note) {
    voice.Detect(ToneSpectrum(MidiFrequency(note), 0.3).data());
    const int found = voice.PitchClass();
    EXPECT_TRUE(found == note % 12 || found == (note + 11) % 12)
        << "MIDI note " << note << " read as class " << found;
  }
  // 40 dB quieter is silence.
  for (int note = 45; note <= 76; note += 5) {
    voice.Detect(ToneSpectrum(MidiFrequency(note + 0.3), 0.003).data());
    EXPECT_EQ(voice.PitchClass(), -1) << "MIDI note " << note;
    EXPECT_EQ(voice.Octave(), -1) << "MIDI note " << note;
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
