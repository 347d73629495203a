// One frame of each stage background, note lane and voice marker included,
// at the singing screen's display size (800 x 363), shown into a window
// bitmap: what the singing screen's 100 ms timer pays for the stage.
//
// Time is driven: between frames the clock moves on by the screen's tick
// (outside the measurement), so every frame passes the frame gate and the
// scripted song moves its cursor and lane as it would on the screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "singing/StageDisplays.h"
#include "singing/StageRandom.h"
#include "singing/StageWindow.h"
#include "tests/tools/stage/StagePictures.h"
#include "tests/tools/stage/StageScript.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 363;
constexpr int kTickMs = 100;

// A program folder with the stage's photos, made once and removed at exit.
const std::string& ProgramFolder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bench_singing-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    stagepictures::MakeStagePlugins(pattern, kWidth, kHeight);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ProgramFolder(), ignored);
    });
    return pattern + "/";
  }();
  return folder;
}

void BM_StageFrame(benchmark::State& state, int kind) {
  SetProgramPathOverride(ProgramFolder() + "Larkspur");
  TDrivenClockScope clock;
  SeedStageRandom(1);
  TBitmapStageWindow window(kWidth, kHeight);
  stagepictures::TMarkerImages markers;
  std::string error;
  auto display = OpenStageDisplay(kind, &window, window.ClientRect(), "", error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  markers.GiveTo(*display);
  auto script = std::make_unique<stagepictures::TStageScript>();
  script->Start(*display);
  const int songMs = script->Sentences().back().end + 1000;
  int t = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Sleep(kTickMs);
    t += kTickMs;
    if (t >= songMs) {  // the song again
      t = 0;
      script = std::make_unique<stagepictures::TStageScript>();
      script->Start(*display);
    }
    script->Tick(*display, t);
    state.ResumeTiming();
    if (!display->Render()) state.SkipWithError("no frame drawn");
  }
  display.reset();
  SetProgramPathOverride("");
}

BENCHMARK_CAPTURE(BM_StageFrame, black, int(skBlackScreen))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrame, photo, int(skPhoto))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrame, discophoto, int(skDiscoPhoto))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrame, slide, int(skSlideShow))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageFrame, fireworks, int(skFireworks))->Unit(benchmark::kMillisecond);

}  // namespace
