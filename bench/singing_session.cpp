// The singing screen at work, headless and in driven time:
// - a whole song sung offline (sing_offline's run: the screen, the sequencer,
//   the WAV input at real-time pace, the analysis, the lane), as song seconds
//   per second of wall time;
// - the sequencer's synchronised call on a dense song (about 500 events a
//   second), per event, and per sentence change with the lyric redraw;
// - the same call on a song of 20,000 syllables sung at one time, per event:
//   the sentences cut from them all start at once and the lyric viewer
//   steps over them to the last; and on one whose first syllable is 140 KB
//   long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/playback/PlayPointer.h"
#include "engine/playback/ThreadPlayer.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/ui/Edit.h"
#include "singing/LyricViewer.h"
#include "singing/SingingScreen.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/singoffline/SingOffline.h"
#include "tests/tools/singoffline/SungSong.h"

namespace {

using sungsong::Note;

void SingThreeMinutes(benchmark::State& state) {
  setenv("LARKSPUR_HEADLESS", "1", 1);
  testsupport::TempDir dir;
  const std::vector<Note> notes = sungsong::ScaleNotes(105, 1500);
  const int songMs = notes.back().start + notes.back().length;
  TSingOfflineOptions options;
  options.song = dir.file("song.mid");
  options.wav = dir.file("voice.wav");
  testsupport::WriteFile(options.song, sungsong::SongBytes(notes));
  testsupport::WriteFile(options.wav, sungsong::MelodyWav(notes, 11025, songMs + 1000));
  std::string out, error;
  for (auto _ : state) {
    if (RunSingOffline(options, out, error) != 0) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out);
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(songMs) / 1000 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SingThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// A dense song: a melody note and syllable every 100 ms, every fourth
// starting a line, over an accompaniment note every 4 ms on channel 1.
std::string DenseSong(int seconds) {
  midi_test::TrackBytes tempo, melody, lyrics, backing;
  tempo.Tempo(0, 1000000).End();
  for (int i = 0; i < seconds * 10; ++i) {
    melody.NoteOn(i == 0 ? 100 : 10, 0, uint8_t(60 + i % 12), 100).NoteOff(90, 0, uint8_t(60 + i % 12));
    lyrics.Lyric(i == 0 ? 100 : 100, i % 4 == 0 ? "/la " : "la ");
  }
  for (int i = 0; i < seconds * 250; ++i) backing.NoteOn(i == 0 ? 100 : 2, 1, 40, 80).NoteOff(2, 1, 40);
  melody.End();
  lyrics.End();
  backing.End();
  return midi_test::Song(1, 1000, {tempo, melody, lyrics, backing});
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(p * double(v.size() - 1))];
}

// A melody note with `syllables` syllables at its start and one more a
// second later, with no line break: the sentences cut from them all start
// at once (some 1,500 for 20,000 syllables). The first syllable is
// `firstLength` characters long.
std::string OneLongLineSong(int syllables, int firstLength) {
  midi_test::TrackBytes tempo, melody, lyrics;
  tempo.Tempo(0, 1000000).End();
  melody.NoteOn(100, 0, 60, 100).NoteOff(1000, 0, 60).End();
  lyrics.Lyric(100, std::string(size_t(firstLength), 'a'));
  for (int i = 1; i < syllables; ++i) lyrics.Lyric(0, "la ");
  lyrics.Lyric(1000, "end ").End();
  return midi_test::Song(1, 1000, {tempo, melody, lyrics});
}

// Plays the song at path through the screen's synchronised call, event by
// event, and times each call: a sentence change with the lyric lines'
// repaint goes to perSentence, every other event to perEvent.
void TimePlayerTicks(benchmark::State& state, const std::string& path, std::vector<double>& perEvent,
                     std::vector<double>& perSentence) {
  TDisplay::ResetHeadless("1024x768");
  {
    TDrivenClockScope driven;
    Application->OnException = [](const std::exception&) {};  // no stage pictures here
    Application->CreateForm(frmMidiLab);
    frmMidiLab->Show();
    frmMidiLab->edtFileName->SetText(path);
    const TMidiFile& file = TfrmMidiLab::SongFile();
    for (auto _ : state) {
      frmMidiLab->btnPlayClick(nullptr);
      frmMidiLab->PlayerThread()->PausePlayback();
      // The song start's repaints, which the message loop runs long before
      // the first sentence is due.
      for (int i = 0; i < 4; ++i) MainLoop().ProcessMessages();
      TPlayPointer& pointer = *frmMidiLab->PlayPointer();
      while (file.NextEvent(pointer.CurrentEvent, pointer)) {
        const int sentence = frmMidiLab->LyricViewer()->CurrentSentence();
        const auto start = std::chrono::steady_clock::now();
        frmMidiLab->OnPlayerTick();
        const bool changed = frmMidiLab->LyricViewer()->CurrentSentence() != sentence;
        if (changed) MainLoop().ProcessMessages();  // the lyric lines' repaint
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        (changed ? perSentence : perEvent).push_back(us);
      }
      frmMidiLab->PlayerThread()->ResumePlayback();
      frmMidiLab->btnPlayClick(nullptr);
    }
    Application->ResetForTests();
  }
}


void PlayerTickDenseSong(benchmark::State& state) {
  setenv("LARKSPUR_HEADLESS", "1", 1);
  testsupport::TempDir dir;
  SetProgramPathOverride(dir.file("Larkspur"));
  const std::string path = dir.file("dense.mid");
  testsupport::WriteFile(path, DenseSong(30));
  std::vector<double> perEvent, perSentence;
  TimePlayerTicks(state, path, perEvent, perSentence);
  SetProgramPathOverride("");
  state.counters["events"] = double(perEvent.size() + perSentence.size());
  state.counters["event_median_us"] = Percentile(perEvent, 0.5);
  state.counters["event_p99_us"] = Percentile(perEvent, 0.99);
  state.counters["sentence_median_us"] = Percentile(perSentence, 0.5);
  state.counters["sentence_p90_us"] = Percentile(perSentence, 0.9);
  state.counters["sentence_max_us"] = Percentile(perSentence, 1.0);
}
BENCHMARK(PlayerTickDenseSong)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Arguments: the syllables, the length of the first one.
void PlayerTickOneLongLine(benchmark::State& state) {
  setenv("LARKSPUR_HEADLESS", "1", 1);
  testsupport::TempDir dir;
  SetProgramPathOverride(dir.file("Larkspur"));
  const std::string path = dir.file("longline.mid");
  testsupport::WriteFile(path, OneLongLineSong(int(state.range(0)), int(state.range(1))));
  std::vector<double> perEvent, perSentence;
  TimePlayerTicks(state, path, perEvent, perSentence);
  SetProgramPathOverride("");
  double total = 0;
  for (double us : perEvent) total += us;
  for (double us : perSentence) total += us;
  state.counters["events"] = double(perEvent.size() + perSentence.size());
  state.counters["event_median_us"] = Percentile(perEvent, 0.5);
  state.counters["event_max_us"] = Percentile(perEvent, 1.0);
  state.counters["song_total_ms"] = total / 1000;
}
BENCHMARK(PlayerTickOneLongLine)
    ->Args({5000, 3})        // a quarter of it: the time per event should not grow with the line
    ->Args({20000, 3})       // the line of 20,000 syllables
    ->Args({2000, 140000})   // its first syllable alone 140 KB
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace
