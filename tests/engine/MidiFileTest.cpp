// Reading MIDI files: load results and stored errors, running status,
// system-exclusive framing, meta helpers and the limits on hostile lengths.
#include <gtest/gtest.h>

#include <limits>

#include "engine/song/MidiFile.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/support/TestSupport.h"

using namespace midi_test;

namespace {

// Every single-track song here uses division 96, and the format defaults to 0.
std::string OneTrack(const TrackBytes& t, int16_t format = 0) { return Song(format, 96, {t}); }

// A note-on at tick 0, its note-off 96 ticks later and the end of track: three events.
TrackBytes TwoNotes() {
  TrackBytes t;
  t.NoteOn(0, 0, 60, 100).NoteOff(96, 0, 60).End();
  return t;
}

// A track chunk whose length is given, not computed.
std::string ChunkOfLength(uint32_t length, const std::string& body) {
  // The length field is written as given, so it can be shorter or longer than body, to test
  // reading across or short of a chunk's end.
  return "MTrk" + BigEndian(length, 4) + body;
}

// result is the load's return value, code and text are the stored ErrorCode and ErrorText, and
// tracksKept is how many tracks remain after the load.
struct LoadCase {
  const char* name;
  std::string bytes;
  int32_t result;
  int32_t code;
  const char* text;
  size_t tracksKept;
};

}  // namespace

// The cases show 0 on success, 1008 when the header chunk fails with no tracks kept, and 1007 when
// a track fails, keeping the tracks read before it. Some failures store no error: "MThd" alone and
// a track id that ends the file leave code 0 and empty text.
TEST(MidiRead, LoadResultsAndStoredErrors) {
  const std::string good = TwoNotes().Chunk();
  const std::string header1 = Header(0, 1, 96);
  // The bytes become the whole track body, with no end-of-track event added.
  auto track = [](std::initializer_list<uint8_t> bytes) {
    TrackBytes t;
    t.data.assign(bytes.begin(), bytes.end());
    return t.Chunk();
  };
  // The cases also show chunk ids matched without regard to case, and meta or sysex lengths beyond
  // the data refused rather than read.
  const LoadCase cases[] = {
      {"a good file", header1 + good, 0, 0, "", 1},
      {"lower-case ids", "mthd" + header1.substr(4) + "mtrk" + good.substr(4), 0, 0, "", 1},
      {"nothing after MThd", "MThd", 1008, 0, "", 0},
      {"another id", "RIFF" + header1.substr(4), 1008, 1001, "Error #1001 : Invalid header", 0},
      {"an empty file", "", 1008, 1001, "Error #1001 : Stream read error", 0},
      {"a cut header field", header1.substr(0, 10), 1008, 1001, "Error #1001 : Stream read error", 0},
      {"fewer tracks than declared", Header(1, 3, 96) + good + good, 1007, 1001,
       "Error #1001 : Stream read error", 2},
      {"another chunk between tracks", Header(1, 2, 96) + good + "JUNK" + good.substr(4), 1007, 1001,
       "Error #1001 : Invalid header", 1},
      {"a track id that ends the file", header1 + "MTrk", 1007, 0, "", 0},
      {"a cut track length", header1 + "MTrk" + std::string(2, '\0'), 1007, 1001,
       "Error #1001 : Stream read error", 0},
      {"data before any status", header1 + track({0x00, 0x3C, 0x40}), 1007, 1005,
       "Error #1005 : unexpected running status", 0},
      {"a data byte after a meta event", header1 + track({0x00, 0xFF, 0x01, 0x00, 0x00, 0x40, 0x00}), 1007,
       1006, "Error #1006 : invalid byte found64", 0},
      {"a system real-time byte as status", header1 + track({0x00, 0xF8}), 1007, 1006,
       "Error #1006 : invalid byte found248", 0},
      {"a note where a continuation belongs", header1 + track({0x00, 0xF0, 0x03, 0x43, 0x12, 0x00, 0x00, 0x90, 0x3C, 0x40}),
       1007, 1004, "Error #1004 : didn't find expected continuation of a sysex", 0},
      {"a cut delta", header1 + ChunkOfLength(4, "\x81"), 1007, 1006, "Error #1006 : Invalid delta time found", 0},
      {"a cut status", header1 + ChunkOfLength(4, std::string(1, '\0')), 1007, 1006,
       "Error #1006 : Invalid byte found", 0},
      {"cut channel data", header1 + ChunkOfLength(4, std::string("\0\x90\x3C", 3)), 1007, 1006,
       "Error #1006 : invalid byte found", 0},
      {"a meta longer than its chunk", header1 + track({0x00, 0xFF, 0x01, 0x05, 'a', 'b'}) + "MTrk", 1007, 1006,
       "Error #1006 : invalid byte found", 0},
      {"a sysex longer than the file", header1 + ChunkOfLength(100, std::string("\0\xF0\x8F\xFF\xFF\x7F\x01", 7)), 1007,
       1006, "Error #1006 : invalid byte found", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses a fresh file, so no state carries over between loads.
    TMidiFile file;
    EXPECT_EQ(Load(file, c.bytes), c.result);
    EXPECT_EQ(file.ErrorCode, c.code);
    EXPECT_EQ(file.ErrorText, c.text);
    EXPECT_EQ(file.Tracks.size(), c.tracksKept);
  }
}

TEST(MidiRead, ChannelMessagesWithRunningStatus) {
  TrackBytes t;
  // After 0x93, the bare 64, 90 reuse note-on on channel 3. After 0xC3, the bare 8 is a program
  // change with its single data byte. Ticks add up to 0, 10, 15, 15 and 16.
  t.Raw(0, {0x93, 60, 100}).Raw(10, {64, 90}).Raw(5, {0xC3, 7}).Raw(0, {8}).Raw(1, {0xE3, 0x00, 0x40}).End();
  TMidiFile file;
  ASSERT_EQ(Load(file, OneTrack(t)), 0);
  const auto& events = file.Tracks[0]->Events;
  ASSERT_EQ(events.size(), 6u);
  struct Expected {
    uint8_t status, channel, data1, data2;
    int64_t ticks;
  } expected[] = {{0x90, 3, 60, 100, 0}, {0x90, 3, 64, 90, 10}, {0xC0, 3, 7, 0, 15},
                  {0xC0, 3, 8, 0, 15},   {0xE0, 3, 0, 0x40, 16}};
  // Only the five channel events are checked; the sixth is the end of track.
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(events[i].IsChannel);
    EXPECT_EQ(events[i].Status, expected[i].status);
    EXPECT_EQ(events[i].Channel, expected[i].channel);
    EXPECT_EQ(events[i].Data1, expected[i].data1);
    EXPECT_EQ(events[i].Data2, expected[i].data2);
    EXPECT_EQ(events[i].AbsoluteTicks, expected[i].ticks);
    EXPECT_EQ(events[i].Track, 0);
  }
  // DeltaTicks keeps the raw delta beside the accumulated AbsoluteTicks.
  EXPECT_EQ(events[1].DeltaTicks, 10u);
}

