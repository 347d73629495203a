// SetMask of an 800 x 600 mask: a white ground with a black ring and a
// scattering of holes, so rows hold several runs; the control sizes itself
// and builds its region from the runs.
#include <benchmark/benchmark.h>

#include "platform/gfx/Canvas.h"
#include "skinctl/RegionShapes.h"

namespace {

std::unique_ptr<TBitmap> RingMask() {
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(800, 600);
  TCanvas* c = mask->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect({0, 0, 800, 600});
  c->Brush()->SetColor(clBlack);
  c->Pen()->SetColor(clBlack);
  c->Ellipse(0, 0, 800, 600);
  c->Brush()->SetColor(clWhite);
  c->Pen()->SetColor(clWhite);
  c->Ellipse(200, 150, 600, 450);
  for (int y = 20; y < 600; y += 37)
    for (int x = 15; x < 800; x += 53) c->Ellipse(x, y, x + 9, y + 9);
  return mask;
}

void BM_SetMask800x600(benchmark::State& state) {
  const auto mask = RingMask();
  TepRegionGraphicControl shape(nullptr);
  for (auto _ : state) {
    shape.SetMask(mask.get());
    benchmark::DoNotOptimize(shape.Shape());
  }
}
BENCHMARK(BM_SetMask800x600)->Unit(benchmark::kMillisecond);

}  // namespace
