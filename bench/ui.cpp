// What a change on an 800 x 600 screen costs: one 100 x 30 control painted
// again and composed onto the virtual screen, and the whole screen painted
// and composed. The headless presenter shows nothing, so this is the window
// system's own work.
#include <benchmark/benchmark.h>

#include "platform/display/Display.h"
#include "platform/ui/Forms.h"

namespace {

class TFill : public TCustomControl {
 public:
  explicit TFill(TComponent* owner) : TCustomControl(owner) { SetControlStyle(ControlStyle() | csOpaque); }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class TScene {
 public:
  TScene() {
    TDisplay::ResetHeadless("800x600");
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, 800, 600);
    back_ = new TFill(form_);
    back_->SetBounds(0, 0, 800, 600);
    back_->SetColor(clNavy);
    back_->SetParent(form_);
    control_ = new TFill(form_);
    control_->SetBounds(350, 285, 100, 30);
    control_->SetColor(clYellow);
    control_->SetParent(back_);
    form_->Show();
    Application->ProcessMessages();
    Application->ProcessMessages();
  }
  ~TScene() { delete form_; }
  TForm* form_;
  TFill* back_;
  TFill* control_;
};

TScene& Scene() {
  static TScene* scene = new TScene;
  return *scene;
}

void BM_SmallControlChanged(benchmark::State& state) {
  TScene& s = Scene();
  for (auto _ : state) {
    s.control_->Invalidate();
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_SmallControlChanged)->Unit(benchmark::kMicrosecond);

void BM_SmallControlRepaintedAtOnce(benchmark::State& state) {
  TScene& s = Scene();
  for (auto _ : state) s.control_->Repaint();
}
BENCHMARK(BM_SmallControlRepaintedAtOnce)->Unit(benchmark::kMicrosecond);

void BM_WholeScreenChanged(benchmark::State& state) {
  TScene& s = Scene();
  for (auto _ : state) {
    RedrawWindow(s.form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_WholeScreenChanged)->Unit(benchmark::kMicrosecond);

// Composition alone: a context over the background (all of the screen but
// the small control), given back at once.
void BM_WholeScreenRecomposed(benchmark::State& state) {
  TScene& s = Scene();
  for (auto _ : state) {
    HDC dc = GetDC(s.back_->Handle());
    ReleaseDC(s.back_->Handle(), dc);
  }
}
BENCHMARK(BM_WholeScreenRecomposed)->Unit(benchmark::kMicrosecond);

}  // namespace
