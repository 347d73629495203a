// The note generator plays through a MIDI stream to a recording device, in
// driven time: a stream tick is 10 ms, so a note of 50 ticks lasts 500 ms.

#include "engine/playback/MidiGen.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Properties.h"
#include "platform/media/MidiRecorder.h"
#include "tests/engine/PlaybackSong.h"

using playback_test::Recorded;

namespace {

class MidiGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = AddMidiRecordingDevice("note generator test");
    ASSERT_TRUE(gen_.SetDevice(static_cast<int>(device_)));
  }
  // Lets the message loop run until the generator's stream has closed.
  void PlayOut(TMidiGen& gen) {
    MainLoop().RunUntil([&] { return !gen.IsPlaying(); });
  }

  TDrivenClockScope driven_;
  unsigned device_ = 0;
  TMidiGen gen_{nullptr};
};

}  // namespace

TEST_F(MidiGenTest, AChordWithItsSetUp) {
  gen_.SetVolume(50);
  gen_.SetPan(-100);
  gen_.SetReverb(100);
  gen_.SetInstrument(mgViolin);
  gen_.SetChannel(mgCh03);
  ASSERT_TRUE(gen_.PlayString("C4,E4,G4"));
  EXPECT_TRUE(gen_.IsPlaying());
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:92 48 127,0:92 52 127,0:92 55 127,"
                                     "500:92 48 0,500:92 52 0,500:92 55 0,");
  EXPECT_EQ(Recorded(device_, 0xC0), "0:C2 40 0,");
  // Reset, pitch-bend range, pan, modulation, volume, sustain, reverb, chorus.
  std::string setUp =
      "0:B2 121 0,0:B9 121 0,0:B2 100 0,0:B2 101 0,0:B2 6 12,0:B2 100 127,0:B2 101 127,"
      "0:B2 10 1,0:B9 10 1,0:B2 1 0,0:B2 7 63,0:B9 7 63,0:B2 64 0,0:B2 91 127,0:B2 93 0,";
  // After the reset of the newly opened output (sustain and notes off).
  std::string controls = Recorded(device_, 0xB0);
  EXPECT_EQ(controls.find("0:BF 123 0,") + 11, controls.find(setUp)) << controls;
}

TEST_F(MidiGenTest, NotesOneAfterTheOtherAndDrums) {
  ASSERT_TRUE(gen_.PlayString("0;C4;50,50;D4,50;E4"));
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:90 48 127,500:90 48 0,500:90 50 127,1000:90 50 0,"
                                     "1000:90 52 127,1500:90 52 0,");
  // The acoustic bass drum on channel 10: drum key 35, and no program
  // change that would not fit a data byte.
  ASSERT_TRUE(gen_.PlayString("I128,C4"));
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:99 35 127,500:99 35 0,");
  EXPECT_EQ(Recorded(device_, 0xC0), "")
      << "the string starts with its own program change, which a percussion sound does not send";
  EXPECT_FALSE(gen_.PlayString(",C4")) << "an empty first item ends the string: nothing to play";
}

TEST_F(MidiGenTest, PlayNoteAndTheGlide) {
  gen_.SetDuration(10);
  gen_.SetPitchBend(120);
  gen_.SetNote(mgA);
  gen_.SetOctave(5);
  gen_.Play();
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:90 69 127,100:90 69 0,");
  // Ten bends, one a tick, rising by 819 from 8192 to the top of the range.
  std::string bends = Recorded(device_, 0xE0);
  EXPECT_EQ(bends.substr(0, bends.find(",") + 1), "10:E0 51 70,");  // 8192 + 819
  EXPECT_NE(bends.find("100:E0 126 127,"), std::string::npos);     // 8192 + 8190
  EXPECT_EQ(std::count(bends.begin(), bends.end(), ','), 10);
  // A string of several notes has no glide.
  ASSERT_TRUE(gen_.PlayString("0;C4;10,10;D4;10"));
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0xE0), "");
}

TEST_F(MidiGenTest, LoopsRepeatTheStream) {
  gen_.SetLoops(3);
  ASSERT_TRUE(gen_.PlayNote(60));
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:90 60 127,500:90 60 0,500:90 60 127,1000:90 60 0,"
                                     "1000:90 60 127,1500:90 60 0,");
  // Loops 0 repeats until stopped.
  gen_.SetLoops(0);
  ASSERT_TRUE(gen_.PlayNote(62));
  TTimerId timer = MainLoop().SetTimer(2200, [this] { gen_.Stop(); });
  PlayOut(gen_);
  MainLoop().KillTimer(timer);
  std::string notes = Recorded(device_, 0x90);
  EXPECT_EQ(notes.rfind("2000:90 62 127,"), notes.size() - 15) << "five rounds until the stop at 2200";
  EXPECT_NE(Recorded(device_, 0xB0).find("2200:B0 123 0,"), std::string::npos)
      << "the stop silences the device";
  EXPECT_FALSE(gen_.IsPlaying());
}

