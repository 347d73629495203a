// A singing voice made for the singing screen's tests and benchmarks: a
// glottal pulse train through three vowel formants, as a singer sings a
// melody, with what a real voice does that steady tones do not: vibrato,
// jitter and shimmer, a scoop up into each note, consonant gaps between
// syllables, a late entry, breath noise. Everything random comes from the
// seed, so a voice is the same on every run and every machine.
#pragma once

#include <cstdint>
#include <vector>

namespace sungvoice {

struct Note {
  int start, length, pitch;  // ms, ms, MIDI note number
};

enum class Kind {
  Voiced,   // a singer
  Breath,   // the same notes whispered: noise through the formants
  Noise,    // white noise from the first sample to the last
  Silence,  // digital zero
};

struct Voice {
  Kind kind = Kind::Voiced;
  // A woman's range (about A3 to A5) or a man's (about A2 to A4): the whole
  // song is sung whole octaves up or down so that it sits in that range.
  bool female = false;
  double cents = 0;  // off the written pitch, e.g. -30 for 30 cents flat
  // RMS while singing, in dB below full scale (a full-scale square wave is
  // 0 dBFS); the peaks lie about 12 dB higher. For noise, its RMS throughout.
  double levelDbfs = -20;
  uint32_t seed = 1;
};

// The semitones the voice moves the song by (a multiple of 12).
int OctaveShift(const std::vector<Note>& notes, bool female);

// Mono samples in -1..1 at rate, lengthMs long.
std::vector<float> Render(const std::vector<Note>& notes, const Voice& voice, int rate, int lengthMs);

}  // namespace sungvoice
