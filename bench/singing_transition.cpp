// The splash's opening: its 432 x 397 picture revealed over the copy of the
// screen beneath it by the mode-1 transition, with the window repainted
// every 10000 pixels and after each pass, as the splash plays it. The
// headless presenter shows nothing, so this is the transition's own work and
// the window system's composing of the repaints. Beside it, the same
// transition without a window to repaint.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/display/Display.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "singing/ImageTransition.h"
#include "singing/ScreenCapture.h"

namespace {

constexpr int kSplashWidth = 432;
constexpr int kSplashHeight = 397;

class TSplashScene {
 public:
  TSplashScene() {
    TDisplay::ResetHeadless("1024x768");
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(296, 185, kSplashWidth, kSplashHeight);
    image_ = new TImage(form_);
    image_->SetBounds(0, 0, kSplashWidth, kSplashHeight);
    image_->SetParent(form_);
    // The splash picture: a warm gradient, every pixel differing from the
    // screen behind it.
    splash_.SetPixelFormat(pf32bit);
    splash_.SetSize(kSplashWidth, kSplashHeight);
    for (int y = 0; y < kSplashHeight; ++y) {
      auto* row = static_cast<uint32_t*>(splash_.ScanLine(y));
      for (int x = 0; x < kSplashWidth; ++x)
        row[x] = uint32_t(200 + x % 56) << 16 | uint32_t(y * 255 / kSplashHeight) << 8 | 40;
    }
    CaptureScreen(&screen_, 296, 185, kSplashWidth, kSplashHeight);
    form_->Show();
    Application->ProcessMessages();
  }
  ~TSplashScene() { delete form_; }

  // The screen's copy back in the window, as before the transition.
  void Reset() { image_->Picture()->Bitmap()->Assign(&screen_); }
  void Play(TControl* control) {
    PlayImageTransition(control, image_->Picture(), kSplashWidth, kSplashHeight, &splash_, 1, 1000);
  }
  TImage* Image() const { return image_; }

 private:
  TForm* form_;
  TImage* image_;
  TBitmap splash_;
  TBitmap screen_;
};

TSplashScene& Scene() {
  static TSplashScene* scene = new TSplashScene;
  return *scene;
}

void BM_SplashTransitionWithRepaints(benchmark::State& state) {
  TSplashScene& scene = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Reset();
    state.ResumeTiming();
    scene.Play(scene.Image());
  }
  state.SetItemsProcessed(state.iterations() * kSplashWidth * kSplashHeight);
}
BENCHMARK(BM_SplashTransitionWithRepaints)->Unit(benchmark::kMillisecond);

void BM_SplashTransitionWithoutWindow(benchmark::State& state) {
  TSplashScene& scene = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Reset();
    state.ResumeTiming();
    scene.Play(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kSplashWidth * kSplashHeight);
}
BENCHMARK(BM_SplashTransitionWithoutWindow)->Unit(benchmark::kMillisecond);

}  // namespace
