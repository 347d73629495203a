#include "engine/playback/MidiGenNotes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The list as text: "time:kind channel value" items, kind P, + (on) or - (off).
std::string Describe(const TMGNoteList& list) {
  std::ostringstream out;
  for (const TMGEvent& e : list.events) {
    char kind = e.kind == TMGEventKind::ProgramChange ? 'P'
                : e.kind == TMGEventKind::NoteOn      ? '+'
                                                      : '-';
    out << e.time << ':' << kind << int(e.channel) << ' ' << int(e.value) << ' ';
  }
  return out.str();
}

}  // namespace

TEST(MidiGenNotes, NoteNames) {
  struct Case {
    const char* name;
    int octaveBefore;
    int note;
    int octaveAfter;
  } cases[] = {
      {"C", 4, 48, 4},     {"C#", 4, 49, 4},   {"C+", 4, 49, 4},  {"D-", 4, 49, 4},
      {"D", 4, 50, 4},     {"D#", 4, 51, 4},   {"E-", 4, 51, 4},  {"E", 4, 52, 4},
      {"F", 4, 53, 4},     {"F#", 4, 54, 4},   {"G-", 4, 54, 4},  {"G", 4, 55, 4},
      {"G#", 4, 56, 4},    {"A-", 4, 56, 4},   {"A", 4, 57, 4},   {"A#", 4, 58, 4},
      {"B-", 4, 58, 4},    {"B", 4, 59, 4},    {"C0", 4, 0, 0},   {"D5", 4, 62, 5},
      {"G10", 4, 127, 10}, {"G#10", 4, -1, 4}, {"B10", 4, -1, 4},  // past note 127: no note
      {"C11", 4, -1, 4},   {"E#", 4, -1, 4},   {"B#", 4, -1, 4},  {"C-", 4, -1, 4},
      {"F-4", 4, -1, 4},   {"H", 4, -1, 4},    {"C4X", 4, -1, 4}, {"C-1", 4, -1, 4},
      {"", 4, -1, 4},
  };
  for (const Case& c : cases) {
    int octave = c.octaveBefore;
    EXPECT_EQ(ParseNoteName(c.name, octave), c.note) << c.name;
    EXPECT_EQ(octave, c.octaveAfter) << c.name;
  }
}

TEST(MidiGenNotes, Strings) {
  struct Case {
    const char* text;
    const char* events;
    bool chord;
  } cases[] = {
      // A chord: every delta 0, every duration the same.
      {"0;C4;50,0;E4;50,0;G4;50", "0:+0 48 0:+0 52 0:+0 55 50:-0 48 50:-0 52 50:-0 55 ", true},
      {" c4 , e4 , g4 ", "0:+0 48 0:+0 52 0:+0 55 50:-0 48 50:-0 52 50:-0 55 ", true},
      // One after the other: a missing duration repeats the previous one.
      {"0;C4;50,50;D4,50;E4", "0:+0 48 50:-0 48 50:+0 50 100:-0 50 100:+0 52 150:-0 52 ", false},
      // A missing delta repeats the previous one; a named octave carries on.
      {"0;D5;20,10;E;30,F", "0:+0 62 10:+0 64 20:-0 62 20:+0 65 40:-0 64 50:-0 65 ", false},
      // Different durations are not a chord.
      {"0;C4;50,0;E4;60", "0:+0 48 0:+0 52 50:-0 48 60:-0 52 ", false},
      // Raw note numbers; numbers past 127 are no note.
      {"0;N60;10,0;N128;10,0;N127;10", "0:+0 60 0:+0 127 10:-0 60 10:-0 127 ", true},
      // E# is no note and plays nothing, but its delta still counts.
      {"0;C4;10,5;E#4;10,5;G4;10", "0:+0 48 10:-0 48 10:+0 55 20:-0 55 ", false},
      // A negative or unreadable delta plays nothing.
      {"0;C4;10,x5;D4;10,0;E4;10", "0:+0 48 0:+0 52 10:-0 48 10:-0 52 ", false},
      // An empty item ends the string.
      {"C4,,E4", "0:+0 48 50:-0 48 ", true},
      {"", "", false},
      // Program changes come first at equal times.
      {"0;C4;10,0;I40;10", "0:P0 40 0:+0 48 10:-0 48 ", true},
      // A percussion sound moves the notes to channel 10; a program moves them back.
      {"I128,C4,I0,D4",
       "0:P9 128 0:P0 0 0:+9 48 0:+0 50 50:-9 48 50:-0 50 ", true},
      {"0;I174;10,0;I175;10", "0:P9 174 ", true},
  };
  TMGNoteDefaults defaults;
  for (const Case& c : cases) {
    TMGNoteList list = ParseNoteString(c.text, defaults);
    EXPECT_EQ(Describe(list), c.events) << c.text;
    EXPECT_EQ(list.oneChord, c.chord) << c.text;
  }
}

TEST(MidiGenNotes, DefaultsAndTheDrumChannel) {
  TMGNoteDefaults defaults;
  defaults.duration = 7;
  defaults.octave = 2;
  defaults.channel = 3;
  EXPECT_EQ(Describe(ParseNoteString("C", defaults)), "0:+3 24 7:-3 24 ");
  // On channel 10 program changes are dropped and every note stays there.
  defaults.channel = 9;
  EXPECT_EQ(Describe(ParseNoteString("I5,C", defaults)), "0:+9 24 7:-9 24 ");
  // A percussion instrument as the setting plays on channel 10 as well.
  defaults.channel = 3;
  defaults.instrument = 130;
  EXPECT_EQ(Describe(ParseNoteString("C", defaults)), "0:+9 24 7:-9 24 ");
}
