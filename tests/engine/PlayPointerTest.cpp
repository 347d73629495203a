#include "engine/PlayPointer.h"

#include <gtest/gtest.h>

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
