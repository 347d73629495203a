/*
 * Sings one song through the singing screen offline. RunSingOffline first checks that the song
 * yields a catalogue entry and loads as a MIDI file, and that the WAV reads. Then, in a temporary
 * program folder and under driven time, it registers the WAV as an input device and has Sing
 * create the forms, set the callbacks and launch the player. The callbacks fill a TRun, which
 * Output turns into text together with the screen's song state. A failure at any step gives status
 * 1, with its reason in error.
 */
#include "tests/tools/singoffline/SingOffline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue/MemoryEntry.h"
#include "engine/catalogue/MidiEntry.h"
#include "engine/playback/MidiOutPlayer.h"
#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "engine/song/SongKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Stream.h"
#include "platform/core/Timer.h"
#include "platform/media/MidiRecorder.h"
#include "platform/media/WavFile.h"
#include "platform/media/WaveInFileDevice.h"
#include "singing/BackgroundMenu.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "singing/HiScoreDialog.h"
#include "singing/PlayerLauncher.h"
#include "singing/SingingScreen.h"
#include "singing/StageDisplays.h"
#include "skinctl/BmpButton.h"

namespace {

// The song's entry as the import makes it; null with the reason in error.
std::unique_ptr<TMidiMemoryEntry> EntryOf(const std::string& path, std::string& error) {
  // The import's entry builder alone is not enough: a full load follows, whose ErrorText explains
  // a song the builder took but the loader refuses. Any exception's text becomes the reason.
  try {
    const uint32_t crc = Crc32OfFile(path);
    std::unique_ptr<TMidiEntry> record = CreateEntryFromMidiFile(path, crc);
    if (!record) {
      error = "not a MIDI song";
      return nullptr;
    }
    TMidiFile probe;
    if (probe.LoadFromFile(path) != 0) {
      error = probe.ErrorText;
      return nullptr;
    }
    // The memory entry takes the record over, with its file size and the CRC computed above.
    return std::make_unique<TMidiMemoryEntry>(record->FileSize, crc, std::move(record));
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

bool WavReadable(const std::string& path, std::string& error) {
  try {
    TFileStream stream(path, fmOpenRead);
    TWavReader reader(stream);
    // Only a positive sample rate and channel count pass; a header that reads with zeros falls
    // through to "not a WAV file".
    if (reader.SampleRate() > 0 && reader.Channels() > 0) return true;
    error = "not a WAV file";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

// A program folder of the run's own: the ini, and nothing the stage would
// read, so the black screen is the only background.
class TRunFolder {
 public:
  explicit TRunFolder(const std::string& ini) {
    char pattern[] = "/tmp/sing-offline-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place and returns it, so made points into the
    // local array and is copied into path_.
    const char* made = mkdtemp(pattern);
    if (!made) throw Exception("cannot make a temporary folder");
    path_ = made;
    // With no ini the folder stays empty, and the audio keys take their defaults.
    if (!ini.empty()) {
      TFileStream in(ini, fmOpenRead | fmShareDenyWrite);  // a shared lock: runs side by side read one file
      TFileStream out(path_ + "/Larkspur.ini", fmCreate);
      out.CopyFrom(in, 0);
    }
    SetProgramPathOverride(path_ + "/Larkspur");
  }
  ~TRunFolder() {
    // The override is cleared first; only the copied ini is deleted before the folder is removed.
    SetProgramPathOverride("");
    DeleteFile(path_ + "/Larkspur.ini");
    RemoveDir(path_);
  }

 private:
  std::string path_;
};

struct TRun {
  std::vector<std::string> frames;
  std::string result;
};

void Sing(TMidiMemoryEntry* entry, int waveIn, TRun& run) {
  // The disco photo the screen starts with has no pictures here: the black
  // stage takes its place, which is what the run wants.
  Application->OnException = [](const std::exception&) {};
  Application->CreateForm(frmHiScore);
  Application->CreateForm(frmMidiLab);
  SelectDisplayPlugin(frmMidiLab, skBlackScreen, "");
  Application->OnException = [](const std::exception& e) { std::fprintf(stderr, "%s\n", e.what()); };

  frmMidiLab->OnVoiceFrame = [&run](const TVoiceFrame& f) {
    char line[128];
    // StartSample * 1000 / Rate turns a sample index into milliseconds; for example, sample 88200
    // at 44100 Hz gives 2000.
    std::snprintf(line, sizeof line, "frame %lld %d %d %d %d %d", static_cast<long long>(f.StartSample * 1000 / f.Rate),
                  f.Time, f.PitchClass, f.Octave, f.Note, f.Hit ? 1 : 0);
    run.frames.push_back(line);
  };
  frmMidiLab->OnAfterSong = [&run](int score) {
    const CDisplayMovie* display = frmMidiLab->BarViewer()->Display();
    char line[128];
    // A null display prints 0 hits and 0 misses.
    std::snprintf(line, sizeof line, "result %d %d %d %d", display ? display->Hits() : 0,
                  display ? display->Misses() : 0, score, frmMidiLab->BarViewer()->GetAccuracy());
    run.result = line;
  };
  // The return button, once the dialog is up.
  TTimer answer(nullptr);
  answer.SetInterval(50);
  answer.SetOnTimer([](TObject*) {
    // Presses OK only while the high-score dialog is modal and has no result yet. The check runs
    // every 50 ms for as long as the local timer exists, that is, until Sing returns.
    if (frmHiScore->Modal() && frmHiScore->ModalResult() == mrNone) frmHiScore->btnOkClick(frmHiScore->btnOk);
  });
  answer.SetEnabled(true);

  TMidiOutPlayer player;
  const unsigned recorder = AddMidiRecordingDevice("sing_offline");
  LaunchPlayer(&player, int(recorder), waveIn, entry, false);
}

std::string Output(const TRun& run, const TMidiMemoryEntry& entry) {
  const TMidiFile& file = TfrmMidiLab::SongFile();
  char line[128];
  std::snprintf(line, sizeof line, "song %d %d %d %zu %zu\n", entry.Entry->Length, file.MelodyTrack,
                file.MelodyChannel, frmMidiLab->LyricManager()->sentences.size(),
                frmMidiLab->BarViewer()->Events().size());
  std::string out = line;
  // Every frame line ends in a newline. The result line always comes last, and it is empty when
  // the after-song callback never ran.
  for (const std::string& frame : run.frames) out += frame + "\n";
  return out + run.result + "\n";
}

}  // namespace

int RunSingOffline(const TSingOfflineOptions& o, std::string& out, std::string& error) {
  // The song and the WAV are checked before any folder, clock or device is set up. The reason
  // given is prefixed with the path that failed.
  std::unique_ptr<TMidiMemoryEntry> entry = EntryOf(o.song, error);
  if (!entry) {
    error = o.song + ": " + error;
    return 1;
  }
  if (!WavReadable(o.wav, error)) {
    error = o.wav + ": " + error;
    return 1;
  }
  try {
    TRunFolder folder(o.ini);
    TRun run;
    // Locals are destroyed in reverse order, so driven time ends before the folder and its path
    // override go.
    TDrivenClockScope driven(o.clockStart);
    const int waveIn = int(WaveInAddFileDevice(o.wav, TWaveFilePace::RealTime));
    Sing(entry.get(), waveIn, run);
    out = Output(run, *entry);
    // Output has to come before the reset, since it reads the screen's song, lyrics and events. An
    // exception skips the reset and the device removal.
    Application->ResetForTests();
    WaveInRemoveFileDevices();
    return 0;
  } catch (const std::exception& e) {
    error = e.what();
    return 1;
  }
}
