/*
 * Parses a comma-separated note string into a time-sorted list of program changes, note-ons and
 * note-offs. The text loses its whitespace and is upper-cased, then each item is completed to a
 * delta;note;duration triple from the previous item's delta and duration before it is read.
 * Builder keeps the absolute time and the channel notes go to, which an instrument item may
 * change, while ParseNoteName turns names such as C#4 into note numbers and carries the octave
 * from item to item. The list is then sorted and marked as one chord when every item started at
 * time 0 with the same duration.
 */
#include "engine/playback/MidiGenNotes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// A whole decimal number with an optional sign and nothing else.
bool ReadNumber(const std::string& text, long& value) {
  // Nine characters at most, sign included, keeps the value inside a 32-bit long, so strtol cannot
  // overflow; "", "+" and "-" are rejected.
  if (text.empty() || text.size() > 9) return false;
  size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

// Removes all whitespace and upper-cases, so "c 4, e4" reads as "C4,E4".
std::string Normalise(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// Always at least one part: "A,,B" gives A, an empty part and B, and a trailing separator or an
// empty text gives an empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Fills in a missing delta and duration, as the string's shorthand allows:
// "E4" is "<previous delta>;E4;<previous duration>".
std::string Complete(std::string item, const std::string& previousDelta,
                     const std::string& previousDuration) {
  // item is never empty, as ParseNoteString stops at an empty item; with previous delta 0 and
  // duration 50, "E4" becomes "0;E4", then "0;E4;", then "0;E4;50", and "100;E4" becomes
  // "100;E4;50".
  if (!std::isdigit(static_cast<unsigned char>(item[0]))) {
    if (item[0] != ';') item = ";" + item;
    item = previousDelta + item;
  }
  if (std::count(item.begin(), item.end(), ';') == 1) item += ';';
  if (item.back() == ';') item += previousDuration;
  return item;
}

struct Builder {
  const TMGNoteDefaults& defaults;
  TMGNoteList list;
  uint32_t time = 0;
  // The drum channel for a percussion instrument or when the default channel is the drum channel,
  // else the default channel.
  int noteChannel;

  explicit Builder(const TMGNoteDefaults& d)
      : defaults(d),
        noteChannel(d.channel == kMGPercussionChannel || d.instrument >= kMGFirstPercussion
                        ? kMGPercussionChannel
                        : d.channel) {}

  void Add(TMGEventKind kind, uint32_t at, int channel, int value) {
    list.events.push_back(
        TMGEvent{at, kind, static_cast<uint8_t>(channel), static_cast<uint8_t>(value)});
  }

  void Instrument(int instrument) {
    bool percussion = instrument >= kMGFirstPercussion;
    noteChannel = percussion || defaults.channel == kMGPercussionChannel ? kMGPercussionChannel
                                                                          : defaults.channel;
    // No program change on a drum-channel default; otherwise a percussion value goes out on the
    // drum channel, where BuildStream takes it as the drum sound.
    if (defaults.channel != kMGPercussionChannel) {
      Add(TMGEventKind::ProgramChange, time, noteChannel, instrument);
    }
  }

  // A zero duration puts both events at one time; the stable sort keeps the note-on first.
  void Note(int note, uint32_t duration) {
    Add(TMGEventKind::NoteOn, time, noteChannel, note);
    Add(TMGEventKind::NoteOff, time + duration, noteChannel, note);
  }
};

// At equal times program changes sort first, so an instrument item also applies to notes given
// before it at that time.
int KindOrder(TMGEventKind kind) { return kind == TMGEventKind::ProgramChange ? 0 : 1; }

}  // namespace

int ParseNoteName(const std::string& name, int& octave) {
  static const char kNames[] = "CDEFGAB";
  static const int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  if (name.empty()) return -1;
  const char* letter = std::strchr(kNames, name[0]);
  // strchr also finds the terminating zero, whose index would run past kSemitones; this test
  // rejects it.
  if (letter == nullptr || name[0] == '\0') return -1;
  int index = static_cast<int>(letter - kNames);
  int semitone = kSemitones[index];
  size_t pos = 1;
  // '#' or '+' raises by one semitone, '-' lowers by one.
  if (pos < name.size() && (name[pos] == '#' || name[pos] == '+')) {
    if (name[0] == 'E' || name[0] == 'B') return -1;  // E# and B# are not spelled here
    ++semitone;
    ++pos;
  } else if (pos < name.size() && name[pos] == '-') {
    if (name[0] == 'C' || name[0] == 'F') return -1;  // nor C- and F-
    --semitone;
    ++pos;
  }
  int noteOctave = octave;
  if (pos < name.size()) {
    long value = 0;
    // ReadNumber accepts a sign, so a sign here is refused separately: "D+-1" gives -1.
    if (!ReadNumber(name.substr(pos), value) || name[pos] == '-' || name[pos] == '+' ||
        value < 0 || value > 10) {
      return -1;
    }
    noteOctave = static_cast<int>(value);
  }
  // "A4" gives 4 * 12 + 9 = 57; "G10" gives 127, while "A10" gives 129 and is refused.
  int note = noteOctave * 12 + semitone;
  // The top octave runs past the last MIDI note; such a note is no note, as a
  // data byte of 128 or more would be read as a status byte.
  if (note > 127) return -1;
  // Written back only on success, so a later name without an octave uses the last one given.
  octave = noteOctave;
  return note;
}

TMGNoteList ParseNoteString(const std::string& text, const TMGNoteDefaults& defaults) {
  Builder builder(defaults);
  // Shorthand items inherit the delta of the last well-formed item and the last positive duration,
  // starting from 0 and the default.
  std::string previousDelta = "0";
  std::string previousDuration = std::to_string(defaults.duration);
  int octave = defaults.octave;
  bool oneChord = true;
  long firstDuration = -1;

  for (const std::string& raw : Split(Normalise(text), ',')) {
    // An empty item ends the string: "C4,,E4" plays only C4, and an empty text gives no events.
    if (raw.empty()) break;
    std::vector<std::string> fields = Split(Complete(raw, previousDelta, previousDuration), ';');
    long delta = 0;
    long duration = 0;
    // A malformed item is skipped without moving time, and the list no longer counts as one chord.
    if (fields.size() != 3 || !ReadNumber(fields[0], delta) || delta < 0) {
      oneChord = false;
      continue;
    }
    previousDelta = fields[0];
    // Deltas are relative: "C4,100;E4,G4" puts C4 at 0, E4 at 100 and G4, inheriting 100, at 200.
    builder.time += static_cast<uint32_t>(delta);
    bool haveDuration = ReadNumber(fields[2], duration) && duration >= 0;
    // A zero duration is used for this item but not inherited.
    if (haveDuration && duration > 0) previousDuration = fields[2];
    // One chord needs every item at delta 0 with a readable duration equal to the first.
    if (delta != 0 || !haveDuration || (firstDuration >= 0 && duration != firstDuration)) {
      oneChord = false;
    }
    if (firstDuration < 0 && haveDuration) firstDuration = duration;

    const std::string& note = fields[1];
    long value = 0;
    if (!note.empty() && note[0] == 'I') {
      // An instrument item needs no valid duration; a value outside 0 to kMGLastInstrument is
      // ignored.
      if (ReadNumber(note.substr(1), value) && value >= 0 && value <= kMGLastInstrument) {
        builder.Instrument(static_cast<int>(value));
      }
      continue;
    }
    if (!haveDuration) continue;
    int number = -1;
    // "N" gives a raw note number 0-127, anything else a note name; an unreadable note is skipped,
    // but its delta still counts.
    if (!note.empty() && note[0] == 'N') {
      if (ReadNumber(note.substr(1), value) && value >= 0 && value <= 127) number = value;
    } else {
      number = ParseNoteName(note, octave);
    }
    if (number >= 0) builder.Note(number, static_cast<uint32_t>(duration));
  }

  // Stable, so events at one time keep the order they were added, which puts a note's release
  // before a following note-on at the same tick.
  std::stable_sort(builder.list.events.begin(), builder.list.events.end(),
                   [](const TMGEvent& a, const TMGEvent& b) {
                     if (a.time != b.time) return a.time < b.time;
                     return KindOrder(a.kind) < KindOrder(b.kind);
                   });
  // PlayString allows the glide only when this is set; an empty list is never one chord.
  builder.list.oneChord = oneChord && !builder.list.events.empty();
  return builder.list;
}
