// Note strings of the note generator: "delta;note;duration" items separated
// by commas, turned into a time-sorted list of program changes, note-ons and
// note-offs in stream ticks.
//
// A note is a name (C D E F G A B, then '#' or '+' for sharp or '-' for flat,
// then an octave 0-10), "N" and a raw note number, or "I" and an instrument
// 0-174 (General MIDI programs, then percussion sounds 128 and up). Missing
// deltas, durations and octaves repeat the previous ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TMGEventKind : uint8_t { ProgramChange, NoteOn, NoteOff };

struct TMGEvent {
  uint32_t time;       // ticks from the start
  TMGEventKind kind;
  uint8_t channel;     // 0-15
  uint8_t value;       // note 0-127, or instrument 0-174 for a program change
};

// The generator's settings a string starts from.
struct TMGNoteDefaults {
  unsigned duration = 50;  // ticks
  int octave = 4;
  int instrument = 0;      // 0-174
  int channel = 0;         // 0-15
};

struct TMGNoteList {
  std::vector<TMGEvent> events;
  // Every delta was 0 and every duration the same: the notes sound together.
  bool oneChord = false;
};

constexpr int kMGPercussionChannel = 9;
constexpr int kMGFirstPercussion = 128;
constexpr int kMGLastInstrument = 174;

TMGNoteList ParseNoteString(const std::string& text, const TMGNoteDefaults& defaults);

// The note number of a name such as "C#4", "B-" or "E"; -1 when it is no
// note. A missing octave takes octave; a named one is stored there.
int ParseNoteName(const std::string& name, int& octave);
