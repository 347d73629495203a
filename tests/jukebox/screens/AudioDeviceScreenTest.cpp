// The audio-device screen: the test chord on a recording MIDI device, the
// MIDI volume slider, the device lists, and the input test on WAV-file
// inputs (a silent one and a tone), in driven time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/voice/AudioWorkspace.h"
#include "engine/voice/MixerTools.h"
#include "jukebox/AudioDeviceScreen.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/media/MidiOut.h"
#include "platform/media/MidiRecorder.h"
#include "platform/media/Mixer.h"
#include "platform/media/WaveInFileDevice.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "skinctl/BmpButton.h"
#include "skinctl/BmpSlider.h"
#include "skinctl/BmpSwitch.h"
#include "skinctl/IndiGauge.h"
#include "skinctl/SkinListBox.h"
#include "tests/services/DialogFixture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kRate = 11025;
constexpr int kToneBin = 100;  // of the 2048-sample frame

class AudioDeviceScreenTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    screen_ = new TfrmAudioParams(Application);
    screen_->Player = &player_;
  }
  void TearDown() override {
    delete screen_;
    WaveInRemoveFileDevices();
    DialogFixture::TearDown();
  }

  // A WAV-file input of two seconds of the samples' tone.
  int FileInput(const std::string& name, float amplitude) {
    const double hz = double(kToneBin) * kRate / 2048;
    const std::vector<float> tone = testsupport::ToneSamples(kRate, 2 * kRate, {{hz, amplitude}});
    testsupport::WriteFile(dir_.file(name), testsupport::WavBytes(tone, kRate, 1, 16));
    return int(WaveInAddFileDevice(dir_.file(name), TWaveFilePace::RealTime));
  }

  // Lets a second of capture pass, serving its notifications.
  void Capture() {
    for (int i = 0; i < 20; ++i) {
      Sleep(50);
      Pump();
    }
  }

  // The chord's three notes went out and then, on channel 1, all notes off
  // (controller 123) and all sound off (120); the device is closed again.
  void ExpectChordSilenced(int device) {
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_EQ(screen_->ChordCountdown(), 0);
    const std::vector<TRecordedMidiMessage> sent = MidiRecording(unsigned(device));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3].status, 0xB1);
    EXPECT_EQ(sent[3].data1, 123);
    EXPECT_EQ(sent[4].status, 0xB1);
    EXPECT_EQ(sent[4].data1, 120);
  }

  TDrivenClockScope driven_;
  testsupport::TempDir dir_;
  TMidiOutPlayer player_;
  TfrmAudioParams* screen_ = nullptr;
};

TEST_F(AudioDeviceScreenTest, TestChordsFollowTheirSequenceAndAreSilenced) {
  const int device = int(AddMidiRecordingDevice("chord recorder"));
  screen_->MidiOutDevice = device;
  screen_->FillDeviceLists();
  const int chords[5][3] = {{51, 55, 60}, {53, 56, 62}, {55, 59, 64}, {57, 60, 66}, {51, 55, 60}};
  for (int press = 0; press < 5; ++press) {
    SCOPED_TRACE(press);
    screen_->btnTestMidiClick(nullptr);
    EXPECT_TRUE(player_.IsOpen());
    const std::vector<TRecordedMidiMessage> sent = MidiRecording(unsigned(device));
    ASSERT_EQ(sent.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sent[size_t(i)].status, 0x91);
      EXPECT_EQ(sent[size_t(i)].data1, chords[press][i]);
      EXPECT_EQ(sent[size_t(i)].data2, 50);
    }
    if (press % 2 == 0) {
      for (int tick = 0; tick < 9; ++tick) screen_->timerAudioTimer(nullptr);
      EXPECT_TRUE(player_.IsOpen()) << "sounds for ten ticks";
      screen_->timerAudioTimer(nullptr);
    } else {
      screen_->btnOkClick(nullptr);
    }
    ExpectChordSilenced(device);
  }
}

