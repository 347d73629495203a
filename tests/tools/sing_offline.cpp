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
#include <string>
#include <vector>

#include "tests/tools/singoffline/SingOffline.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sing_offline SONG WAV [--ini FILE] [--clock-start MS]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, TSingOfflineOptions& o) {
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

}  // namespace

int main(int argc, char** argv) {
  TSingOfflineOptions o;
  if (!ParseOptions(argc, argv, o)) return Usage();
  setenv("LARKSPUR_HEADLESS", "1", 1);
  std::string out, error;
  const int status = RunSingOffline(o, out, error);
  if (status != 0) {
    std::fprintf(stderr, "sing_offline: %s\n", error.c_str());
    return status;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