// Each body starts with a delta. A message starts with 0xF0 and its length, packets led by 0xF7
// continue it, and the packet ending in 0xF7 completes it. The data of all packets are joined
// without the 0xF0, and the one event takes the ticks of the last packet: in "two packets" 5 plus
// 7 gives 12, in "three packets" 0+1+1 gives 2. A leading 0xF7 is an escape and stays incomplete.
// With AcceptUnterminatedSysEx set, an unterminated first packet is kept as an incomplete event.
TEST(MidiRead, SystemExclusiveFraming) {
  struct Case {
    const char* name;
    std::initializer_list<uint8_t> body;
    bool acceptUnterminated;
    bool complete;
    std::vector<uint8_t> data;
    int64_t ticks;
  } cases[] = {
      {"one whole message", {0x05, 0xF0, 0x05, 0x43, 0x10, 0x4C, 0x00, 0xF7}, false, true,
       {0x43, 0x10, 0x4C, 0x00, 0xF7}, 5},
      {"two packets", {0x05, 0xF0, 0x03, 0x43, 0x12, 0x00, 0x07, 0xF7, 0x02, 0x01, 0xF7}, false, true,
       {0x43, 0x12, 0x00, 0x01, 0xF7}, 12},
      {"three packets", {0x00, 0xF0, 0x01, 0x43, 0x01, 0xF7, 0x01, 0x02, 0x01, 0xF7, 0x01, 0xF7}, false, true,
       {0x43, 0x02, 0xF7}, 2},
      {"an escape", {0x05, 0xF7, 0x02, 0x01, 0x02}, false, false, {0x01, 0x02}, 5},
      {"a first packet kept alone", {0x00, 0xF0, 0x02, 0x43, 0x12}, true, false, {0x43, 0x12}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrackBytes t;
    t.data.assign(c.body.begin(), c.body.end());
    t.End();
    TMidiFile file;
    file.AcceptUnterminatedSysEx = c.acceptUnterminated;
    ASSERT_EQ(Load(file, OneTrack(t)), 0);
    const auto& events = file.Tracks[0]->Events;
    ASSERT_EQ(events.size(), 2u);  // the message and the end of track
    ASSERT_FALSE(events[0].IsChannel);
    EXPECT_EQ(events[0].Meta->Type, kMetaSysEx);
    EXPECT_EQ(events[0].Meta->Complete, c.complete);
    EXPECT_EQ(events[0].Meta->Data, c.data);
    EXPECT_EQ(events[0].AbsoluteTicks, c.ticks);
    EXPECT_EQ(events[0].Meta->AbsoluteTicks, c.ticks);
  }
}

TEST(MidiRead, MetaEventHelpers) {
  TORMidiMetaEvent meta;
  std::string text;
  int32_t tempo = -1;
  meta.Type = kMetaSetTempo;
  meta.Data = {0x07, 0xA1};
  // A tempo needs three data bytes. With two, GetTempo fails and sets 0, and GetText gives "?".
  EXPECT_FALSE(meta.GetTempo(tempo));
  EXPECT_EQ(tempo, 0);
  EXPECT_FALSE(meta.GetText(text));
  EXPECT_EQ(text, "?");
  meta.Data = {0x07, 0xA1, 0x20};
  // 07 A1 20 is read big-endian as 500000, and for a tempo GetText gives that number in decimal.
  EXPECT_TRUE(meta.GetTempo(tempo));
  EXPECT_EQ(tempo, 500000);
  EXPECT_TRUE(meta.GetText(text));
  EXPECT_EQ(text, "500000");

  meta.Type = kMetaText;
  meta.Data = {'a', 'b', 0, 'c'};
  // The text stops at the first zero byte, and empty data is a valid empty text.
  EXPECT_TRUE(meta.GetText(text));
  EXPECT_EQ(text, "ab");
  meta.Data.clear();
  EXPECT_TRUE(meta.GetText(text));
  EXPECT_EQ(text, "");
  meta.Type = 0x06 + 1;  // cue point: not a text the engine reads
  EXPECT_FALSE(meta.GetText(text));
  EXPECT_EQ(text, "?");

  uint8_t a, b, c;
  meta.Type = kMetaTimeSignature;
  meta.Data = {6, 3, 24, 8};
  // Only the first three of the four bytes come back. With fewer than four, the call fails and
  // zeroes all three.
  EXPECT_TRUE(meta.GetTimeSignature(a, b, c));
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{6, 3, 24}));
  meta.Data = {6, 3};
  EXPECT_FALSE(meta.GetTimeSignature(a, b, c));
  EXPECT_EQ(a + b + c, 0);
}

