// The sequencer and output threads in driven time: every wait follows the
// clock, so these songs of several seconds run in an instant and each send
// is recorded at the exact millisecond the device would get it.

#include "engine/playback/ThreadPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/playback/MidiOutPlayer.h"
#include "platform/core/Clock.h"
#include "platform/media/MidiRecorder.h"
#include "tests/engine/PlaybackSong.h"

using playback_test::LoadSong;
using playback_test::SongEvent;

namespace {

// What the owner saw in one synchronised call.
struct Seen {
  uint64_t at;      // ms since the song started
  int32_t time;     // the current event's time
  bool heartbeat;
  bool more;        // the file still had events
};

class ThreadPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = AddMidiRecordingDevice("sequencer test");
    ASSERT_TRUE(out_.Open(static_cast<int32_t>(device_)));
  }

  void Start(int tracks, const std::vector<SongEvent>& events) {
    file_ = LoadSong(tracks, events);
    pointer_.reset(file_->CreatePlayPointer());
    player_ = std::make_unique<TMidiThreadPlayer>(&out_, true, [this] { OnTick(); },
                                                  pointer_.get(), file_.get());
    start_ = NowMs();
    player_->Resume();
  }

  void OnTick() {
    const TORMidiEvent& event = pointer_->CurrentEvent;
    seen_.push_back({NowMs() - start_, event.Time, event.IsMetaOfType(kMetaHeartbeat),
                     file_->HasMoreEvents(*pointer_)});
    if (onTick_) onTick_();
  }

  // Serves the sequencer's calls until it has finished; returns the time.
  uint64_t WaitFinished() {
    while (!pointer_->Finished) CheckSynchronize(50);
    return NowMs() - start_;
  }

  std::string Sent() { return playback_test::Recorded(device_); }

  std::string SeenTimes() {
    std::string out;
    for (const Seen& s : seen_) {
      out += std::to_string(s.at) + (s.heartbeat ? "h" : "") + "=" + std::to_string(s.time) +
             (s.more ? "" : " end") + ",";
    }
    return out;
  }

  TDrivenClockScope driven_;
  unsigned device_ = 0;
  TMidiOutPlayer out_;
  std::unique_ptr<TMidiFile> file_;
  std::unique_ptr<TPlayPointer> pointer_;
  std::unique_ptr<TMidiThreadPlayer> player_;
  std::vector<Seen> seen_;
  std::function<void()> onTick_;
  uint64_t start_ = 0;
};

}  // namespace

TEST_F(ThreadPlayerTest, EventsComeAtTheirTimeWithHeartbeatsInLongWaits) {
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 100, {0x80, 60, 0}}, {0, 3600, {0x90, 62, 80}}});
  WaitFinished();
  EXPECT_EQ(Sent(), "0:90 60 90,100:80 60 0,3600:90 62 80,");
  // 3500 ms to wait: slices of 1000, 1000, 1000 and 500 ms, with a heartbeat
  // after each full slice; the end of track at 3600, then the end of the song.
  EXPECT_EQ(SeenTimes(), "0=0,100=100,1100h=1100,2100h=2100,3100h=3100,3600=3600,3600=3600 end,"
                         "3600=3600 end,");
  EXPECT_EQ(seen_[2].heartbeat, true);
  player_.reset();
}

TEST_F(ThreadPlayerTest, LateAndFarEventsAreNotWaitedFor) {
  // The owner is slow on the first event; the output thread is not held up.
  onTick_ = [this] {
    if (seen_.size() == 1) Sleep(250);
  };
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 100, {0x90, 62, 90}}, {0, 700100, {0x90, 64, 90}}});
  WaitFinished();
  EXPECT_EQ(Sent(), "0:90 60 90,100:90 62 90,100:90 64 90,");
  ASSERT_GE(seen_.size(), 3u);
  EXPECT_EQ(seen_[1].at, 250u) << "late for the sequencer: handed over at once";
  EXPECT_EQ(seen_[2].at, 250u) << "600000 ms or more ahead: handed over at once";
  player_.reset();
}

