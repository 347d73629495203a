#include "tests/tools/singoffline/SungVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sungvoice {
namespace {

constexpr double kPi = std::numbers::pi;
// The voice is made at four times the output rate and filtered down, so
// the pulses' sharp closures do not fold back into the band as aliases.
constexpr int kOversample = 4;

// Seeded and the same everywhere: std::mt19937 is fully specified; the
// standard's distributions are not, so these are done by hand.
class Random {
 public:
  explicit Random(uint32_t seed) : gen_(seed) {}
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (gen_() >> 8) * (1.0 / 16777216.0); }
  double Gauss() {
    const double u = Uniform(1e-12, 1.0);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * Uniform(0, 1));
  }

 private:
  std::mt19937 gen_;
};

// Three formants (Hz) of a vowel, sung by a man and by a woman.
struct Vowel {
  double male[3];
  double female[3];
};
constexpr Vowel kVowels[] = {
    {{730, 1090, 2440}, {850, 1220, 2810}},  // a
    {{530, 1840, 2480}, {610, 2330, 2990}},  // e
    {{270, 2290, 3010}, {310, 2790, 3310}},  // i
    {{570, 840, 2410}, {590, 920, 2710}},    // o
    {{300, 870, 2240}, {370, 950, 2670}},    // u
};
constexpr double kBandwidth[3] = {80, 100, 150};  // Hz