TEST(MidiRead, EventCopiesOwnTheirMetaPart) {
  TORMidiMetaEvent meta;
  meta.Type = kMetaLyric;
  meta.Data = {'l', 'a'};
  TORMidiEvent original(meta, 2);
  original.Time = 1234;
  TORMidiEvent copy;
  // Assign gives the copy its own meta part with the same data, along with the track and time.
  copy.Assign(original);
  ASSERT_TRUE(copy.Meta);
  EXPECT_NE(copy.Meta.get(), original.Meta.get());
  EXPECT_EQ(copy.Meta->Data, meta.Data);
  EXPECT_EQ(copy.Track, 2);
  EXPECT_EQ(copy.Time, 1234);
  // Assigning a channel event drops the meta part.
  copy.Assign(TORMidiEvent(TMidiChannelMessage{0, kNoteOn, 1, 60, 100, 0, 0}, 0));
  EXPECT_TRUE(copy.IsChannel);
  EXPECT_FALSE(copy.Meta);
}

TEST(MidiRead, HugeDeltasNeitherWrapNorOverflowTime) {
  TrackBytes t;
  // Four maximal deltas make 4 × 0xFFFFFFFF ticks, which AbsoluteTicks holds as a 64-bit value.
  for (int i = 0; i < 4; ++i) t.Raw(0xFFFFFFFFu, {0x90, 60, 1});
  t.Raw(0, {0xFF, kMetaEndOfTrack, 0});
  // A variable-length number of more bytes than 32 bits hold keeps its low bits.
  t.data += std::string("\xFF\xFF\xFF\xFF\xFF\x7F\x80\x3C\x00", 9);
  TMidiFile file;
  ASSERT_EQ(Load(file, OneTrack(t, 0)), 0);
  const auto& events = file.Tracks[0]->Events;
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[3].AbsoluteTicks, 4 * int64_t{0xFFFFFFFF});
  EXPECT_EQ(events[5].DeltaTicks, 0xFFFFFFFFu);
  // Time, an int32, stops at the largest value rather than wrapping, and so does the file's
  // Length.
  EXPECT_EQ(events[3].Time, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(file.Length, std::numeric_limits<int32_t>::max());
}