TEST_F(ThreadPlayerTest, MessagesReachTheDeviceAsTheFileHasThem) {
  Start(2, {{0, 0, {0xB1, 7, 100}},    {0, 1, {0xC1, 40, 0}},  {0, 2, {0xD1, 50, 0}},
            {0, 3, {0xE1, 0x00, 0x40}}, {0, 4, {0xA1, 60, 70}}, {0, 5, {0x91, 60, 90}},
            {0, 6, {0x81, 60, 0}},      {1, 7, {0x92, 61, 0}}});
  WaitFinished();
  // Pitch bend keeps its two bytes; polyphonic key pressure is never sent.
  EXPECT_EQ(Sent(), "0:B1 7 100,1:C1 40 0,2:D1 50 0,3:E1 0 64,5:91 60 90,6:81 60 0,7:92 61 0,");
  player_.reset();
}

TEST_F(ThreadPlayerTest, MelodyGuideOffReleasesTheMelodyNotes) {
  std::vector<SongEvent> song = {{0, 0, {0x92, 60, 90}}, {0, 1, {0x93, 61, 90}},
                                 {1, 2, {0x92, 62, 90}}};
  struct Case {
    int32_t melodyTrack, melodyChannel;
    bool guide;
    const char* sent;
  } cases[] = {
      {0, 2, true, "0:92 60 90,1:93 61 90,2:92 62 90,"},
      {0, 2, false, "0:82 60 0,1:93 61 90,2:92 62 90,"},  // only track 0, channel 2
      {-1, -1, false, "0:92 60 90,1:93 61 90,2:92 62 90,"},  // no melody mutes nothing
  };
  for (const Case& c : cases) {
    out_.Open(static_cast<int32_t>(device_));  // a new recording
    file_ = LoadSong(2, song);
    file_->MelodyTrack = c.melodyTrack;
    file_->MelodyChannel = c.melodyChannel;
    pointer_.reset(file_->CreatePlayPointer());
    pointer_->MelodyGuide = c.guide;
    player_ = std::make_unique<TMidiThreadPlayer>(&out_, false, nullptr, pointer_.get(),
                                                  file_.get());
    WaitFinished();
    EXPECT_EQ(Sent(), c.sent) << c.melodyTrack << " guide " << c.guide;
    player_.reset();
  }
}

TEST_F(ThreadPlayerTest, MelodyGuideSwitchedMidSongTakesEffectFromTheNextEvent) {
  // The owner switches the guide off in its call for the event at 1000 and
  // on again in the call for the event at 2000; the output thread takes each
  // switch over before the next event. (The event at the switch itself may
  // go out before or after it: both threads wake for it at once.)
  onTick_ = [this] {
    if (pointer_->CurrentEvent.Time == 1000) pointer_->MelodyGuide = false;
    if (pointer_->CurrentEvent.Time == 2000) pointer_->MelodyGuide = true;
  };
  file_ = LoadSong(1, {{0, 0, {0x90, 60, 90}}, {0, 1000, {0x91, 50, 80}}, {0, 1500, {0x90, 62, 90}},
                       {0, 1600, {0x91, 51, 80}}, {0, 2000, {0x91, 52, 80}}, {0, 2500, {0x90, 64, 90}}});
  file_->MelodyTrack = 0;
  file_->MelodyChannel = 0;
  pointer_.reset(file_->CreatePlayPointer());
  player_ = std::make_unique<TMidiThreadPlayer>(&out_, true, [this] { OnTick(); }, pointer_.get(), file_.get());
  player_->Resume();
  WaitFinished();
  EXPECT_EQ(Sent(), "0:90 60 90,1000:91 50 80,1500:80 62 0,1600:91 51 80,2000:91 52 80,2500:90 64 90,");
  player_.reset();
}

TEST_F(ThreadPlayerTest, StopDuringALongWaitEndsWithinASlice) {
  onTick_ = [this] {
    if (seen_.back().heartbeat) pointer_->Stop = true;
  };
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 10000, {0x80, 60, 0}}});
  uint64_t finished = WaitFinished();
  EXPECT_EQ(seen_[1].at, 1000u) << "the first heartbeat, where stop is set";
  EXPECT_LE(finished, 1000u + kOutputSliceMs);
  EXPECT_EQ(Sent(), "0:90 60 90,") << "the far note-off is never sent";
  EXPECT_TRUE(player_->OutputThread().PlayPointer().Finished);
  player_.reset();
}

