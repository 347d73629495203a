#include "engine/playback/MidiOutPlayer.h"

#include <gtest/gtest.h>

#include "platform/media/MidiRecorder.h"

namespace {

std::string Bytes(const std::vector<TRecordedMidiMessage>& messages) {
  std::string out;
  char item[16];
  for (const auto& m : messages) {
    std::snprintf(item, sizeof item, "%02X %d %d,", m.status, m.data1, m.data2);
    out += item;
  }
  return out;
}

}  // namespace

TEST(MidiOutPlayer, EachOperationSendsItsMessage) {
  unsigned device = AddMidiRecordingDevice("player");
  TMidiOutPlayer player;
  ASSERT_TRUE(player.Open(static_cast<int32_t>(device)));
  player.NoteOn(1, 60, 100);
  player.NoteOff(2, 61);
  player.ControlChange(3, 7, 90);
  player.ProgramChange(4, 40);
  player.ChannelPressure(5, 33);
  player.PitchBend(6, 0x00 * 128 + 0x40);  // file bytes 00 40 stay 00 40
  player.PitchBend(6, 0x7F * 128 + 0x01);
  player.AllNotesOff(15);
  player.AllSoundOff(0);
  EXPECT_EQ(Bytes(MidiRecording(device)),
            "91 60 100,82 61 0,B3 7 90,C4 40 0,D5 33 0,E6 0 64,E6 127 1,BF 123 0,B0 120 0,");
}

TEST(MidiOutPlayer, OpenRefusesBadNumbersAndReopensCleanly) {
  unsigned first = AddMidiRecordingDevice("first");
  unsigned second = AddMidiRecordingDevice("second");
  TMidiOutPlayer player;
  EXPECT_EQ(player.Device(), -1);
  EXPECT_FALSE(player.Open(-1));
  EXPECT_FALSE(player.Open(static_cast<int32_t>(midiOutGetNumDevs())));
  EXPECT_EQ(player.Device(), -1) << "a refused number changes nothing";
  EXPECT_EQ(player.NoteOn(0, 60, 1), MMSYSERR_INVALHANDLE) << "sends on a closed player go nowhere";

  ASSERT_TRUE(player.Open(static_cast<int32_t>(first)));
  // Opening again closes the first device, which another player may then open.
  ASSERT_TRUE(player.Open(static_cast<int32_t>(second)));
  EXPECT_EQ(player.Device(), static_cast<int32_t>(second));
  TMidiOutPlayer other;
  EXPECT_TRUE(other.Open(static_cast<int32_t>(first)));
  // Reopening the same device works too.
  EXPECT_TRUE(player.Open(static_cast<int32_t>(second)));
  player.NoteOn(0, 60, 1);
  EXPECT_EQ(MidiRecording(second).size(), 1u);
  EXPECT_TRUE(player.Close());
  EXPECT_FALSE(player.IsOpen());
  EXPECT_TRUE(player.Close()) << "closing a closed player is harmless";
}

// Device 0 is the built-in synthesizer, a device like the others: the player
// takes its number and opens it. Without its sound font the open fails and
// the device says why.
TEST(MidiOutPlayer, DeviceZeroIsOpenedLikeAnyOther) {
  unsigned recorder = AddMidiRecordingDevice("open before");
  TMidiOutPlayer player;
  ASSERT_TRUE(player.Open(static_cast<int32_t>(recorder)));
  SetMidiSynthSoundFont("/nonexistent/font.sf2");
  EXPECT_FALSE(player.Open(0));
  EXPECT_EQ(player.Device(), 0);
  EXPECT_FALSE(player.IsOpen()) << "the device open before was closed";
  EXPECT_NE(MidiOutDeviceProblem(0).find("/nonexistent/font.sf2"), std::string::npos) << "the synthesizer was asked";
  SetMidiSynthSoundFont("");
}

TEST(MidiOutPlayer, DataBytesReachTheDeviceAsSevenBits) {
  // A file's "90 3E C8" must not become velocity 200, nor a byte that a
  // byte-stream encoder would take for a status.
  unsigned device = AddMidiRecordingDevice("masked");
  TMidiOutPlayer player;
  ASSERT_TRUE(player.Open(static_cast<int32_t>(device)));
  player.NoteOn(0, 0x3E, 0xC8);
  player.NoteOff(1, 0xBC);
  player.ControlChange(2, 0x87, 0xFF);
  player.ProgramChange(3, 0x80);
  player.ChannelPressure(4, 0x9A);
  player.PitchBend(5, 0xFFFF);
  EXPECT_EQ(Bytes(MidiRecording(device)), "90 62 72,81 60 0,B2 7 127,C3 0 0,D4 26 0,E5 127 127,");
}