TEST(MidiRead, ChunkBoundaries) {
  // The header chunk is longer than its fields: the rest is skipped. The
  // track's last event crosses its chunk's end: it is kept and the next
  // chunk id is read where it ended.
  std::string header = "MThd" + BigEndian(8, 4) + BigEndian(1, 2) + BigEndian(2, 2) + BigEndian(96, 2) + "xx";
  // The declared length is 2, but the delta and note-on take 4 bytes.
  std::string crossing = ChunkOfLength(2, std::string("\0\x90\x3C\x40", 4));
  TMidiFile file;
  ASSERT_EQ(Load(file, header + crossing + TwoNotes().Chunk()), 0);
  ASSERT_EQ(file.Tracks.size(), 2u);
  EXPECT_EQ(file.Tracks[0]->Events.size(), 1u);
  EXPECT_EQ(file.Tracks[0]->Events[0].Data2, 0x40);
  // The second track reads normally from where the first track's event ended.
  EXPECT_EQ(file.Tracks[1]->EventCount(), 3);
  EXPECT_EQ(file.Header.ChunkLength, 8u);
  // ChunkDataPosition is the offset just past a chunk's id and length: 8 for the header. For the
  // second track it is 16 header bytes, plus 12 for the crossing chunk, plus 8.
  EXPECT_EQ(file.Header.ChunkDataPosition, 8);
  EXPECT_EQ(file.Tracks[1]->ChunkDataPosition, 16 + 12 + 8);
}

TEST(MidiRead, EventsAreCountedAheadIntoOneBlock) {
  // Every kind of framing: running status with one and two data bytes, meta
  // events, a whole system-exclusive message, an escape, and a message in
  // three packets, of which only the last makes an event.
  TrackBytes mixed;
  // Tempo, two note-ons, two program changes, the whole message, the escape, the lyric and the end
  // make nine events.
  mixed.Tempo(0, 500000).NoteOn(0, 0, 60, 100).Raw(10, {62, 90}).Raw(0, {0xC1, 5}).Raw(4, {6});
  mixed.Raw(0, {0xF0, 0x02, 0x43, 0xF7}).Raw(0, {0xF7, 0x01, 0x05}).Lyric(5, "la").End();
  TrackBytes split;
  // Three packets count as three events but store one message, plus the end of track.
  split.Raw(0, {0xF0, 0x01, 0x43, 0x01, 0xF7, 0x01, 0x02, 0x01, 0xF7, 0x01, 0xF7}).End();
  // The first track's last event crosses its chunk's end, so the next chunk
  // starts where that event ends, not where the chunk length points.
  const std::string crossing = ChunkOfLength(2, std::string("\0\x90\x3C\x40", 4));
  TMidiFile file;
  ASSERT_EQ(Load(file, Header(1, 4, 96) + crossing + mixed.Chunk() + split.Chunk() + TwoNotes().Chunk()), 0);
  ASSERT_EQ(file.Tracks.size(), 4u);

  // A single block from the allocator is expected to back every track's events and the merged
  // list.
  const auto block = file.Tracks[0]->Events.get_allocator().Memory();
  ASSERT_TRUE(block);
  // Capacity equal to the count made before reading shows each vector was sized once from that
  // count.
  const size_t stored[] = {1, 9, 2, 3};
  const size_t counted[] = {1, 9, 4, 3};  // the two packets that only continue count too
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& events = file.Tracks[i]->Events;
    EXPECT_EQ(events.size(), stored[i]);
    EXPECT_EQ(events.capacity(), counted[i]);
    EXPECT_TRUE(block->Holds(events.data()));
  }
  // The merged list holds every stored event: 1+9+2+3 makes 15.
  EXPECT_EQ(file.Events.size(), 15u);
  EXPECT_TRUE(block->Holds(file.Events.data()));
}

