// sung_voice NOTES OUT.wav [--female] [--cents C] [--level DBFS]
//           [--kind voice|breath|noise|silence] [--seed N] [--length MS]
// Writes a singer (tests/tools/singoffline/SungVoice.h) singing the notes
// of NOTES, one "start-ms length-ms midi-note" a line, as a mono 16-bit WAV
// at 11025 Hz, a second longer than the last note unless --length says.
// Prints the octaves the voice moved the song by: "shift <semitones>".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/SoundFixtures.h"
#include "tests/tools/singoffline/SungVoice.h"

namespace {

constexpr int kRate = 11025;

int Usage() {
  std::fprintf(stderr,
               "usage: sung_voice NOTES OUT.wav [--female] [--cents C] [--level DBFS]"
               " [--kind voice|breath|noise|silence] [--seed N] [--length MS]\n");
  return 2;
}

bool ReadNotes(const std::string& path, std::vector<sungvoice::Note>& notes) {
  std::ifstream in(path);
  if (!in) return false;
  sungvoice::Note n{};
  while (in >> n.start >> n.length >> n.pitch) notes.push_back(n);
  return in.eof() && !notes.empty();
}

bool ParseKind(const std::string& word, sungvoice::Kind& kind) {
  using sungvoice::Kind;
  if (word == "voice") kind = Kind::Voiced;
  else if (word == "breath") kind = Kind::Breath;
  else if (word == "noise") kind = Kind::Noise;
  else if (word == "silence") kind = Kind::Silence;
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  sungvoice::Voice voice;
  int lengthMs = -1;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = i + 1 < argc;
    if (arg == "--female") voice.female = true;
    else if (arg == "--cents" && valued) voice.cents = std::atof(argv[++i]);
    else if (arg == "--level" && valued) voice.levelDbfs = std::atof(argv[++i]);
    else if (arg == "--seed" && valued) voice.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--length" && valued) lengthMs = std::atoi(argv[++i]);
    else if (arg == "--kind" && valued && ParseKind(argv[i + 1], voice.kind)) ++i;
    else return Usage();
  }
  std::vector<sungvoice::Note> notes;
  if (!ReadNotes(argv[1], notes)) {
    std::fprintf(stderr, "sung_voice: %s: no notes read\n", argv[1]);
    return 1;
  }
  if (lengthMs < 0) lengthMs = notes.back().start + notes.back().length + 1000;
  const std::string wav = testsupport::WavBytes(sungvoice::Render(notes, voice, kRate, lengthMs), kRate, 1, 16);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(wav.data(), std::streamsize(wav.size()));
  if (!out) {
    std::fprintf(stderr, "sung_voice: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("shift %d\n", sungvoice::OctaveShift(notes, voice.female));
  return 0;
}
