// One step of a thumb drag on the audio screen's slider (337 x 40,
// transparent, a 40 x 15 thumb) over an 800 x 600 panel tiled with a
// wallpaper: the thumb moves, the slider composes its face over the picture
// beneath it, and the screen is composed again. Argument 0 is the same
// slider opaque, for comparison. Then the slider painted with its tick marks
// over a small and a huge range.
#include <benchmark/benchmark.h>

#include "platform/automation/InputInjection.h"
#include "platform/display/Display.h"
#include "platform/ui/Forms.h"
#include "skinctl/BmpSlider.h"
#include "skinctl/ImagePanel.h"

namespace {

std::unique_ptr<TBitmap> Filled(int w, int h, TColor colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(colour);
  bmp->Canvas()->FillRect({0, 0, w, h});
  return bmp;
}

class TScene {
 public:
  TScene() {
    TDisplay::ResetHeadless("800x600");
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, 800, 600);
    auto tile = Filled(64, 64, TColor(RGB(90, 100, 120)));
    tile->Canvas()->Brush()->SetColor(TColor(RGB(140, 150, 170)));
    tile->Canvas()->FillRect({0, 0, 32, 32});
    wallpaper_ = new TepBitmap(form_);
    wallpaper_->Bitmap()->SetGraphic(tile.get());
    auto* panel = new TepImagePanel(form_);
    panel->SetBounds(0, 0, 800, 600);
    panel->SetBevelOuter(bvNone);
    panel->SetWallpaper(wallpaper_);
    panel->SetParent(form_);
    slider_ = new TepBMPSlider(form_);
    slider_->SetBounds(230, 280, 337, 40);
    slider_->SetNumThumbStates(1);
    auto thumb = Filled(40, 15, TColor(RGB(230, 180, 60)));
    thumb->Canvas()->SetPixel(0, 14, clFuchsia);
    slider_->SetImage(0, thumb.get());
    slider_->SetIncrement(5);
    slider_->SetTransparent(true);
    slider_->SetParent(panel);
    form_->Show();
    Application->ProcessMessages();
    Application->ProcessMessages();
  }
  TForm* form_;
  TepBitmap* wallpaper_;
  TepBMPSlider* slider_;
};

TScene& Scene() {
  static TScene* scene = new TScene;
  return *scene;
}

void BM_ThumbDragStep(benchmark::State& state) {
  TScene& s = Scene();
  TSliderThumb* thumb = s.slider_->Thumb();
  // Each run sweeps from the left end, 3 pixels a step, and back.
  s.slider_->SetValue(0);
  s.slider_->SetTransparent(state.range(0) != 0);
  Application->ProcessMessages();
  const TPoint grip = thumb->ClientToScreen({20, 7});
  int64_t changes = 0;
  s.slider_->OnChange = [&changes](TObject*) { ++changes; };
  InjectMouseButton(TPointerButton::Left, true, grip);
  int dx = 0, direction = 1;
  for (auto _ : state) {
    dx += direction * 3;
    if (dx >= 270 || dx <= 0) direction = -direction;
    InjectMouseMove({grip.X + dx, grip.Y});
    Application->ProcessMessages();
  }
  InjectMouseButton(TPointerButton::Left, false, {grip.X + dx, grip.Y});
  Application->ProcessMessages();
  s.slider_->OnChange = nullptr;

  // Every step moves the thumb by a value or more; a figure without them
  // measured nothing.
  state.counters["changes_per_step"] = double(changes) / double(state.iterations());
}
BENCHMARK(BM_ThumbDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Painting the slider with its tick marks over a range of 0 to the argument
// in steps of 1: the ticks of 0..2,000,000,000 must cost what those of
// 0..100 cost.
void BM_PaintWithTicks(benchmark::State& state) {
  TScene& s = Scene();
  s.slider_->SetOptions(SliderOption(soShowPoints));
  s.slider_->SetMaxValue(int(state.range(0)));
  s.slider_->SetIncrement(1);
  s.slider_->SetValue(0);
  Application->ProcessMessages();
  for (auto _ : state) {
    s.slider_->Repaint();
    Application->ProcessMessages();
  }
  s.slider_->SetIncrement(5);
  s.slider_->SetMaxValue(100);
}
BENCHMARK(BM_PaintWithTicks)->Arg(100)->Arg(2000000000)->Unit(benchmark::kMicrosecond);

}  // namespace
