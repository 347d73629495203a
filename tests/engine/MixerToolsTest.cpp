/*
 * Tests the mixer helpers against a wave-in device read from a WAV file. They check conversion
 * between packed two-channel levels and percent, and reading and setting the microphone volume
 * through the wave-in line. They also check that missing mixers read -1 and that the synthesizer
 * mute gives its volume back. The fixture writes a silent two-sample mono 16-bit file at 11025 Hz
 * and registers it as a wave-in device. After each test it removes every file device.
 */
#include "engine/voice/MixerTools.h"

#include <gtest/gtest.h>

#include "platform/media/Mixer.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

TEST(MixerLevels, PackedLevelsAndPercent) {
  struct Case { int packed; int percent; };
  // Both channels at 255 give 100 and both at 127 give 49, because 127 * 100 / 255 = 49.8 is cut
  // down. One channel at 255 and the other at 0 give 50.
  for (const Case& c : {Case{255 | 255 << 16, 100}, Case{0, 0}, Case{-1, 49}, Case{255, 50}, Case{127 | 127 << 16, 49}})
    EXPECT_EQ(MixerValueToPercent(c.packed), c.percent) << c.packed;
  // 50 percent of 255 is 127.5, truncated to 127 in each 16-bit half.
  EXPECT_EQ(PercentToMixerValue(50), 127 | 127 << 16);
  EXPECT_EQ(PercentToMixerValue(100), 255 | 255 << 16);
  EXPECT_EQ(PercentToMixerValue(0), 0);
}

class MixerOfFileDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteFile(dir.file("quiet.wav"), testsupport::WavBytes({0.0f, 0.0f}, 11025, 1, 16));
    device = static_cast<int>(WaveInAddFileDevice(dir.file("quiet.wav"), TWaveFilePace::AsFastAsTaken));
  }
  void TearDown() override { WaveInRemoveFileDevices(); }

  testsupport::TempDir dir;
  int device = -1;
};

TEST_F(MixerOfFileDevice, MicrophoneVolumeReadsAndSetsThroughTheWaveInLine) {
  EXPECT_EQ(GetMicrophoneVolume(device, true), 255 | 255 << 16) << "a new device is at full volume";
  // The two halves are set independently, 192 low and 64 high, and must read back unchanged.
  SetMicrophoneVolume(device, true, 64 << 16 | 192);
  EXPECT_EQ(GetMicrophoneVolume(device, true), 64 << 16 | 192);
  SetMicrophoneVolume(device, true, PercentToMixerValue(50));
  // 50 percent becomes 127, and 127 reads back as 49, not 50.
  EXPECT_EQ(MixerValueToPercent(GetMicrophoneVolume(device, true)), 49) << "both conversions truncate";

  // The same values seen through the mixer functions themselves.
  HMIXER mixer = nullptr;
  // The mixer is opened with the same number as the wave-in device.
  ASSERT_EQ(mixerOpen(&mixer, static_cast<unsigned>(device), 0, 0, MIXER_OBJECTF_MIXER), MMSYSERR_NOERROR);
  MIXERLINEA line{};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE;
  auto object = reinterpret_cast<HMIXEROBJ>(mixer);
  ASSERT_EQ(mixerGetLineInfoA(object, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE),
            MMSYSERR_NOERROR);
  EXPECT_EQ(line.dwDestination, 1u) << "the wave-in destination";
  EXPECT_EQ(line.cChannels, 2u);
  MIXERCONTROLA control{};
  MIXERLINECONTROLSA query{};
  query.cbStruct = sizeof query;
  query.dwLineID = line.dwLineID;
  query.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  query.cControls = 1;
  query.cbmxctrl = sizeof control;
  query.pamxctrl = &control;
  ASSERT_EQ(mixerGetLineControlsA(object, &query, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE),
            MMSYSERR_NOERROR);
  EXPECT_EQ(control.Bounds.lMaximum, 65535);
  MIXERCONTROLDETAILS_UNSIGNED values[2] = {};
  MIXERCONTROLDETAILS details{sizeof details, control.dwControlID, 2, 0, sizeof values[0], values};
  ASSERT_EQ(mixerGetControlDetailsA(object, &details, MIXER_OBJECTF_HMIXER), MMSYSERR_NOERROR);
  // Level 127 on the helpers' 0-255 scale appears on the control's 0-65535 scale as 127 * 65535 /
  // 255 = 127 * 257 = 32639, in both channels.
  EXPECT_EQ(values[0].dwValue, 127u * 65535 / 255);
  EXPECT_EQ(values[1].dwValue, 127u * 65535 / 255);
  values[0].dwValue = 70000;
  details.cChannels = 1;
  // 70000 is above the control's maximum of 65535, so the set is refused.
  EXPECT_EQ(mixerSetControlDetails(object, &details, MIXER_OBJECTF_HMIXER), MIXERR_INVALVALUE);
  EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
  // A second close of the same handle is refused as an invalid handle.
  EXPECT_EQ(mixerClose(mixer), MMSYSERR_INVALHANDLE);
}

TEST_F(MixerOfFileDevice, MissingMixersAndLinesReadAsMinusOne) {
  // Both a number past the last mixer and a negative one give -1.
  EXPECT_EQ(GetMicrophoneVolume(100000, true), -1) << "no such mixer";
  EXPECT_EQ(GetMicrophoneVolume(-1, true), -1);
  SetMicrophoneVolume(100000, true, 0);  // nothing to set, nothing breaks

  // The speakers have no microphone here; the last source looked at stands
  // in, which is the synthesizer with its own volume.
  HMIXER mixer = nullptr;
  ASSERT_EQ(mixerOpen(&mixer, static_cast<unsigned>(device), 0, 0, MIXER_OBJECTF_MIXER), MMSYSERR_NOERROR);
  MIXERLINEA speakers{};
  speakers.cbStruct = sizeof speakers;
  speakers.dwDestination = 0;
  ASSERT_EQ(mixerGetLineInfoA(reinterpret_cast<HMIXEROBJ>(mixer), &speakers,
                              MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_DESTINATION),
            MMSYSERR_NOERROR);
  EXPECT_EQ(speakers.dwComponentType, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
  EXPECT_EQ(speakers.cConnections, 1u);
  EXPECT_EQ(speakers.cControls, 0u) << "so a destination without sources has no volume";
  mixerClose(mixer);
}

TEST_F(MixerOfFileDevice, SynthesizerMuteSilencesTheBuiltInSynthesizerAndGivesItsVolumeBack) {
  // Handle value 0 stands for the built-in synthesizer, device 0.
  const auto synth = reinterpret_cast<HMIDIOUT>(uintptr_t{0});
  // The mute must later restore this exact value, whose two halves differ.
  ASSERT_EQ(midiOutSetVolume(synth, 0x80004000), MMSYSERR_NOERROR);
  SetSynthesizerMute(device, true);
  uint32_t volume = 1;
  ASSERT_EQ(midiOutGetVolume(synth, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0u);
  SetSynthesizerMute(device, false);
  ASSERT_EQ(midiOutGetVolume(synth, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x80004000u);
  SetSynthesizerMute(device, false);  // clearing a mute that is not set changes nothing
  ASSERT_EQ(midiOutGetVolume(synth, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0x80004000u);
}
