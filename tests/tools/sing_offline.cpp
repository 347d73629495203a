// sing_offline SONG WAV [--ini FILE] [--clock-start MS]
// Sings SONG with WAV as the singer, headless, through the real singing
// screen: the song's catalogue entry is built as the import builds it and
// played with the player launcher; the MIDI goes to a recording device, the
// WAV comes through a WAV-file input at real-time pace, the analysis takes
// FILE's seven audio keys (defaults without one), the stage is the black
// screen, and time is driven (from MS when given, to try the 32-bit wrap
// of the tick counter). The high-score dialog is answered with the return
// button. Prints, one item a line:
//   song <length ms> <melody track> <melody channel> <sentences> <song event count>
//   frame <start ms> <t ms> <class> <octave> <note> <hit>     (each analysed frame)
//   result <hits> <misses> <score> <accuracy>
// A song that does not load or a WAV that cannot be read: a message on
// standard error, nothing on standard output, exit status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/LyricManager.h"
#include "engine/MemoryEntry.h"
#include "engine/MidiEntry.h"
#include "engine/MidiFile.h"
#include "engine/MidiOutPlayer.h"
#include "engine/SongKey.h"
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

struct Options {
  std::string song;
  std::string wav;
  std::string ini;
  uint64_t clockStart = TDrivenClockScope::kDefaultStartMs;
};

int Usage() {
  std::fprintf(stderr, "usage: sing_offline SONG WAV [--ini FILE] [--clock-start MS]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ini" && i + 1 < argc) {
      o.ini = argv[++i];
    } else if (arg == "--clock-start" && i + 1 < argc) {
      o.clockStart = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 2) return false;
  o.song = plain[0];
  o.wav = plain[1];
  return true;
}

// The song's entry as the import makes it; null with the reason in error.
std::unique_ptr<TMidiMemoryEntry> EntryOf(const std::string& path, std::string& error) {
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
    const char* made = mkdtemp(pattern);
    if (!made) throw Exception("cannot make a temporary folder");
    path_ = made;
    if (!ini.empty()) {
      TFileStream in(ini, fmOpenRead);
      TFileStream out(path_ + "/Larkspur.ini", fmCreate);
      out.CopyFrom(in, 0);
    }
    SetProgramPathOverride(path_ + "/Larkspur");
  }
  ~TRunFolder() {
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
    std::snprintf(line, sizeof line, "frame %lld %d %d %d %d %d", static_cast<long long>(f.StartSample * 1000 / f.Rate),
                  f.Time, f.PitchClass, f.Octave, f.Note, f.Hit ? 1 : 0);
    run.frames.push_back(line);
  };
  frmMidiLab->OnAfterSong = [&run](int score) {
    const CDisplayMovie* display = frmMidiLab->BarViewer()->Display();
    char line[128];
    std::snprintf(line, sizeof line, "result %d %d %d %d", display ? display->Hits() : 0,
                  display ? display->Misses() : 0, score, frmMidiLab->BarViewer()->GetAccuracy());
    run.result = line;
  };
  // The return button, once the dialog is up.
  TTimer answer(nullptr);
  answer.SetInterval(50);
  answer.SetOnTimer([](TObject*) {
    if (frmHiScore->Modal() && frmHiScore->ModalResult() == mrNone) frmHiScore->btnOkClick(frmHiScore->btnOk);
  });
  answer.SetEnabled(true);

  TMidiOutPlayer player;
  const unsigned recorder = AddMidiRecordingDevice("sing_offline");
  LaunchPlayer(&player, int(recorder), waveIn, entry, false);
}

void Print(const TRun& run, const TMidiMemoryEntry& entry) {
  const TMidiFile& file = TfrmMidiLab::SongFile();
  std::printf("song %d %d %d %zu %zu\n", entry.Entry->Length, file.MelodyTrack, file.MelodyChannel,
              frmMidiLab->LyricManager()->sentences.size(), frmMidiLab->BarViewer()->Events().size());
  for (const std::string& line : run.frames) std::printf("%s\n", line.c_str());
  std::printf("%s\n", run.result.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return Usage();
  setenv("LARKSPUR_HEADLESS", "1", 1);
  std::string error;
  std::unique_ptr<TMidiMemoryEntry> entry = EntryOf(o.song, error);
  if (!entry) {
    std::fprintf(stderr, "sing_offline: %s: %s\n", o.song.c_str(), error.c_str());
    return 1;
  }
  if (!WavReadable(o.wav, error)) {
    std::fprintf(stderr, "sing_offline: %s: %s\n", o.wav.c_str(), error.c_str());
    return 1;
  }
  try {
    TRunFolder folder(o.ini);
    TRun run;
    {
      TDrivenClockScope driven(o.clockStart);
      const int waveIn = int(WaveInAddFileDevice(o.wav, TWaveFilePace::RealTime));
      Sing(entry.get(), waveIn, run);
      Print(run, *entry);
      Application->ResetForTests();
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sing_offline: %s\n", e.what());
    return 1;
  }
}