TEST(MidiRead, AnEmptyMetaEventPastTheChunkEndIsCountedToo) {
  // The end-of-track event's length byte lies past its chunk's end: reading
  // takes it (no data follow), so counting must too and go on to the next
  // track, whose events then fit the room set aside for them.
  const std::string crossing = ChunkOfLength(3, std::string("\0\xFF\x2F\0", 4));
  TMidiFile file;
  ASSERT_EQ(Load(file, Header(1, 2, 96) + crossing + TwoNotes().Chunk()), 0);
  ASSERT_EQ(file.Tracks.size(), 2u);
  EXPECT_EQ(file.Tracks[0]->Events.size(), 1u);
  EXPECT_EQ(file.Tracks[1]->Events.size(), 3u);
  // A capacity of 3 shows the count resumed at the second chunk's true start.
  EXPECT_EQ(file.Tracks[1]->Events.capacity(), 3u);
}

TEST(MidiRead, AFailedReloadLeavesNothingBehind) {
  TrackBytes words, tune;
  // Twelve Lyric events make this track the lyric track, and the tune on channel 1 lets a melody
  // be found.
  for (int i = 0; i < 12; ++i) words.Lyric(i ? 96 : 0, "la");
  for (int i = 0; i < 12; ++i) tune.NoteOn(i ? 90 : 0, 1, 60, 100).NoteOff(6, 1, 60);
  TMidiFile file;
  ASSERT_EQ(Load(file, Song(1, 96, {words.End(), tune.End()})), 0);
  ASSERT_EQ(file.LyricTrack, 0);
  ASSERT_TRUE(file.MelodyFound);

  // A failed load resets every analysis result as well as the tracks and events.
  EXPECT_EQ(Load(file, "RIFF"), 1008);
  EXPECT_TRUE(file.Tracks.empty());
  EXPECT_TRUE(file.Events.empty());
  EXPECT_EQ(file.LyricTrack, -1);
  EXPECT_FALSE(file.MelodyFound);
  EXPECT_EQ(file.MelodyTrack, -1);
  EXPECT_EQ(file.Length, 0);
}

// With notify false no callback fires. With true, the callbacks come in file order: header, track
// start, each event by kind, and the track end with its count of five.
TEST(MidiRead, ParseNotificationsFireOnlyWhenAsked) {
  TrackBytes t;
  t.NoteOn(0, 0, 60, 100).Text(0, "hi").Raw(0, {0xF0, 1, 0xF7}).Raw(0, {0xF7, 1, 1}).End();
  std::string song = OneTrack(t);
  for (bool notify : {false, true}) {
    SCOPED_TRACE(notify);
    TMidiFile file;
    std::vector<std::string> calls;
    file.OnHeader = [&](const TMidiHeader& h) { calls.push_back("header " + std::to_string(h.NumTracks)); };
    file.OnTrackStart = [&](const TMidiTrack& tr) { calls.push_back("start " + std::to_string(tr.Index)); };
    file.OnTrackEnd = [&](const TMidiTrack& tr) { calls.push_back("end " + std::to_string(tr.EventCount())); };
    file.OnChannelEvent = [&](const TMidiChannelMessage& m) { calls.push_back("ch " + std::to_string(m.Data1)); };
    file.OnMetaEvent = [&](const TORMidiMetaEvent& m) { calls.push_back("meta " + std::to_string(m.Type)); };
    file.OnSysEx = [&](const TORMidiMetaEvent& m) { calls.push_back("sysex " + std::to_string(m.Length())); };
    file.OnSysExEscape = [&](const TORMidiMetaEvent& m) { calls.push_back("escape " + std::to_string(m.Length())); };
    TMemoryStream stream;
    stream.Write(song.data(), static_cast<int64_t>(song.size()));
    stream.SetPosition(0);
    // LoadFromStream's second argument turns the notifications on.
    ASSERT_EQ(file.LoadFromStream(stream, notify), 0);
    std::vector<std::string> expected;
    if (notify)
      expected = {"header 1", "start 0", "ch 60", "meta 1", "sysex 1", "escape 1", "meta 47", "end 5"};
    EXPECT_EQ(calls, expected);
  }
}

TEST(MidiRead, ReadersShareASongFileWritersDoNot) {
  testsupport::TempDir dir;
  const std::string path = dir.file("song.mid");
  testsupport::WriteFile(path, OneTrack(TwoNotes()));
  TMidiFile file;
  {
    // The load opens the file for shared reading, so another reader that only denies writes does
    // not block it.
    TFileStream otherReader(path, fmOpenRead | fmShareDenyWrite);  // e.g. an import keying the song
    EXPECT_EQ(file.LoadFromFile(path), 0);
  }
  TFileStream writer(path, fmOpenReadWrite | fmShareExclusive);
  // A writer holding the file exclusively makes the load throw EFOpenError rather than return an
  // error code.
  EXPECT_THROW(file.LoadFromFile(path), EFOpenError);
}
