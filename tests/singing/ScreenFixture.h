// What the tests of the singing screen share: a headless desktop in driven
// time, a program folder of the test's own, the screen and the high-score
// dialog made as the program makes them, a recording MIDI device, songs at
// one tick a millisecond written to files, and a script that acts on the
// screen at given times while it runs modally (and answers the high-score
// dialog when it comes up).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue/MemoryEntry.h"
#include "engine/playback/MidiOutPlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Timer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MidiRecorder.h"
#include "platform/media/WaveInFileDevice.h"
#include "singing/HiScoreDialog.h"
#include "singing/PlayerLauncher.h"
#include "singing/SingingScreen.h"
#include "skinctl/BmpButton.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/tools/singoffline/SungSong.h"
#include "tests/singing/HeadlessScreen.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/stage/StagePictures.h"

namespace screentest {

using sungsong::Note;
using sungsong::MelodyWav;
using sungsong::ScaleNotes;
using sungsong::SongBytes;

// Colours of JPEG pictures come back near, not equal.
inline bool NearColour(TColor actual, TColor expected, int tolerance = 24) {
  for (int shift : {0, 8, 16}) {
    const int a = int((actual >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}

class ScreenFixture : public stagetest::HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    if (recorder_ == 0u) recorder_ = AddMidiRecordingDevice("singing screen test");
    SetProgramPathOverride(dir_.file("Larkspur"));
    stagepictures::MakeStagePlugins(dir_.path(), 160, 80);
    ResetSingingScreenProcessState();
    Application->OnException = [this](const std::exception& e) { errors_.push_back(e.what()); };
  }
  void TearDown() override {
    script_.reset();
    Application->ResetForTests();
    frmMidiLab = nullptr;
    frmHiScore = nullptr;
    driven_.reset();
    WaveInRemoveFileDevices();
    Application->OnException = nullptr;
    SetProgramPathOverride("");
    HeadlessScreen::TearDown();
  }

  // The screen and the dialog, in driven time from startMs.
  void MakeScreen(uint64_t startMs = TDrivenClockScope::kDefaultStartMs) {
    driven_.emplace(startMs);
    Application->CreateForm(frmHiScore);
    Application->CreateForm(frmMidiLab);
  }

  std::string WriteSong(const std::vector<Note>& notes, const std::string& name = "song.mid", int tailMs = 0) {
    const std::string path = dir_.file(name);
    testsupport::WriteFile(path, SongBytes(notes, tailMs));
    return path;
  }
  // A wave input device playing the WAV at real-time pace.
  int WaveDevice(const std::string& wavBytes, const std::string& name = "voice.wav") {
    const std::string path = dir_.file(name);
    testsupport::WriteFile(path, wavBytes);
    return int(WaveInAddFileDevice(path, TWaveFilePace::RealTime));
  }
  // A wave input that only hears silence.
  int SilentDevice() { return WaveDevice(MelodyWav({}, 11025, 100), "silence.wav"); }
  // A skin folder "data/skins/<name>/" with a preview, its ini text and,
  // when given, the bytes of its "playerBkg.jpg". Folder skins need
  // SetSkinFoldersAllowed(true).
  void SkinFolder(const std::string& name, const std::string& ini, const std::string& background = "") {
    const std::string folder = dir_.file("data/skins/" + name + "/");
    ForceDirectories(folder);
    TBitmap preview;
    preview.SetSize(4, 4);
    TPicture picture;
    picture.SetGraphic(&preview);
    picture.SaveToFile(folder + "skin.bmp");
    testsupport::WriteFile(folder + "skin.ini", ini);
    if (!background.empty()) testsupport::WriteFile(folder + "playerBkg.jpg", background);
  }
  // A catalogue entry whose one location is path.
  std::unique_ptr<TMidiMemoryEntry> EntryFor(const std::string& path) {
    auto record = std::make_unique<TMidiEntry>();
    record->Locations.push_back(path);
    record->Title = "Song";
    return std::make_unique<TMidiMemoryEntry>(1, 1, std::move(record));
  }

  // What the script does at ms after the song started.
  struct Step {
    uint32_t at;
    std::function<void()> act;
  };
  // Runs steps while the screen shows; answers the high-score dialog with
  // Replay replays times, then with the return button. Each score the
  // dialog was shown with lands in scores_.
  void Script(std::vector<Step> steps, int replays = 0) {
    script_ = std::make_unique<TTimer>(nullptr);
    script_->SetInterval(10);
    steps_ = std::move(steps);
    replays_ = replays;
    scriptStart_ = GetTickCount();
    script_->SetOnTimer([this](TObject*) { RunScript(); });
    script_->SetEnabled(true);
  }

  void RunScript() {
    const uint32_t now = GetTickCount() - scriptStart_;
    while (!steps_.empty() && steps_.front().at <= now) {
      const auto act = steps_.front().act;
      steps_.erase(steps_.begin());
      act();
    }
    if (frmHiScore && frmHiScore->Modal() && frmHiScore->ModalResult() == mrNone) {
      scores_.push_back(frmHiScore->NewScore());
      if (replays_ > 0) {
        --replays_;
        frmHiScore->btnOkClick(frmHiScore->btnReplay);
        scriptStart_ = GetTickCount();
      } else {
        frmHiScore->btnOkClick(frmHiScore->btnOk);
      }
    }
  }

  // Sings the entry: the launcher runs until the screen closes.
  void Sing(TMidiMemoryEntry* entry, int waveIn, bool extra = false) {
    LaunchPlayer(&player_, int(recorder_), waveIn, entry, extra);
  }

  std::vector<TRecordedMidiMessage> Recording() const { return MidiRecording(recorder_); }
  // Controller messages number on all 16 channels, in the order sent.
  std::vector<int> ControllerSweeps(int controller) const {
    std::vector<int> channels;
    for (const TRecordedMidiMessage& m : Recording())
      if ((m.status & 0xF0) == 0xB0 && m.data1 == controller) channels.push_back(m.status & 0x0F);
    return channels;
  }

  static inline unsigned recorder_ = 0;
  testsupport::TempDir dir_;
  std::optional<TDrivenClockScope> driven_;
  TMidiOutPlayer player_;
  std::unique_ptr<TTimer> script_;
  std::vector<Step> steps_;
  int replays_ = 0;
  uint32_t scriptStart_ = 0;
  std::vector<int> scores_;
  std::vector<std::string> errors_;
};

}  // namespace screentest
