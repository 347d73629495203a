/*
 * Tests the MIDI output layer, where device 0 is the built-in synthesizer and
 * AddMidiRecordingDevice appends recorder devices. A recorder keeps the messages sent to it, which
 * MidiRecording returns, and it writes them to a file when given a path. Tests open devices, send
 * short messages packed by Message, and check the error codes for bad ids, flags, sizes and
 * handles, and for recorders marked absent with SetMidiRecorderPresent. Volume is kept per device
 * and scales only note-on velocities through media::ScaleNoteVelocity.
 */
#include "platform/media/MidiOut.h"

#include <gtest/gtest.h>

#include "platform/media/MidiOutDevices.h"
#include "platform/media/MidiRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

// Packs a short message into the low three bytes: status, then data1, then data2. Message(0x90,
// 60, 100) is 0x643C90.
uint32_t Message(uint8_t status, uint8_t data1, uint8_t data2) {
  return status | (data1 << 8) | (data2 << 16);
}

// Returns the name the device reports. If the caps call fails, the failure is recorded and the
// zeroed struct gives an empty name.
std::string DeviceName(unsigned device) {
  MIDIOUTCAPSA caps{};
  EXPECT_EQ(midiOutGetDevCapsA(device, &caps, sizeof caps), MMSYSERR_NOERROR);
  return caps.szPname;
}

}  // namespace

TEST(MidiOut, DeviceZeroIsTheSynthesizerAndRecordersAreAppended) {
  unsigned before = midiOutGetNumDevs();
  ASSERT_GE(before, 1u);
  EXPECT_EQ(DeviceName(0), "Larkspur Synthesizer");
  MIDIOUTCAPSA caps{};
  // MIDI_MAPPER is accepted as a device id and reports a software synthesizer.
  ASSERT_EQ(midiOutGetDevCapsA(MIDI_MAPPER, &caps, sizeof caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.wTechnology, MOD_SWSYNTH);

  // A new recorder takes the next id, which equals the device count before it was added.
  unsigned recorder = AddMidiRecordingDevice("A recorder with a name longer than thirty-one bytes");
  EXPECT_EQ(recorder, before);
  EXPECT_EQ(midiOutGetNumDevs(), before + 1);
  // szPname holds 32 bytes, so 31 characters remain plus the terminator.
  EXPECT_EQ(DeviceName(recorder), "A recorder with a name longer t") << "cut to 31 bytes";
  EXPECT_EQ(midiOutGetDevCapsA(before + 1, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
  // A caps size one byte short of the struct is refused.
  EXPECT_EQ(midiOutGetDevCapsA(0, &caps, sizeof caps - 1), MMSYSERR_INVALPARAM);
}

TEST(MidiOut, RecorderKeepsEveryMessageAndWritesItsFile) {
  testsupport::TempDir dir;
  // With a path, the recorder also writes one line per message: the time in milliseconds, the
  // status in hex and the data bytes in decimal.
  unsigned device = AddMidiRecordingDevice("file recorder", dir.file("out.txt"));
  HMIDIOUT handle = nullptr;
  ASSERT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(handle, Message(0x90, 60, 100)), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(handle, Message(0xC3, 5, 0)), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutClose(handle), MMSYSERR_NOERROR);

  auto recorded = MidiRecording(device);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].status, 0x90);
  EXPECT_EQ(recorded[0].data1, 60);
  EXPECT_EQ(recorded[0].data2, 100);
  EXPECT_EQ(recorded[1].status, 0xC3);
  // sentMicros is a finer timestamp, and it must not decrease from one message to the next.
  EXPECT_LE(recorded[0].sentMicros, recorded[1].sentMicros);
  std::string expected = std::to_string(recorded[0].timeMs) + " 90 60 100\n" +
                         std::to_string(recorded[1].timeMs) + " C3 5 0\n";
  EXPECT_EQ(testsupport::ReadFile(dir.file("out.txt")), expected);

  // A new open starts a new recording.
  ASSERT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // Reopening the device clears the previous recording.
  EXPECT_TRUE(MidiRecording(device).empty());
  midiOutClose(handle);
}

