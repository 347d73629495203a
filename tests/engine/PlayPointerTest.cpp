#include "engine/playback/PlayPointer.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/MidiBuilder.h"
#include "tests/engine/PlaybackSong.h"

using playback_test::LoadSong;

namespace {

// Tracks of the events the pointer yields, with their times: "0@0 1@0 ...".
std::string Walk(const TMidiFile& file, TPlayPointer& pointer) {
  std::string order;
  while (file.HasMoreEvents(pointer)) {
    EXPECT_TRUE(file.NextEvent(pointer.CurrentEvent, pointer));
    EXPECT_EQ(pointer.LastTrack, pointer.CurrentEvent.Track);
    EXPECT_EQ(pointer.NextTime, pointer.CurrentEvent.Time);
    order += std::to_string(pointer.LastTrack) + "@" + std::to_string(pointer.NextTime) + " ";
  }
  EXPECT_FALSE(file.NextEvent(pointer.CurrentEvent, pointer));
  return order;
}

// A song of many tracks planned in the test: the time of every event of
// every track (the last of a track is its end), at one tick a millisecond.
struct PlannedSong {
  std::vector<std::vector<int32_t>> times;
  std::string bytes;
};

// Tracks of 0 to maxEvents events (a track may hold none at all), a few
// milliseconds apart at most, so that many events of many tracks fall on the
// same tick; channel messages with a Text event now and then.
PlannedSong PlanSong(int tracks, int maxEvents, int maxStepMs, unsigned seed) {
  std::mt19937 random(seed);
  PlannedSong song;
  std::vector<midi_test::TrackBytes> chunks(static_cast<size_t>(tracks));
  for (auto& chunk : chunks) {
    std::vector<int32_t> times;
    const int count = static_cast<int>(random() % static_cast<unsigned>(maxEvents + 1));
    int32_t at = 0;
    for (int i = 0; i < count; ++i) {
      const auto delta = static_cast<uint32_t>(random() % static_cast<unsigned>(maxStepMs + 1));
      at += static_cast<int32_t>(delta);
      times.push_back(at);
      if (i + 1 == count) {
        chunk.End(delta);
      } else if (random() % 5 == 0) {
        chunk.Text(delta, "x");
      } else {
        chunk.NoteOn(delta, static_cast<uint8_t>(i % 16), static_cast<uint8_t>(i & 0x7F), 64);
      }
    }
    song.times.push_back(std::move(times));
  }
  song.bytes = midi_test::Song(1, 500, chunks);
  return song;
}

// (track, index in the track) of each event, in play order.
using PlayOrder = std::vector<std::pair<int32_t, int32_t>>;

// The order the tracks are played in, computed from the planned times alone:
// from the given next index of each track and the track played last, the
// earliest next event wins, and at equal times the first track met counting
// from the one after the track played last, round to the first track.
PlayOrder ExpectedOrder(const PlannedSong& song, std::vector<int32_t> next, int32_t last) {
  const auto tracks = static_cast<int32_t>(song.times.size());
  PlayOrder order;
  for (;;) {
    int32_t winner = -1;
    for (int32_t i = 0; i < tracks; ++i) {
      const int32_t t = (last + 1 + i) % tracks;
      const auto& times = song.times[static_cast<size_t>(t)];
      const int32_t index = next[static_cast<size_t>(t)];
      if (index >= static_cast<int32_t>(times.size())) continue;
      if (winner < 0 || times[static_cast<size_t>(index)] <
                            song.times[static_cast<size_t>(winner)][static_cast<size_t>(next[static_cast<size_t>(winner)])])
        winner = t;
    }
    if (winner < 0) return order;
    order.emplace_back(winner, next[static_cast<size_t>(winner)]++);
    last = winner;
  }
}

// Walks at most limit events, checking each against the planned times.
PlayOrder WalkOrder(const TMidiFile& file, const PlannedSong& song, TPlayPointer& pointer,
                    size_t limit = SIZE_MAX) {
  PlayOrder order;
  while (order.size() < limit && file.HasMoreEvents(pointer)) {
    if (!file.NextEvent(pointer.CurrentEvent, pointer)) {
      ADD_FAILURE() << "HasMoreEvents promised an event";
      break;
    }
    const int32_t track = pointer.LastTrack;
    const int32_t index = pointer.GetIndex(track) - 1;
    order.emplace_back(track, index);
    EXPECT_EQ(pointer.CurrentEvent.Track, track);
    EXPECT_EQ(pointer.CurrentEvent.Time, song.times[static_cast<size_t>(track)][static_cast<size_t>(index)]);
  }
  return order;
}

std::vector<int32_t> Indices(const TPlayPointer& pointer) {
  std::vector<int32_t> next;
  for (int32_t t = 0; t < pointer.TrackCount(); ++t) next.push_back(pointer.GetIndex(t));
  return next;
}

PlayOrder Joined(PlayOrder first, const PlayOrder& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

TEST(PlayPointer, TracksWithEventsAtTheSameTimeTakeTurns) {
  // Two notes per track at 0 and 100 ms, then each track's end at 100 ms.
  auto file = LoadSong(2, {{0, 0, {0x90, 60, 90}}, {0, 100, {0x80, 60, 0}},
                           {1, 0, {0x91, 64, 90}}, {1, 100, {0x81, 64, 0}}});
  std::unique_ptr<TPlayPointer> pointer(file->CreatePlayPointer());
  ASSERT_EQ(pointer->TrackCount(), 2);
  EXPECT_EQ(pointer->LastTrack, -1);
  EXPECT_EQ(Walk(*file, *pointer), "0@0 1@0 0@100 1@100 0@100 1@100 ");

  // An earlier event wins whatever the scan's start.
  auto uneven = LoadSong(3, {{0, 50, {0x90, 60, 90}}, {1, 10, {0x91, 60, 90}},
                             {2, 30, {0x92, 60, 90}}});
  std::unique_ptr<TPlayPointer> second(uneven->CreatePlayPointer());
  EXPECT_EQ(Walk(*uneven, *second), "1@10 1@10 2@30 2@30 0@50 0@50 ");
}

TEST(PlayPointer, ResetAndCopy) {
  auto file = LoadSong(2, {{0, 0, {0x90, 60, 90}}, {1, 5, {0x91, 64, 90}}});
  std::unique_ptr<TPlayPointer> pointer(file->CreatePlayPointer());
  ASSERT_TRUE(file->NextEvent(pointer->CurrentEvent, *pointer));
  ASSERT_TRUE(file->NextEvent(pointer->CurrentEvent, *pointer));
  pointer->Stop = true;
  pointer->MelodyGuide = false;

  TPlayPointer copy(2);
  copy.CopyFrom(*pointer);
  EXPECT_EQ(copy.GetIndex(0), pointer->GetIndex(0));
  EXPECT_EQ(copy.GetIndex(1), pointer->GetIndex(1));
  EXPECT_EQ(copy.LastTrack, pointer->LastTrack);
  EXPECT_EQ(copy.NextTime, pointer->NextTime);
  EXPECT_TRUE(copy.Stop);
  EXPECT_FALSE(copy.MelodyGuide);
  EXPECT_EQ(copy.CurrentEvent.Data1, pointer->CurrentEvent.Data1);
  // The copy walks on by itself.
  EXPECT_EQ(Walk(*file, copy), "1@5 1@5 ");
  EXPECT_TRUE(file->HasMoreEvents(*pointer));

  pointer->Reset();
  EXPECT_EQ(pointer->GetIndex(0), 0);
  EXPECT_EQ(pointer->GetIndex(1), 0);
  EXPECT_EQ(pointer->NextTime, 0);
  EXPECT_EQ(pointer->GetIndex(7), 0) << "a track out of range has nothing";
}

TEST(PlayPointer, EmptyFileHasNoEvents) {
  TMidiFile empty;
  std::unique_ptr<TPlayPointer> pointer(empty.CreatePlayPointer());
  EXPECT_FALSE(empty.HasMoreEvents(*pointer));
  EXPECT_FALSE(empty.NextEvent(pointer->CurrentEvent, *pointer));
}

TEST(PlayPointer, ManyTracksPlayInTimeOrderTakingTurnsAtEqualTimes) {
  struct Case {
    int tracks, maxEvents, maxStepMs;
  } cases[] = {
      {1, 40, 2},  {2, 30, 0},   {3, 30, 1},    {5, 20, 3},
      {17, 12, 1}, {64, 8, 2},   {300, 6, 1},   {1000, 4, 5},
      {2049, 3, 0},  // every event at time 0: the turns alone give the order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tracks) + " tracks");
    PlannedSong song = PlanSong(c.tracks, c.maxEvents, c.maxStepMs, static_cast<unsigned>(c.tracks));
    TMidiFile file;
    ASSERT_EQ(midi_test::Load(file, song.bytes), 0);
    ASSERT_EQ(file.TrackCount(), c.tracks);
    std::unique_ptr<TPlayPointer> pointer(file.CreatePlayPointer());
    PlayOrder expected = ExpectedOrder(song, std::vector<int32_t>(static_cast<size_t>(c.tracks), 0), -1);
    EXPECT_EQ(WalkOrder(file, song, *pointer), expected);
    EXPECT_FALSE(file.HasMoreEvents(*pointer));
    EXPECT_FALSE(file.NextEvent(pointer->CurrentEvent, *pointer));
  }
}

// A pointer put somewhere in the song other than by walking it goes on from
// there exactly as a pointer walked there would.
TEST(PlayPointer, PointerPutMidSongGoesOnInTheSameOrder) {
  const int kTracks = 257;
  PlannedSong song = PlanSong(kTracks, 10, 1, 11);
  TMidiFile file;
  ASSERT_EQ(midi_test::Load(file, song.bytes), 0);
  const std::vector<int32_t> start(kTracks, 0);
  const PlayOrder whole = ExpectedOrder(song, start, -1);
  const size_t half = whole.size() / 2;
  ASSERT_GT(half, 100u);

  std::unique_ptr<TPlayPointer> walked(file.CreatePlayPointer());
  const PlayOrder firstHalf = WalkOrder(file, song, *walked, half);

  {
    SCOPED_TRACE("a copy of a pointer half-way");
    TPlayPointer copy(kTracks);
    copy.CopyFrom(*walked);
    EXPECT_EQ(Joined(firstHalf, WalkOrder(file, song, copy)), whole);
  }
  {
    SCOPED_TRACE("tracks moved on by hand");
    std::unique_ptr<TPlayPointer> moved(file.CreatePlayPointer());
    moved->CopyFrom(*walked);
    for (int32_t t : {0, 3, 3, 200, kTracks - 1}) moved->Advance(t);
    EXPECT_EQ(WalkOrder(file, song, *moved), ExpectedOrder(song, Indices(*moved), moved->LastTrack));
  }
  {
    SCOPED_TRACE("reset half-way: from the start, the turn after the last track played");
    std::unique_ptr<TPlayPointer> reset(file.CreatePlayPointer());
    reset->CopyFrom(*walked);
    const int32_t last = reset->LastTrack;
    reset->Reset();
    EXPECT_EQ(WalkOrder(file, song, *reset), ExpectedOrder(song, start, last));
  }
  {
    SCOPED_TRACE("the same file object loaded with another song");
    PlannedSong other = PlanSong(kTracks, 10, 1, 12);
    TMidiFile reloaded;
    ASSERT_EQ(midi_test::Load(reloaded, song.bytes), 0);
    std::unique_ptr<TPlayPointer> pointer(reloaded.CreatePlayPointer());
    WalkOrder(reloaded, song, *pointer, half);
    ASSERT_EQ(midi_test::Load(reloaded, other.bytes), 0);
    // The pointer keeps its indices, and goes on from them over the new song.
    const PlayOrder expected = ExpectedOrder(other, Indices(*pointer), pointer->LastTrack);
    EXPECT_EQ(WalkOrder(reloaded, other, *pointer), expected);
  }
}