TEST_F(AudioDeviceScreenTest, MidiVolumeSliderSetsBothChannelsAndReadsBackTruncated) {
  const int device = int(AddMidiRecordingDevice("volume recorder"));
  screen_->MidiOutDevice = device;
  screen_->FillDeviceLists();
  screen_->sliderVolume->SetValue(50);
  uint32_t volume = 0;
  ASSERT_EQ(midiOutGetVolume(reinterpret_cast<HMIDIOUT>(uintptr_t(device)), &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume & 0xFFFF, 32767u);
  EXPECT_EQ(volume >> 16, 32767u);
  screen_->timerAudioTimer(nullptr);
  EXPECT_EQ(screen_->sliderVolume->Value(), 49);
  // Moved by the timer, the slider does not set the volume: it stays.
  screen_->timerAudioTimer(nullptr);
  EXPECT_EQ(screen_->sliderVolume->Value(), 49);
  ASSERT_EQ(midiOutGetVolume(reinterpret_cast<HMIDIOUT>(uintptr_t(device)), &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 32767u | 32767u << 16);
}

TEST_F(AudioDeviceScreenTest, InputVolumeSliderSetsTheMicrophoneAndTheTimerShowsItBack) {
  const int input = FileInput("volume.wav", 0.5f);
  screen_->WaveInDevice = input;
  screen_->FillDeviceLists();
  screen_->sliderWaveInVolume->SetValue(30);
  // 30 % is level 76 of 255 on both channels.
  EXPECT_EQ(GetMicrophoneVolume(input, true), 76 | 76 << 16);
  for (int tick = 0; tick < 3; ++tick) {
    SCOPED_TRACE(tick);
    screen_->timerAudioTimer(nullptr);
    EXPECT_EQ(screen_->sliderWaveInVolume->Value(), 29) << "the mean of the two levels 76, in percent";
    EXPECT_EQ(GetMicrophoneVolume(input, true), 76 | 76 << 16) << "moved by the timer, the slider sets nothing";
  }
}

// Each list shows every device by its name at its device number, the
// handed-over device selected; beside the synthesizer and with two inputs
// there are several of each, and both notes ask the user to choose.
TEST_F(AudioDeviceScreenTest, ListsShowTheDevicesAndTheNoteForSeveral) {
  const int output = int(AddMidiRecordingDevice("Second output"));
  const int input = FileInput("tone.wav", 0.5f);
  const int other = FileInput("other.wav", 0.5f);
  screen_->WaveInDevice = input;
  screen_->MidiOutDevice = output;
  screen_->FillDeviceLists();
  EXPECT_EQ(screen_->lbxMidiOut->Items()->Strings(output), "Second output");
  EXPECT_EQ(screen_->lbxMidiOut->ItemIndex(), output);
  EXPECT_EQ(screen_->lbxWaveIn->Items()->Strings(input), "WAV file tone.wav");
  EXPECT_EQ(screen_->lbxWaveIn->Items()->Strings(other), "WAV file other.wav");
  EXPECT_EQ(screen_->lbxWaveIn->ItemIndex(), input);
  EXPECT_TRUE(screen_->lblMultiOut->Visible());
  EXPECT_TRUE(screen_->lblMultiIn->Visible());
  EXPECT_EQ(screen_->lblMultiOut->Caption(),
            "Your system has multiple midi compatible output device, please select your output below.");
  EXPECT_EQ(screen_->lblTitleMidiVolume->Caption(), "Midi volume");
}

// With one device of each kind the lists hold one line and neither note
// shows. A process's device lists only grow, so this runs in a process of
// its own that leaves out the devices of the machine: there the synthesizer
// is the one output and a file the one input.
TEST_F(AudioDeviceScreenTest, WithOneDeviceOfEachKindNoNoteShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("LARKSPUR_NO_SYSTEM_DEVICES", "1", 1);
  EXPECT_EXIT(
      {
        screen_->WaveInDevice = FileInput("only.wav", 0.5f);
        screen_->MidiOutDevice = 0;
        screen_->FillDeviceLists();
        std::fprintf(stderr, "lines %d %d, notes shown %d %d\n", screen_->lbxMidiOut->Items()->Count(),
                     screen_->lbxWaveIn->Items()->Count(), int(screen_->lblMultiOut->Visible()),
                     int(screen_->lblMultiIn->Visible()));
        std::fflush(stderr);
        // The child ran the fixture's set-up for itself, and _Exit runs no
        // destructors: it removes its own folders.
        std::error_code ignored;
        std::filesystem::remove_all(dir_.path(), ignored);
        std::filesystem::remove_all(folder_.path(), ignored);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "lines 1 1, notes shown 0 0");
  unsetenv("LARKSPUR_NO_SYSTEM_DEVICES");
}

TEST_F(AudioDeviceScreenTest, ASilentInputShowsNoLevelAndAToneShowsItsBin) {
  struct Case {
    const char* what;
    float amplitude;
    bool loud;
  };
  for (const Case& c : {Case{"silent", 0.0f, false}, Case{"tone", 0.8f, true}}) {
    SCOPED_TRACE(c.what);
    screen_->WaveInDevice = FileInput(std::string(c.what) + ".wav", c.amplitude);
    screen_->FillDeviceLists();
    screen_->Show();
    screen_->btnTestInputClick(nullptr);
    ASSERT_TRUE(screen_->InputTestRunning());
    EXPECT_TRUE(screen_->levelSound->Visible());
    Capture();
    if (c.loud) {
      EXPECT_GT(screen_->levelSound->Progress(), 0);
      EXPECT_EQ(screen_->TallestDrawnBin(), kToneBin);
    } else {
      EXPECT_EQ(screen_->levelSound->Progress(), 0);
    }
    screen_->btnTestInputClick(nullptr);
    EXPECT_FALSE(screen_->levelSound->Visible());
    screen_->Hide();
  }
}

// The gauge follows the loudest bin on a logarithmic scale: a bin of 1.0
// fills it (100), one of 0.5 gives trunc(ln 51 x 100 / ln 101) = 85. A
// constant input at -1 or -0.5 of full scale puts all of it in bin 0.
TEST_F(AudioDeviceScreenTest, TheGaugeIsFullAtAPeakOfOne) {
  struct Case {
    const char* what;
    float level;
    int gauge;
  };
  for (const Case& c : {Case{"full", -1.0f, 100}, Case{"half", -0.5f, 85}}) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.file(std::string(c.what) + ".wav");
    testsupport::WriteFile(path, testsupport::WavBytes(std::vector<float>(2 * kRate, c.level), kRate, 1, 16));
    screen_->WaveInDevice = int(WaveInAddFileDevice(path, TWaveFilePace::RealTime));
    screen_->FillDeviceLists();
    screen_->Show();
    screen_->btnTestInputClick(nullptr);
    ASSERT_TRUE(screen_->InputTestRunning());
    Capture();
    EXPECT_EQ(screen_->levelSound->Progress(), c.gauge);
    screen_->btnTestInputClick(nullptr);
    screen_->Hide();
  }
}

TEST_F(AudioDeviceScreenTest, ChoosingAnotherInputStopsTheTest) {
  const int first = FileInput("one.wav", 0.5f);
  const int second = FileInput("two.wav", 0.5f);
  screen_->WaveInDevice = first;
  screen_->FillDeviceLists();
  screen_->btnTestInputClick(nullptr);
  ASSERT_TRUE(screen_->InputTestRunning());
  screen_->lbxWaveIn->SetItemIndex(second);
  screen_->lbxWaveInClick(nullptr);
  EXPECT_FALSE(screen_->InputTestRunning());
  EXPECT_EQ(screen_->WaveInDevice, second);
}

TEST_F(AudioDeviceScreenTest, AnUnreadableMixerLeavesTheInputSliderAloneAndDisabled) {
  screen_->WaveInDevice = FileInput("mixer.wav", 0.0f);
  screen_->FillDeviceLists();
  screen_->timerAudioTimer(nullptr);
  EXPECT_TRUE(screen_->sliderWaveInVolume->Enabled());
  EXPECT_EQ(screen_->sliderWaveInVolume->Value(), 100) << "a new device is at full volume";
  screen_->WaveInDevice = 99;  // no such card
  screen_->sliderWaveInVolume->SetValue(30);
  screen_->timerAudioTimer(nullptr);
  EXPECT_FALSE(screen_->sliderWaveInVolume->Enabled());
  EXPECT_EQ(screen_->sliderWaveInVolume->Value(), 30);
}

// The timer looks at the input volume ten times a second; the card's mixer
// is read once while the screen shows (and once more for another input),
// and let go when the screen closes.
TEST_F(AudioDeviceScreenTest, TheMixerIsReadOnceWhileTheScreenShowsNotAtEveryTick) {
  const int first = FileInput("held.wav", 0.5f);
  const int second = FileInput("other.wav", 0.5f);
  screen_->WaveInDevice = first;
  SetMicrophoneVolume(first, true, PercentToMixerValue(40));
  const unsigned before = MixerDeviceReads();
  screen_->FillDeviceLists();
  Capture();  // a second: ten ticks
  EXPECT_EQ(screen_->sliderWaveInVolume->Value(), 40) << "the ticks show the input's volume";
  EXPECT_EQ(MixerDeviceReads() - before, 1u);

  screen_->lbxWaveIn->SetItemIndex(second);
  screen_->lbxWaveInClick(nullptr);
  Capture();
  EXPECT_EQ(MixerDeviceReads() - before, 2u);

  bool canClose = true;
  screen_->OnCloseQuery(screen_, canClose);
  GetMicrophoneVolume(second, true);  // nobody holds it now: read anew
  EXPECT_EQ(MixerDeviceReads() - before, 3u);
}

// The skin's pictures of the screen's switch and of the input test button,
// each of its own colour.
using skinfixtures::SolidBmp;
constexpr TColor kClickOn = TColor(0x20A020), kClickOff = TColor(0x2020A0);
TColor TestPicture(bool running, int state) { return TColor((running ? 0x00C000 : 0xC00000) + 0x20 * (state + 1)); }
const char* const kTestPictureStates[3] = {"up", "down", "active"};

class AudioDeviceScreenSkinTest : public AudioDeviceScreenTest {
 protected:
  void SetUp() override {
    AudioDeviceScreenTest::SetUp();
    skinfixtures::TEntries entries = {{"btn-audioparm-clic-on.bmp", SolidBmp(76, 36, kClickOn, clFuchsia)},
                                      {"btn-audioparm-clic-off.bmp", SolidBmp(76, 36, kClickOff, clFuchsia)},
                                      {"btn-audioparm-ok-up.bmp", SolidBmp(104, 55, clSilver, clFuchsia)}};
    for (const bool running : {true, false})
      for (int state = 0; state < 3; ++state)
        entries.push_back(
            {std::string("btn-audioparm-") + (running ? "on-" : "off-") + kTestPictureStates[state] + ".bmp",
             SolidBmp(104, 55, TestPicture(running, state), clFuchsia)});
    OpenSkin(entries);
    screen_->ApplyAudioParamsSkin(&pack_, DEFAULT_CHARSET, true);
  }
  // Clicks a point of the screen as the user does.
  void ClickScreen(int x, int y) {
    InjectClick(ClientPointOnDesktop(screen_->Handle(), TPoint{x, y}));
    Pump();
  }
};

TEST_F(AudioDeviceScreenSkinTest, TheInputTestButtonShowsTheOnPicturesOnlyWhileTheTestRuns) {
  screen_->WaveInDevice = FileInput("pictures.wav", 0.5f);
  screen_->FillDeviceLists();
  screen_->Show();
  InjectMouseMove(ClientPointOnDesktop(screen_->Handle(), TPoint{5, 5}));
  Pump();
  TepBMPButton* button = screen_->btnTestInput;
  for (const bool running : {false, true, false}) {
    SCOPED_TRACE(running ? "running" : "not running");
    if (screen_->InputTestRunning() != running) screen_->btnTestInputClick(nullptr);
    Pump();
    TBitmap* glyphs[3] = {button->UpGlyph(), button->DownGlyph(), button->ActiveGlyph()};
    for (int state = 0; state < 3; ++state)
      EXPECT_EQ(glyphs[state]->Canvas()->Pixel(50, 20), TestPicture(running, state)) << kTestPictureStates[state];
    EXPECT_EQ(PixelOf(screen_, button->Left() + 50, button->Top() + 20), ColorToRGB(TestPicture(running, 0)));
    // The gauge and the spectrum show only while the test runs.
    EXPECT_EQ(screen_->levelSound->Visible(), running);
    EXPECT_EQ(screen_->paintSpectrum->Left(), running ? 600 : 900);
  }
  screen_->Hide();
}

TEST_F(AudioDeviceScreenSkinTest, TheClickSoundSwitchIsTakenOnlyByOk) {
  struct Case {
    bool handedOver;
    bool byOk;
    bool expected;
  };
  for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}}) {
    SCOPED_TRACE(std::string(c.handedOver ? "on" : "off") + (c.byOk ? ", OK" : ", closed"));
    screen_->ClickSoundsOn = c.handedOver;
    screen_->FillDeviceLists();
    AnswerModal(
        screen_, [&] { return screen_->ShowModal(); },
        [&] {
          EXPECT_EQ(PixelOf(screen_, 40 + 38, 464 + 18), ColorToRGB(c.handedOver ? kClickOn : kClickOff));
          ClickScreen(40 + 38, 464 + 18);  // the switch flips
          EXPECT_EQ(screen_->btnClickSound->State() == TepBMPSwitch::sOn, !c.handedOver);
          if (c.byOk)
            ClickScreen(656 + 52, 524 + 27);
          else
            screen_->Close();
        });
    EXPECT_EQ(screen_->ClickSoundsOn, c.expected);
  }
}

TEST_F(AudioDeviceScreenTest, EveryCloseStopsTheTestsAndTheTimer) {
  const int device = int(AddMidiRecordingDevice("close recorder"));
  screen_->MidiOutDevice = device;
  screen_->WaveInDevice = FileInput("close.wav", 0.5f);
  screen_->FillDeviceLists();
  AnswerModal(
      screen_, [&] { return screen_->ShowModal(); },
      [&] {
        screen_->btnTestMidiClick(nullptr);
        screen_->btnTestInputClick(nullptr);
        ASSERT_TRUE(screen_->InputTestRunning());
        ASSERT_TRUE(player_.IsOpen());
        screen_->Close();
      });
  EXPECT_FALSE(screen_->Visible());
  EXPECT_FALSE(screen_->InputTestRunning());
  EXPECT_FALSE(screen_->levelSound->Visible());
  EXPECT_FALSE(screen_->timerAudio->Enabled());
  ExpectChordSilenced(device);
}

}  // namespace