TEST_F(ThreadPlayerTest, PauseShiftsLaterEventsAndHoldsBothThreads) {
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 1000, {0x80, 60, 0}}, {0, 2000, {0x90, 62, 90}}});
  while (seen_.empty()) CheckSynchronize(10);
  SleepUntil(start_ + 600);
  player_->PausePlayback();
  out_.AllNotesOff(0);  // as the singing screen does at a pause
  SleepUntil(start_ + 5600);
  EXPECT_EQ(player_->ResumePlayback(), 5000u);
  EXPECT_EQ(player_->ResumePlayback(), 0u) << "not paused any more";
  WaitFinished();
  EXPECT_EQ(Sent(), "0:90 60 90,600:B0 123 0,6000:80 60 0,7000:90 62 90,");
  EXPECT_EQ(seen_[1].at, 6000u);
  player_.reset();
}

TEST_F(ThreadPlayerTest, APauseInTheOwnersCallHoldsTheEventsDueWithIt) {
  // Three notes of a chord are handed over in one visit to the UI thread,
  // one call each; a pause asked in the first call holds the other two.
  onTick_ = [this] {
    if (seen_.size() == 1) player_->PausePlayback();
  };
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 0, {0x90, 64, 90}}, {0, 0, {0x90, 67, 90}},
            {0, 500, {0x80, 60, 0}}});
  while (seen_.empty()) CheckSynchronize(10);
  SleepUntil(start_ + 1000);
  CheckSynchronize(0);
  EXPECT_EQ(seen_.size(), 1u) << SeenTimes();
  EXPECT_EQ(player_->ResumePlayback(), 1000u);
  WaitFinished();
  EXPECT_EQ(SeenTimes(), "0=0,1000=0,1000=0,1500=500,1500=500 end,1500=500 end,");
  player_.reset();
}

TEST_F(ThreadPlayerTest, PauseAndResumeAfterTheEndDoNothing) {
  Start(1, {{0, 0, {0x90, 60, 90}}});
  WaitFinished();
  player_->PausePlayback();
  Sleep(100);
  EXPECT_EQ(player_->ResumePlayback(), 0u);
  // The output thread object is still there to be asked.
  EXPECT_TRUE(player_->OutputThread().PlayPointer().Finished);
  player_.reset();
}

TEST_F(ThreadPlayerTest, FreeingAPlayingSequencerEndsBothThreads) {
  Start(1, {{0, 0, {0x90, 60, 90}}, {0, 50000, {0x80, 60, 0}}});
  while (seen_.empty() || MidiRecording(device_).empty()) CheckSynchronize(10);
  player_.reset();
  EXPECT_LE(NowMs() - start_, uint64_t{kSequencerSliceMs});
  EXPECT_EQ(Sent(), "0:90 60 90,");
}

TEST_F(ThreadPlayerTest, ASongOfTheMostTracksAFileCanHavePlaysThrough) {
  // 32,767 tracks of one half-second note each, the notes starting a
  // millisecond apart round a two-second cycle.
  constexpr int kTracks = 32767;
  std::vector<SongEvent> song;
  std::vector<std::string> expected;
  char item[40];
  for (int t = 0; t < kTracks; ++t) {
    const auto channel = static_cast<uint8_t>(t % 16), note = static_cast<uint8_t>(t % 128);
    const uint32_t on = static_cast<uint32_t>(t % 2000), off = on + 500;
    song.push_back({t, on, {static_cast<uint8_t>(0x90 | channel), note, 90}});
    song.push_back({t, off, {static_cast<uint8_t>(0x80 | channel), note, 0}});
    std::snprintf(item, sizeof item, "%u:%02X %d 90", on, 0x90 | channel, note);
    expected.push_back(item);
    std::snprintf(item, sizeof item, "%u:%02X %d 0", off, 0x80 | channel, note);
    expected.push_back(item);
  }
  Start(kTracks, song);
  // The song's own length, the last event at 2499 ms; the owner notices
  // the end within one of its 50 ms waits.
  const uint64_t finished = WaitFinished();
  EXPECT_GE(finished, 2499u);
  EXPECT_LE(finished, 2499u + 50u);

  // Every message at its own millisecond; the order within a millisecond is
  // the play pointer's (PlayPointerTest).
  std::vector<std::string> sent;
  std::string all = Sent();
  for (size_t at = 0, comma; (comma = all.find(',', at)) != std::string::npos; at = comma + 1)
    sent.push_back(all.substr(at, comma - at));
  auto byTime = [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); };
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end(), byTime));
  std::sort(sent.begin(), sent.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(sent == expected) << sent.size() << " of " << expected.size() << " messages sent";
  // Each of the 3 events of every track (the note, its end, the track's end)
  // reached the owner once, then the end of the song.
  EXPECT_EQ(seen_.size(), 3u * kTracks + 1);
  player_.reset();
}