TEST_F(MidiGenTest, ADeviceThatCannotBeOpenedRefusesEveryPlay) {
  EXPECT_FALSE(gen_.SetDevice(static_cast<int>(midiOutGetNumDevs())));
  uint64_t before = NowMs();
  EXPECT_FALSE(gen_.MidiAvailable());
  EXPECT_FALSE(gen_.PlayNote(60));
  EXPECT_FALSE(gen_.PlayString("C4"));
  EXPECT_EQ(NowMs(), before) << "without waiting";
}

TEST_F(MidiGenTest, OnlyTheInstanceInUsePlaysUntilItsStreamCloses) {
  TMidiGen other(nullptr);
  other.SetDevice(static_cast<int>(device_));
  ASSERT_TRUE(gen_.PlayNote(60));
  EXPECT_EQ(TMidiGen::IDInUse(), gen_.InstanceNumber());
  EXPECT_FALSE(other.PlayNote(62));
  PlayOut(gen_);
  EXPECT_EQ(TMidiGen::IDInUse(), 0) << "released with the stream";
  EXPECT_TRUE(other.PlayNote(62));
  PlayOut(other);
}

TEST_F(MidiGenTest, APlayFromInsideAWaitIsRefused) {
  // A message handler that runs while the generator waits for its stream to
  // open tries to play again.
  struct Intruder : TMessageTarget {
    TMidiGen* gen;
    int result = -1;
    void Dispatch(TMessage&) override { result = gen->PlayNote(64) ? 1 : 0; }
  } intruder;
  intruder.gen = &gen_;
  TTargetHandle handle = MainLoop().AllocateHandle(&intruder);
  PostMessageTo(handle, 1, 0, 0);
  ASSERT_TRUE(gen_.PlayNote(60));
  EXPECT_EQ(intruder.result, 0);
  PlayOut(gen_);
  MainLoop().ReleaseHandle(handle);
  EXPECT_EQ(Recorded(device_, 0x90), "0:90 60 127,500:90 60 0,");
}

// A stream is ready once its position notification has come through the
// message loop; until then a new play is refused and the first plays on.
TEST_F(MidiGenTest, APlayBeforeThePreviousStreamHasStartedIsRefused) {
  ASSERT_TRUE(gen_.PlayNote(60));
  EXPECT_FALSE(gen_.PlayNote(62));
  EXPECT_FALSE(gen_.PlayString("E4"));
  PlayOut(gen_);
  EXPECT_EQ(Recorded(device_, 0x90), "0:90 60 127,500:90 60 0,");
}

TEST_F(MidiGenTest, PropertiesAreClampedAndPublished) {
  struct Case {
    const char* name;
    int64_t set, expected;
  } cases[] = {
      {"Volume", 150, 100}, {"Volume", -5, 0},    {"Pan", -300, -100},     {"Pan", 40, 40},
      {"PitchBend", 500, 120}, {"PBDelay", 101, 100}, {"Octave", 11, 10},  {"Note", 14, mgB},
      {"Instrument", 200, mgOpenTriangle}, {"Channel", 16, mgCh16}, {"Loops", 0, 0},
  };
  for (const Case& c : cases) {
    SetOrdProp(&gen_, c.name, c.set);
    EXPECT_EQ(GetOrdProp(&gen_, c.name), c.expected) << c.name << " = " << c.set;
  }
  EXPECT_EQ(GetOrdProp(&gen_, "Duration"), 50);
  EXPECT_FALSE(GetPropInfo(&gen_, "IsPlaying")->IsWritable());
  EXPECT_EQ(TMidiGen::LimitValue(0, 100, 100), 100);
}

TEST_F(MidiGenTest, FreeingAPlayingGeneratorClosesItsStream) {
  auto looping = std::make_unique<TMidiGen>(nullptr);
  looping->SetDevice(static_cast<int>(device_));
  looping->SetLoops(0);
  ASSERT_TRUE(looping->PlayNote(60));
  looping.reset();
  EXPECT_EQ(TMidiGen::IDInUse(), 0);
  HMIDIOUT handle = nullptr;
  EXPECT_EQ(midiOutOpen(&handle, device_, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR)
      << "the device is free again";
  midiOutClose(handle);
}