TEST(MidiOut, HandlesAreCheckedAndDevicesOpenOnce) {
  unsigned device = AddMidiRecordingDevice("handles");
  HMIDIOUT first = nullptr;
  HMIDIOUT second = nullptr;
  // midiOutGetNumDevs() is one past the last valid id, and the failed open leaves the handle null.
  EXPECT_EQ(midiOutOpen(&first, midiOutGetNumDevs(), 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(first, nullptr);
  // Only CALLBACK_NULL is accepted on this device; a window callback is refused with
  // MMSYSERR_INVALFLAG.
  EXPECT_EQ(midiOutOpen(&first, device, 0, 0, CALLBACK_WINDOW), MMSYSERR_INVALFLAG);
  ASSERT_EQ(midiOutOpen(&first, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // A device can be open only once at a time.
  EXPECT_EQ(midiOutOpen(&second, device, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(midiOutClose(first), MMSYSERR_NOERROR);
  // The closed handle stays invalid, also after the device is opened again.
  ASSERT_EQ(midiOutOpen(&second, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // Reopening yields a new handle, so the closed one cannot reach the reopened device.
  EXPECT_NE(first, second);
  EXPECT_EQ(midiOutShortMsg(first, Message(0x90, 60, 1)), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutClose(first), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutShortMsg(nullptr, Message(0x90, 60, 1)), MMSYSERR_INVALHANDLE);
  // Reset sends sustain off and all notes off on each of the 16 channels, 32 messages in all. The
  // last is a control change on the sixteenth channel (0xBF) with controller 123.
  EXPECT_EQ(midiOutReset(second), MMSYSERR_NOERROR);
  auto recorded = MidiRecording(device);
  ASSERT_EQ(recorded.size(), 32u) << "sustain off and all notes off on 16 channels";
  EXPECT_EQ(recorded[31].status, 0xBF);
  EXPECT_EQ(recorded[31].data1, 123);
  midiOutClose(second);
}

TEST(MidiOut, DeviceThatGoesAwayFailsQuietlyAndKeepsItsNumber) {
  unsigned device = AddMidiRecordingDevice("unplugged");
  HMIDIOUT handle = nullptr;
  ASSERT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // Once the recorder is absent, sends fail with MMSYSERR_NODRIVER and record nothing, while close
  // still succeeds and new opens fail. The device keeps its id and name, and MidiOutDeviceProblem
  // holds a description until a successful open after the recorder is present again.
  SetMidiRecorderPresent(device, false);
  EXPECT_EQ(midiOutShortMsg(handle, Message(0x90, 60, 1)), MMSYSERR_NODRIVER);
  EXPECT_TRUE(MidiRecording(device).empty());
  EXPECT_EQ(midiOutClose(handle), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  EXPECT_FALSE(MidiOutDeviceProblem(device).empty());
  EXPECT_EQ(DeviceName(device), "unplugged");
  SetMidiRecorderPresent(device, true);
  ASSERT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_EQ(MidiOutDeviceProblem(device), "");
  midiOutClose(handle);
}

TEST(MidiOut, VolumeIsKeptPerDeviceAndScalesNoteOnVelocities) {
  unsigned device = AddMidiRecordingDevice("volume");
  uint32_t volume = 0;
  // The volume can be read with a device id cast to a handle, before any open. An id with no
  // device, such as 9999, counts as an invalid handle.
  ASSERT_EQ(midiOutGetVolume(reinterpret_cast<HMIDIOUT>(uintptr_t{device}), &volume),
            MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0xFFFFFFFFu) << "full volume at first";
  HMIDIOUT handle = nullptr;
  ASSERT_EQ(midiOutOpen(&handle, device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // The low and high words are the volumes of the two channels, here each just under half.
  ASSERT_EQ(midiOutSetVolume(handle, 0x7FFF7FFF), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutGetVolume(handle, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x7FFF7FFFu);
  midiOutShortMsg(handle, Message(0x91, 60, 100));
  midiOutShortMsg(handle, Message(0xB1, 7, 100));
  auto recorded = MidiRecording(device);
  ASSERT_EQ(recorded.size(), 2u);
  // Velocity 100 scaled by 0x7FFF out of 0xFFFF is about 49.998, truncated to 49. The controller's
  // value is left as sent.
  EXPECT_EQ(recorded[0].data2, 49);
  EXPECT_EQ(recorded[1].data2, 100) << "only note-on velocities are scaled";
  midiOutClose(handle);
  EXPECT_EQ(midiOutGetVolume(reinterpret_cast<HMIDIOUT>(uintptr_t{9999}), &volume),
            MMSYSERR_INVALHANDLE);
}

// The third byte of the message is the velocity, so 0x647C90 is a note-on with velocity 0x64 =
// 100. Volume 0xFFFF0000 has a channel mean of 0x7FFF, giving 0x31 = 49. At 0x0100 per channel,
// velocity 1 is kept at 1 instead of dropping to 0, and velocity 0 stays 0.
TEST(MidiOut, ScaleNoteVelocity) {
  struct Case {
    uint32_t message, volume, expected;
  } cases[] = {
      {0x647C90, 0xFFFFFFFF, 0x647C90},  // full volume leaves it
      {0x647C90, 0x00000000, 0x007C90},  // silent: velocity 0
      {0x017C90, 0x01000100, 0x017C90},  // very low volume still sounds
      {0x647C90, 0xFFFF0000, 0x317C90},  // the mean of both channels
      {0x007C90, 0x7FFF7FFF, 0x007C90},  // a note-off as note-on stays one
      {0x647C80, 0x7FFF7FFF, 0x647C80},  // note-offs are not touched
      {0x647CE0, 0x7FFF7FFF, 0x647CE0},  // pitch bends neither
  };
  for (const Case& c : cases) {
    EXPECT_EQ(media::ScaleNoteVelocity(c.message, c.volume), c.expected)
        << std::hex << c.message << " at " << c.volume;
  }
}

// Text is cut to fit the buffer: four bytes hold three characters and the terminator. An unknown
// code gives MMSYSERR_BADERRNUM.
TEST(MidiOut, ErrorTexts) {
  char text[128];
  EXPECT_EQ(midiOutGetErrorTextA(MMSYSERR_ALLOCATED, text, sizeof text), MMSYSERR_NOERROR);
  EXPECT_NE(std::string(text).find("in use"), std::string::npos);
  EXPECT_EQ(midiOutGetErrorTextA(12345, text, sizeof text), MMSYSERR_BADERRNUM);
  char tiny[4];
  EXPECT_EQ(midiOutGetErrorTextA(MMSYSERR_ALLOCATED, tiny, sizeof tiny), MMSYSERR_NOERROR);
  EXPECT_EQ(std::string(tiny), "The");
}
