// The skinned controls' hot paths. A hover repaints a transparent 110 x 35
// button over an 800 x 600 JPEG wallpaper (the picture beneath composed
// again, then the face); a screen-sized image panel tiles its wallpaper
// from 1 x 1 and 64 x 64 pictures; the splash's 431 x 397 mask becomes
// region data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>

#include "platform/display/Display.h"
#include "platform/gfx/Jpeg.h"
#include "platform/ui/Forms.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/RegionData.h"

namespace {

// An 800 x 600 JPEG of smooth colour bands, encoded here.
std::unique_ptr<TJPEGImage> Wallpaper() {
  // Builds smooth colour bands: red rises with x, green with y, and blue is (x + y) mod 256. At x
  // = 400, y = 300 the pixel is 127, 127, 188.
  constexpr int w = 800, h = 600;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = uint8_t((x + y) % 256);
    }
  // The error manager must be attached before jpeg_create_compress. jpeg_mem_dest allocates the
  // output into out and fills in size once compression finishes.
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w, c.image_height = h, c.input_components = 3, c.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the image fields have to be set before this call.
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  // Each jpeg_write_scanlines call writes one row and advances next_scanline, which is also used
  // to index the matching row of rgb.
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[size_t(c.next_scanline) * w * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  TMemoryStream s;
  s.WriteBuffer(out, int64_t(size));
  std::free(out);
  // Rewinding is needed because WriteBuffer leaves the position at the end, and LoadFromStream
  // would then read nothing.
  s.SetPosition(0);
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromStream(s);
  return jpeg;
}

// The button face is a 110 x 35 fuchsia ground with a rounded rectangle of the given colour drawn
// on it. The corners outside its 14 x 14 corner ellipses stay fuchsia.
std::unique_ptr<TBitmap> Glyph(TColor face) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetSize(110, 35);
  bmp->Canvas()->Brush()->SetColor(clFuchsia);
  bmp->Canvas()->FillRect({0, 0, 110, 35});
  bmp->Canvas()->Brush()->SetColor(face);
  bmp->Canvas()->RoundRect(0, 0, 110, 35, 14, 14);
  return bmp;
}

struct TScreen {
  // The wallpaper holder is set on the panel before the button is parented to it. This way the
  // transparent button has the panel's picture beneath it when it composes.
  TScreen() {
    TDisplay::ResetHeadless("800x600");
    form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 800, 600);
    holder = new TepBitmap(form);
    holder->Bitmap()->SetGraphic(Wallpaper().get());
    panel = new TepImagePanel(form);
    panel->SetBounds(0, 0, 800, 600);
    panel->SetBevelOuter(bvNone);
    panel->SetWallpaper(holder);
    panel->SetParent(form);
    button = new TepBMPButton(form);
    button->SetBounds(345, 283, 110, 35);
    button->SetUpGlyph(Glyph(clGreen).get());
    button->SetActiveGlyph(Glyph(clYellow).get());
    button->SetTransparent(true);
    button->SetParent(panel);
    form->Show();
    Application->ProcessMessages();
    Application->ProcessMessages();
  }
  TForm* form;
  TepBitmap* holder;
  TepImagePanel* panel;
  TepBMPButton* button;
};

// The scene is built once on first use and shared by all three benchmarks. It is never deleted.
TScreen& Screen() {
  static TScreen* screen = new TScreen;
  return *screen;
}

void BM_HoverRepaintOfATransparentButton(benchmark::State& state) {
  TScreen& s = Screen();
  for (auto _ : state) s.button->XPaint();
}
BENCHMARK(BM_HoverRepaintOfATransparentButton)->Unit(benchmark::kMicrosecond);

// The panel's wallpaper is swapped for a side x side teal tile, and the panel paints into an
// offscreen 800 x 600 bitmap. Covering that area takes 480,000 copies of the 1 x 1 tile, but 13 x
// 10 of the 64 x 64 one.
void BM_ImagePanelTiles800x600(benchmark::State& state) {
  TScreen& s = Screen();
  const int side = int(state.range(0));
  auto tile = std::make_unique<TBitmap>();
  tile->SetSize(side, side);
  tile->Canvas()->Brush()->SetColor(clTeal);
  tile->Canvas()->FillRect({0, 0, side, side});
  auto* holder = new TepBitmap(s.form);
  holder->Bitmap()->SetGraphic(tile.get());
  s.panel->SetWallpaper(holder);
  TBitmap target;
  target.SetSize(800, 600);
  HDC dc = target.Canvas()->Handle();
  for (auto _ : state) s.panel->PaintWindow(dc);
  // The original holder is restored before the temporary one is deleted, so the shared panel never
  // points at a freed wallpaper.
  s.panel->SetWallpaper(s.holder);
  delete holder;
}
BENCHMARK(BM_ImagePanelTiles800x600)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

// The mask is a white ground with a black ellipse spanning (2, 10) to (431, 397), so rows above y
// = 10 are all white.
void BM_CreateRgnFromBmpOfTheSplashMask(benchmark::State& state) {
  TBitmap mask;
  mask.SetSize(431, 397);
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect({0, 0, 431, 397});
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->Pen()->SetColor(clBlack);
  mask.Canvas()->Ellipse(2, 10, 431, 397);
  for (auto _ : state) benchmark::DoNotOptimize(CreateRgnFromBmp(&mask));
}
BENCHMARK(BM_CreateRgnFromBmpOfTheSplashMask)->Unit(benchmark::kMicrosecond);

}  // namespace
