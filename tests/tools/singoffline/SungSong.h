// Songs and singers made for the singing screen's tests, tools and
// benchmarks: songs at one tick a millisecond with a syllable on every
// melody note, and WAVs of steady harmonic tones on those notes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tests/engine/MidiBuilder.h"
#include "tests/support/SoundFixtures.h"

namespace sungsong {

struct Note {
  int start, length, pitch;
};

// A song at one tick a millisecond: track 0 the tempo, track 1 the melody on
// channel 0, track 2 a syllable at the start of each note, every fourth
// beginning a line. The melody is found from eleven syllables on.
inline std::string SongBytes(const std::vector<Note>& notes, int tailMs = 0) {
  midi_test::TrackBytes tempo, melody, lyrics;
  tempo.Tempo(0, 1000000).End();
  int at = 0;
  for (const Note& n : notes) {
    melody.NoteOn(uint32_t(n.start - at), 0, uint8_t(n.pitch), 100);
    melody.NoteOff(uint32_t(n.length), 0, uint8_t(n.pitch));
    at = n.start + n.length;
  }
  melody.End(uint32_t(tailMs));
  at = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    lyrics.Lyric(uint32_t(notes[i].start - at), i % 4 == 0 ? "/la " : "la ");
    at = notes[i].start;
  }
  lyrics.End();
  return midi_test::Song(1, 1000, {tempo, melody, lyrics});
}

// count notes of lengthMs on a rising scale, gapMs apart, from 500 ms.
inline std::vector<Note> ScaleNotes(int count, int lengthMs, int gapMs = 200) {
  static const int kScale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  std::vector<Note> notes;
  for (int i = 0; i < count; ++i) notes.push_back({500 + i * (lengthMs + gapMs), lengthMs, kScale[i % 8]});
  return notes;
}

// Steady harmonic tones (fundamental and four overtones) at the notes' times,
// silence between, as a mono 16-bit WAV; shift moves every note by semitones.
inline std::string MelodyWav(const std::vector<Note>& notes, int rate, int lengthMs, int shift = 0) {
  std::vector<float> samples(size_t(int64_t(lengthMs) * rate / 1000), 0.0f);
  for (const Note& n : notes) {
    const double hz = 440.0 * std::pow(2.0, (n.pitch + shift - 69) / 12.0);
    const int64_t first = int64_t(n.start) * rate / 1000;
    const int64_t last = std::min<int64_t>(int64_t(n.start + n.length) * rate / 1000, int64_t(samples.size()));
    for (int64_t i = first; i < last; ++i) {
      double v = 0;
      for (int h = 1; h <= 5; ++h) v += 0.5 / h * std::sin(2 * std::numbers::pi * hz * h * double(i - first) / rate);
      samples[size_t(i)] = float(v * 0.5);
    }
  }
  return testsupport::WavBytes(samples, rate, 1, 16);
}

}  // namespace sungsong
