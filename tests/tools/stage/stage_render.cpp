// stage_render KIND --frames N --out DIR [--seed S]
//
// Renders N frames, at the singing screen's 100 ms tick, of one stage display
// (black, photo, discophoto, slide, fireworks) with a scripted note lane at
// the singing screen's display size, into DIR/frame-0000.png and on, and
// prints the hits, misses, score and accuracy the lane counted. The photos
// and marker pictures are made by the tool in a temporary program folder.
// Time is driven, so the frames are the same on every run and the tool runs
// as fast as it draws.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/gfx/Png.h"
#include "singing/StageDisplays.h"
#include "singing/StageRandom.h"
#include "singing/StageWindow.h"
#include "tests/tools/stage/StagePictures.h"
#include "tests/tools/stage/StageScript.h"

namespace {

constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 363;
constexpr int kTickMs = 100;

int KindOf(const std::string& name) {
  if (name == "black") return skBlackScreen;
  if (name == "photo") return skPhoto;
  if (name == "discophoto") return skDiscoPhoto;
  if (name == "slide") return skSlideShow;
  if (name == "fireworks") return skFireworks;
  return -1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: stage_render black|photo|discophoto|slide|fireworks --frames N --out DIR "
               "[--seed S]\n");
  return 2;
}

struct Options {
  int kind = -1;
  int frames = 0;
  std::string out;
  unsigned seed = 1;
};

bool Parse(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  o.kind = KindOf(argv[1]);
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--frames")
      o.frames = std::atoi(value);
    else if (key == "--out")
      o.out = value;
    else if (key == "--seed")
      o.seed = unsigned(std::strtoul(value, nullptr, 10));
    else
      return false;
  }
  return o.kind >= 0 && o.frames > 0 && !o.out.empty() && argc % 2 == 0;
}

// A program folder of its own under the system's temporary folder.
std::string MakeProgramFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stage_render-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "";
  return pattern + "/";
}

int Render(const Options& o, const std::string& programFolder) {
  stagepictures::MakeStagePlugins(programFolder, kDisplayWidth, kDisplayHeight);
  SetProgramPathOverride(programFolder + "Larkspur");
  TDrivenClockScope clock;
  SeedStageRandom(o.seed);

  TBitmapStageWindow window(kDisplayWidth, kDisplayHeight);
  stagepictures::TMarkerImages markers;

  std::string error;
  auto display = OpenStageDisplay(o.kind, &window, window.ClientRect(), "", error);
  if (!display) {
    std::fprintf(stderr, "stage_render: %s\n", error.c_str());
    return 1;
  }
  markers.GiveTo(*display);
  stagepictures::TStageScript script;
  script.Start(*display);
  ForceDirectories(o.out);
  for (int f = 0; f < o.frames; ++f) {
    script.Tick(*display, f * kTickMs);
    display->Render();
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04d.png", f);
    if (!SavePngFile(window.Picture(), o.out + name)) {
      std::fprintf(stderr, "stage_render: cannot write %s%s\n", o.out.c_str(), name);
      return 1;
    }
    Sleep(kTickMs);
  }
  script.Finish(*display);
  std::printf("hits %d misses %d score %d accuracy %d\n", display->Hits(), display->Misses(),
              display->GetScore(), display->GetAccuracy());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  const std::string programFolder = MakeProgramFolder();
  if (programFolder.empty()) {
    std::fprintf(stderr, "stage_render: cannot make a temporary folder\n");
    return 1;
  }
  const int result = Render(options, programFolder);
  std::error_code ignored;
  std::filesystem::remove_all(programFolder, ignored);
  return result;
}
