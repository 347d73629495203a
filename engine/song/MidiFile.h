// A Standard MIDI File in memory: its tracks as read, and what the analyses
// that run at the end of every load find in them (times in milliseconds, the
// merged time-sorted event list, the lyric track, the melody track and
// channel, note durations, the song length and the "@T" information lines).
//
// Reading lives in MidiFile.cpp, timing in MidiTiming.cpp, the merged list and
// lyric choice in MidiEventList.cpp, the melody search in MidiMelody.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/song/MidiEvent.h"
#include "engine/song/MidiTrack.h"
#include "platform/core/Stream.h"

class TMidiByteReader;
class TPlayPointer;

// Results of a load, and the codes a failed load stores.
enum : int32_t {
  kMidiLoadOk = 0,
  kMidiBadChunkId = 1001,         // stored: an id differs or cannot be read
  kMidiNoHeader = 1002,           // header reader's result
  kMidiNoTrack = 1003,            // track reader's result
  kMidiNoContinuation = 1004,     // stored: a system-exclusive continuation was expected
  kMidiNoRunningStatus = 1005,    // stored: a data byte came before any status
  kMidiInvalidByte = 1006,        // stored: bad delta, status or event body
  kMidiTrackFailed = 1007,        // load result: a track failed, earlier tracks kept
  kMidiHeaderFailed = 1008,       // load result: nothing was read
};

// The header chunk as read.
struct TMidiHeader {
  int64_t ChunkDataPosition = 0;  // stream position just after the chunk length
  uint32_t ChunkLength = 0;
  int16_t Format = 0;
  int16_t NumTracks = 0;
  // Positive: ticks per quarter note. Negative: SMPTE, the high byte is minus
  // the frames per second and the low byte the ticks per frame.
  int16_t Division = 0;
};

// Tempo that applies before any Set Tempo event: 120 quarter notes a minute.
constexpr int32_t kDefaultTempo = 500000;

class TMidiFile {
 public:
  TMidiFile() = default;
  TMidiFile(const TMidiFile&) = delete;
  TMidiFile& operator=(const TMidiFile&) = delete;

  // Code of the last stored failure (1001, 1004, 1005 or 1006), 0 if none yet.
  int32_t ErrorCode = 0;
  std::string ErrorText;  // "Error #<code> : <message>"
  TMidiHeader Header;
  std::vector<std::unique_ptr<TMidiTrack>> Tracks;  // in file order
  int32_t LyricTrack = -1;
  uint8_t LyricKind = 0;  // 1: syllables are Lyric events (type 5); 0: Text events (type 1)
  bool MelodyFound = false;
  int32_t MelodyChannel = -1;
  int32_t MelodyTrack = -1;
  int32_t Length = 0;  // ms: the latest event time
  std::vector<std::string> InfoLines;  // texts of "@T" Text events, "@T" removed, each cut to a sane length
  // Every event of every track, sorted by CompareMidiEvents. Points into the
  // tracks, which own the events.
  std::vector<TORMidiEvent*, TBulkAllocator<TORMidiEvent*>> Events;

  // Parse notifications, called during a load with notify set. The argument
  // is valid only during the call.
  std::function<void(const TMidiHeader&)> OnHeader;
  std::function<void(const TMidiTrack&)> OnTrackStart;
  std::function<void(const TMidiTrack&)> OnTrackEnd;
  std::function<void(const TMidiChannelMessage&)> OnChannelEvent;
  std::function<void(const TORMidiMetaEvent&)> OnMetaEvent;
  std::function<void(const TORMidiMetaEvent&)> OnSysEx;
  std::function<void(const TORMidiMetaEvent&)> OnSysExEscape;
  // Keep a system-exclusive message whose first packet does not end in 0xF7
  // as an incomplete event instead of waiting for continuation packets.
  bool AcceptUnterminatedSysEx = false;

  // Opens the file for reading, with other readers but no writers, and loads
  // it. A file that cannot be opened raises EFOpenError.
  int32_t LoadFromFile(const std::string& path, bool notify = false);
  // 0: every track read; 1007: a track failed (the tracks before it are kept
  // and analysed); 1008: the header failed (nothing was read).
  // The song is read from the stream's position to its end in one piece.
  int32_t LoadFromStream(TStream& stream, bool notify = false);
  // The same from bytes in memory (a whole file read once by an import).
  int32_t LoadFromBuffer(const uint8_t* data, int64_t size, bool notify = false);

  void SetError(int32_t code, const std::string& message);
  void ClearTracks();
  int32_t TrackCount() const { return static_cast<int32_t>(Tracks.size()); }
  // Differs after every load and every ClearTracks(), and between any two
  // files of the process: a play pointer tells by it whether what it keeps
  // of the tracks still holds.
  uint64_t LoadSerial() const { return loadSerial_; }

  // A syllable of the lyric track: a non-channel event of the lyric kind's
  // meta type on the lyric track, with data whose first byte is not '@'.
  bool IsLyricEvent(const TORMidiEvent& event) const;

  // Playback (PlayPointer.cpp): a new pointer for this file's tracks, owned
  // by the caller; whether any track has an event at or after the pointer;
  // the next event in time order into event, moving the pointer past it.
  TPlayPointer* CreatePlayPointer() const;
  bool HasMoreEvents(const TPlayPointer& pointer) const;
  bool NextEvent(TORMidiEvent& event, TPlayPointer& pointer) const;

  // The analyses, run by LoadFromStream in this order.
  void ComputeTimes();
  void BuildEventList();
  void FindMelody();
  void ComputeDurations();

 private:
  void Reset();
  // Reads and analyses size bytes whose first lies at stream position base;
  // consumed: how far reading went.
  int32_t Load(const uint8_t* data, int64_t size, int64_t base, bool notify, int64_t& consumed);
  int32_t CheckChunkId(TMidiByteReader& in, const char* id);
  int32_t ReadHeader(TMidiByteReader& in, bool notify);
  int32_t ReadTrack(TMidiByteReader& in, TMidiTrack& track, size_t expected, bool notify);
  void MergeTracks();
  std::shared_ptr<TBulkMemory> SetAsideEvents(TMidiByteReader in, std::vector<size_t>& counts) const;
  void ChooseMelody(std::vector<TORMidiEvent*>& associated, int32_t syllables);

  static uint64_t NewLoadSerial();

  // Memory for the events of the song loaded last, shared with its tracks.
  std::shared_ptr<TBulkMemory> eventMemory_;
  uint64_t loadSerial_ = NewLoadSerial();
};

// The i-th information line, or "" outside the list.
std::string GetFileInfoLine(const TMidiFile& file, int i);

// Seconds that ticks last at a tempo (microseconds per quarter note) and a
// header division; 0 for a division that gives no time base.
double TicksToSeconds(int64_t ticks, int16_t division, int32_t tempo);

// Order of the merged list: earlier time first; at equal times meta and
// system-exclusive events before channel messages; channel messages by
// channel, and a note-off first on the same channel. Negative: a before b.
int CompareMidiEvents(const TORMidiEvent& a, const TORMidiEvent& b);