// A two-pole resonator with unit gain at 0 Hz: one formant.
class Resonator {
 public:
  void Tune(double hz, double bandwidth, double rate) {
    c_ = -std::exp(-2 * kPi * bandwidth / rate);
    b_ = 2 * std::exp(-kPi * bandwidth / rate) * std::cos(2 * kPi * hz / rate);
    a_ = 1 - b_ - c_;
  }
  double Step(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// One glottal cycle (Rosenberg's pulse) at phase 0..1: opens over 40 % of
// the period, closes over 16 %, stays closed for the rest.
double GlottalFlow(double phase) {
  constexpr double kOpening = 0.40, kClosing = 0.16;
  if (phase < kOpening) return 0.5 * (1 - std::cos(kPi * phase / kOpening));
  if (phase < kOpening + kClosing) return std::cos(kPi * (phase - kOpening) / (2 * kClosing));
  return 0;
}

// How one note is sung, in samples of the oversampled rate.
struct SungNote {
  int64_t begin = 0, end = 0;  // the voice sounds from begin to end
  int64_t frication = 0;       // a consonant's hiss from here to begin (none when equal)
  double pitch = 0;            // MIDI, moved into the voice's range, cents included
  int vowel = 0;
  double scoopCents = 0, scoopMs = 0;  // starts this far below, gone after a few scoopMs
  double vibratoCents = 0, vibratoHz = 0, vibratoPhase = 0;
};

std::vector<SungNote> Plan(const std::vector<Note>& notes, const Voice& voice, double rate, Random& random) {
  const int shift = OctaveShift(notes, voice.female);
  const auto samples = [rate](double ms) { return int64_t(std::llround(ms * rate / 1000)); };
  std::vector<SungNote> plan;
  for (size_t i = 0; i < notes.size(); ++i) {
    const Note& n = notes[i];
    // The singer comes in late: on the song's first note by a good deal,
    // on the others a little; and stops a little early for the consonant
    // that begins the next syllable.
    const double late = i == 0 ? std::min(250.0, 0.4 * n.length)
                               : std::min(random.Uniform(10, 60), 0.15 * n.length);
    const double gap = std::min(random.Uniform(20, 60), 0.15 * n.length);
    SungNote s;
    s.begin = samples(n.start + late);
    s.end = std::max(s.begin, samples(n.start + n.length - gap));
    const bool hiss = random.Uniform(0, 1) < 0.5;
    s.frication = hiss ? std::max(samples(n.start), s.begin - samples(40)) : s.begin;
    s.pitch = n.pitch + shift + voice.cents / 100;
    s.vowel = int(random.Uniform(0, 5)) % 5;
    s.scoopCents = random.Uniform(80, 200);
    s.scoopMs = random.Uniform(20, 40);
    s.vibratoCents = random.Uniform(30, 60);
    s.vibratoHz = random.Uniform(5, 6);
    s.vibratoPhase = random.Uniform(0, 2 * kPi);
    plan.push_back(s);
  }
  return plan;
}

// The note's formants; the first rises with a high voice, as singers open
// the vowel to keep it above the fundamental.
void TuneFormants(Resonator (&formants)[3], const SungNote& s, bool female, double rate) {
  const double* f = female ? kVowels[s.vowel].female : kVowels[s.vowel].male;
  const double f0 = 440 * std::pow(2.0, (s.pitch - 69) / 12);
  formants[0].Tune(std::max(f[0], 1.1 * f0), kBandwidth[0], rate);
  formants[1].Tune(std::max(f[1], 2.2 * f0), kBandwidth[1], rate);
  formants[2].Tune(f[2], kBandwidth[2], rate);
}

// Rises over 20 ms, falls over the last 30 ms of the sound.
double Envelope(int64_t n, const SungNote& s, double rate) {
  const double in = double(n - s.begin) / (0.020 * rate);
  const double out = double(s.end - n) / (0.030 * rate);
  const double x = std::clamp(std::min(in, out), 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// The voice's pitch in MIDI at n: the note, the scoop up into it, vibrato
// that sets in over 150 ms.
double PitchAt(int64_t n, const SungNote& s, double rate) {
  const double ms = double(n - s.begin) * 1000 / rate;
  const double scoop = -s.scoopCents * std::exp(-ms / s.scoopMs);
  const double depth = s.vibratoCents * std::min(1.0, ms / 150);
  const double vibrato = depth * std::sin(2 * kPi * s.vibratoHz * ms / 1000 + s.vibratoPhase);
  return s.pitch + (scoop + vibrato) / 100;
}

// Sings one note into out: pulses with jitter and shimmer, a little breath,
// through the vowel's formants (or breath alone, whispered).
void SingNote(const SungNote& s, bool female, bool whisper, double rate, Random& random, std::vector<double>& out) {
  Resonator formants[3];
  TuneFormants(formants, s, female, rate);
  double phase = 0, flow = 0, jitter = 1, shimmer = 1;
  const int64_t end = std::min<int64_t>(s.end, int64_t(out.size()));
  for (int64_t n = std::max<int64_t>(s.begin, 0); n < end; ++n) {
    const double f0 = 440 * std::pow(2.0, (PitchAt(n, s, rate) - 69) / 12) * jitter;
    phase += f0 / rate;
    if (phase >= 1) {
      phase -= 1;
      jitter = 1 + 0.005 * random.Gauss();
      shimmer = 1 + 0.04 * random.Gauss();
    }
    double source;
    if (whisper) {
      source = 3.3 * f0 / rate * random.Gauss();
    } else {
      // The flow's slope is what the lips radiate.
      const double next = GlottalFlow(phase);
      source = (next - flow) * shimmer + 0.3 * f0 / rate * random.Gauss();
      flow = next;
    }
    double y = source;
    for (Resonator& r : formants) y = r.Step(y);
    out[size_t(n)] += y * Envelope(n, s, rate);
  }
}

// A consonant's hiss from s.frication to s.begin, at rms: noise with its
// low half taken off.
void Hiss(const SungNote& s, double rms, Random& random, std::vector<double>& out) {
  double last = 0;
  const int64_t end = std::min<int64_t>(s.begin, int64_t(out.size()));
  for (int64_t n = std::max<int64_t>(s.frication, 0); n < end; ++n) {
    const double x = random.Gauss();
    out[size_t(n)] += rms * 0.7 * (x - last);
    last = x;
  }
}

double Rms(const std::vector<double>& x, const std::vector<SungNote>& plan) {
  double sum = 0;
  int64_t count = 0;
  for (const SungNote& s : plan)
    for (int64_t n = s.begin; n < std::min<int64_t>(s.end, int64_t(x.size())); ++n) {
      sum += x[size_t(n)] * x[size_t(n)];
      ++count;
    }
  return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

// Every kOversample-th sample after a windowed-sinc low-pass at 90 % of the
// output's Nyquist frequency.
std::vector<double> Decimate(const std::vector<double>& in, size_t frames) {
  constexpr int kTaps = 95, kMiddle = kTaps / 2;
  const double cutoff = 0.9 * 0.5 / kOversample;  // of the oversampled rate
  double taps[kTaps];
  double sum = 0;
  for (int k = 0; k < kTaps; ++k) {
    const double x = k - kMiddle;
    const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * kPi * cutoff * x) / (kPi * x);
    const double blackman = 0.42 - 0.5 * std::cos(2 * kPi * k / (kTaps - 1)) + 0.08 * std::cos(4 * kPi * k / (kTaps - 1));
    taps[k] = sinc * blackman;
    sum += taps[k];
  }
  std::vector<double> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    double v = 0;
    for (int k = 0; k < kTaps; ++k) {
      const int64_t j = int64_t(i) * kOversample + k - kMiddle;
      if (j >= 0 && j < int64_t(in.size())) v += taps[k] * in[size_t(j)];
    }
    out[i] = v / sum;
  }
  return out;
}

std::vector<float> Scaled(const std::vector<double>& x, double gain) {
  std::vector<float> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) out[i] = float(std::clamp(x[i] * gain, -1.0, 1.0));
  return out;
}

}  // namespace

int OctaveShift(const std::vector<Note>& notes, bool female) {
  const int low = female ? 57 : 45, high = female ? 81 : 69;  // A3-A5, A2-A4
  int best = 0, bestOutside = -1;
  for (int shift : {0, -12, 12, -24, 24, -36, 36}) {
    const auto outside = std::count_if(notes.begin(), notes.end(), [&](const Note& n) {
      return n.pitch + shift < low || n.pitch + shift > high;
    });
    if (bestOutside < 0 || outside < bestOutside) {
      best = shift;
      bestOutside = int(outside);
    }
  }
  return best;
}

std::vector<float> Render(const std::vector<Note>& notes, const Voice& voice, int rate, int lengthMs) {
  const size_t frames = size_t(int64_t(lengthMs) * rate / 1000);
  const double target = std::pow(10.0, voice.levelDbfs / 20);
  Random random(voice.seed);
  if (voice.kind == Kind::Silence) return std::vector<float>(frames, 0.0f);
  if (voice.kind == Kind::Noise) {
    std::vector<double> noise(frames);
    for (double& x : noise) x = random.Gauss();
    return Scaled(noise, target);
  }
  const double fine = double(rate) * kOversample;
  std::vector<SungNote> plan = Plan(notes, voice, fine, random);
  std::vector<double> sound(frames * kOversample, 0.0);
  for (const SungNote& s : plan) SingNote(s, voice.female, voice.kind == Kind::Breath, fine, random, sound);
  const double sungRms = Rms(sound, plan);
  for (const SungNote& s : plan) Hiss(s, 0.25 * sungRms, random, sound);
  const std::vector<double> out = Decimate(sound, frames);
  for (SungNote& s : plan) {
    s.begin /= kOversample;
    s.end /= kOversample;
  }
  const double rms = Rms(out, plan);
  return Scaled(out, rms > 0 ? target / rms : 0.0);
}

}  // namespace sungvoice
