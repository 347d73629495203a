// Shortening one line of text with "..." to fit a list row (DrawText with
// DT_END_ELLIPSIS and DT_PATH_ELLIPSIS, measured only), for texts of 40 to
// 100,000 characters: the cost must grow with the text's length, not with
// its square, so that a song file with an endless title cannot stall the
// screen that lists it. The 40-character line is the everyday case.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Gdi.h"

namespace {

// The title line of a song row: bold Arial of 14 points, some 500 pixels.
constexpr int kRowWidth = 500;

std::unique_ptr<TBitmap> Row() {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(kRowWidth, 30);
  TCanvas* c = bmp->Canvas();
  c->Font()->SetName("Arial");
  c->Font()->SetSize(14);
  c->Font()->SetStyle(TFontStyles{fsBold});
  c->TextWidth("");  // selects the font
  return bmp;
}

std::string TextOf(int64_t length, const char* words) {
  std::string text;
  while (int64_t(text.size()) < length) text += words;
  text.resize(size_t(length));
  return text;
}

void Shorten(benchmark::State& state, unsigned format, const std::string& text) {
  auto row = Row();
  HDC dc = row->Canvas()->Handle();
  for (auto _ : state) {
    TRect r = Rect(0, 0, kRowWidth, 30);
    benchmark::DoNotOptimize(DrawTextA(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
}

void BM_EndEllipsis(benchmark::State& state) {
  Shorten(state, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, TextOf(state.range(0), "Long song title "));
}
BENCHMARK(BM_EndEllipsis)->Arg(40)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A path whose folders are shortened in front of a kept file name.
void BM_PathEllipsis(benchmark::State& state) {
  Shorten(state, DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS,
          TextOf(state.range(0), "folder/") + "/the song file.kar");
}
BENCHMARK(BM_PathEllipsis)->Arg(40)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
