// Full-screen (800 x 600, 32-bit) operations of a frame: copy, masked copy
// (the controls' mask blit and the one-pass transparent copy), stretch,
// fill, a 40-character text line and a region fill, beside a memcpy of the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Gdi.h"

namespace {

constexpr int W = 800, H = 600;

std::unique_ptr<TBitmap> Screen(TColor fill) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(W, H);
  bmp->Canvas()->Brush()->SetColor(fill);
  bmp->Canvas()->FillRect(Rect(0, 0, W, H));
  return bmp;
}

// A picture with a fuchsia background and shapes on it.
std::unique_ptr<TBitmap> Glyphs() {
  auto bmp = Screen(clFuchsia);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(clLime);
  for (int i = 0; i < 20; ++i) c->Ellipse(i * 40, i * 30, i * 40 + 60, i * 30 + 60);
  return bmp;
}

// What the copies are measured against: a plain memcpy of a screen's bytes.
void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(std::size_t(W) * H * 4, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * W * H * 4);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_Copy(benchmark::State& state) {
  auto dst = Screen(clBlack), src = Screen(clRed);
  HDC d = dst->Canvas()->Handle(), s = src->Canvas()->Handle();
  for (auto _ : state) BitBlt(d, 0, 0, W, H, s, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * W * H * 4);
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMicrosecond);

// The controls' transparent drawing in five blits: a mask made from the key
// colour, the screen cleared through it, the key pixels of a copy of the
// picture cleared, then or'ed in.
void BM_MaskedCopyByBlits(benchmark::State& state) {
  auto dst = Screen(clBlue), src = Glyphs(), work = Glyphs();
  TBitmap mask;
  mask.SetPixelFormat(pf1bit);
  mask.SetSize(W, H);
  HDC d = dst->Canvas()->Handle(), s = src->Canvas()->Handle(), w = work->Canvas()->Handle();
  HDC m = mask.Canvas()->Handle();
  for (auto _ : state) {
    SetBkColor(s, RGB(255, 0, 255));
    BitBlt(m, 0, 0, W, H, s, 0, 0, SRCCOPY);
    SetTextColor(d, 0);
    SetBkColor(d, 0xFFFFFF);
    BitBlt(d, 0, 0, W, H, m, 0, 0, SRCAND);
    BitBlt(w, 0, 0, W, H, s, 0, 0, SRCCOPY);
    SetTextColor(w, 0xFFFFFF);
    SetBkColor(w, 0);
    BitBlt(w, 0, 0, W, H, m, 0, 0, SRCAND);
    BitBlt(d, 0, 0, W, H, w, 0, 0, SRCPAINT);
  }
}
BENCHMARK(BM_MaskedCopyByBlits)->Unit(benchmark::kMicrosecond);

// The same pixels in two passes: the mask made from the key colour, then the
// picture drawn through it in one masked blit.
void BM_MaskedCopy(benchmark::State& state) {
  auto dst = Screen(clBlue), src = Glyphs();
  TBitmap mask;
  mask.SetPixelFormat(pf1bit);
  mask.SetSize(W, H);
  HDC d = dst->Canvas()->Handle(), s = src->Canvas()->Handle();
  HDC m = mask.Canvas()->Handle();
  for (auto _ : state) {
    SetBkColor(s, RGB(255, 0, 255));
    BitBlt(m, 0, 0, W, H, s, 0, 0, SRCCOPY);
    MaskBlt(d, 0, 0, W, H, s, 0, 0, mask.Handle(), 0, 0, MAKEROP4(DSTCOPY, SRCCOPY));
  }
}
BENCHMARK(BM_MaskedCopy)->Unit(benchmark::kMicrosecond);

void BM_TransparentCopy(benchmark::State& state) {
  auto dst = Screen(clBlue), src = Glyphs();
  HDC d = dst->Canvas()->Handle(), s = src->Canvas()->Handle();
  for (auto _ : state) TransparentBlt(d, 0, 0, W, H, s, 0, 0, W, H, RGB(255, 0, 255));
}
BENCHMARK(BM_TransparentCopy)->Unit(benchmark::kMicrosecond);

void BM_Stretch(benchmark::State& state) {
  auto dst = Screen(clBlack);
  auto src = std::make_unique<TBitmap>();
  src->SetSize(400, 300);
  HDC d = dst->Canvas()->Handle(), s = src->Canvas()->Handle();
  for (auto _ : state) StretchBlt(d, 0, 0, W, H, s, 0, 0, 400, 300, SRCCOPY);
}
BENCHMARK(BM_Stretch)->Unit(benchmark::kMicrosecond);

void BM_Fill(benchmark::State& state) {
  auto dst = Screen(clBlack);
  TCanvas* c = dst->Canvas();
  c->Brush()->SetColor(clTeal);
  for (auto _ : state) c->FillRect(Rect(0, 0, W, H));
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMicrosecond);

void BM_TextLine(benchmark::State& state) {
  auto dst = Screen(clNavy);
  TCanvas* c = dst->Canvas();
  c->Font()->SetName("Arial");
  c->Font()->SetSize(20);
  c->Font()->SetColor(clWhite);
  c->Brush()->SetStyle(bsClear);
  const std::string line = "Sing along with the karaoke jukebox now!";  // 40 characters
  for (auto _ : state) c->TextOut(10, 100, line);
}
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

void BM_RegionFill(benchmark::State& state) {
  auto dst = Screen(clBlack);
  HRGN rgn = CreateEllipticRgn(0, 0, W, H);
  HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
  HDC d = dst->Canvas()->Handle();
  for (auto _ : state) FillRgn(d, rgn, brush);
  DeleteObject(brush);
  DeleteObject(rgn);
}
BENCHMARK(BM_RegionFill)->Unit(benchmark::kMicrosecond);

}  // namespace
