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

#include "engine/MemoryEntry.h"
#include "engine/MidiOutPlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Timer.h"
#include "platform/media/MidiRecorder.h"
#include "platform/media/WaveInFileDevice.h"
#include "singing/HiScoreDialog.h"
#include "singing/PlayerLauncher.h"
#include "singing/SingingScreen.h"
#include "skinctl/BmpButton.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/singing/HeadlessScreen.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/stage/StagePictures.h"

namespace screentest {

struct Note {
  int start, length, pitch;
};

// A song at one tick a millisecond: track 0 the tempo, track 1 the melody on
// channel 0, track 2 a syllable at the start of each note, every fourth
// beginning a line. The melody is found from eleven syllables on.
inline std::string SongBytes(const std::vector<Note>& notes, int tailMs = 0) {
  midi_test::TrackBytes tempo, melody, lyrics;
  tempo.Tempo(0, 1000000).End();
  int at = 0;
  for (const Note& n : notes) {
    melody.NoteOn(uint32_t(n.start - at), 0, uint8_t(n.pitch), 100);
    melody.NoteOff(uint32_t(n.length), 0, uint8_t(n.pitch));
    at = n.start + n.length;
  }
  melody.End(uint32_t(tailMs));
  at = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    lyrics.Lyric(uint32_t(notes[i].start - at), i % 4 == 0 ? "/la " : "la ");
    at = notes[i].start;
  }
  lyrics.End();
  return midi_test::Song(1, 1000, {tempo, melody, lyrics});
}

// count notes of lengthMs on a rising scale, gapMs apart, from 500 ms.
inline std::vector<Note> ScaleNotes(int count, int lengthMs, int gapMs = 200) {
  static const int kScale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  std::vector<Note> notes;
  for (int i = 0; i < count; ++i) notes.push_back({500 + i * (lengthMs + gapMs), lengthMs, kScale[i % 8]});
  return notes;
}

// Steady harmonic tones (fundamental and four overtones) at the notes' times,
// silence between, as a mono 16-bit WAV; shift moves every note by semitones.
inline std::string MelodyWav(const std::vector<Note>& notes, int rate, int lengthMs, int shift = 0) {
  std::vector<float> samples(size_t(int64_t(lengthMs) * rate / 1000), 0.0f);
  for (const Note& n : notes) {
    const double hz = 440.0 * std::pow(2.0, (n.pitch + shift - 69) / 12.0);
    const int64_t first = int64_t(n.start) * rate / 1000;
    const int64_t last = std::min<int64_t>(int64_t(n.start + n.length) * rate / 1000, int64_t(samples.size()));
    for (int64_t i = first; i < last; ++i) {
      double v = 0;
      for (int h = 1; h <= 5; ++h) v += 0.5 / h * std::sin(2 * std::numbers::pi * hz * h * double(i - first) / rate);
      samples[size_t(i)] = float(v * 0.5);
    }
  }
  return testsupport::WavBytes(samples, rate, 1, 16);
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
