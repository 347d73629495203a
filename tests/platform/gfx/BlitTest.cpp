// Raster operations, mask conversions, clipping, origins and stretching.
#include <functional>

#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;
using pixeltest::Matches;

namespace {

// Four pixels of chosen values in a 32-bit bitmap.
std::unique_ptr<TBitmap> Row(const std::vector<COLORREF>& colours) {
  auto bmp = MakeBitmap(int(colours.size()), 1);
  for (std::size_t i = 0; i < colours.size(); ++i)
    bmp->Canvas()->SetPixel(int(i), 0, TColor(colours[i]));
  return bmp;
}

}  // namespace

TEST(BitBlt, EachRasterOperationCombinesSourceAndDestinationPerBit) {
  const std::vector<COLORREF> dst = {0x123456, 0xFFFFFF, 0x000000, 0xA5A5A5};
  const std::vector<COLORREF> src = {0x0F0F0F, 0x00FF00, 0xFFFFFF, 0x5A5A5A};
  const COLORREF pattern = 0x3366CC;
  struct Case {
    const char* name;
    uint32_t rop;
    std::function<uint32_t(uint32_t p, uint32_t s, uint32_t d)> expect;
  };
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
      {"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
      {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
      {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](auto, auto s, auto d) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
      {"MERGEPAINT", MERGEPAINT, [](auto, auto s, auto d) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
      {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
      {"PATPAINT", PATPAINT, [](auto p, auto s, auto d) { return p | ~s | d; }},
      {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }},
      {"WHITENESS", WHITENESS, [](auto, auto, auto) { return 0xFFFFFFu; }},
      // An operation without a fast path goes through the general truth table.
      {"DSPDxax", 0x00E20746, [](auto p, auto s, auto d) { return ((p ^ d) & s) ^ d; }},
  };
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    for (const Case& c : cases) {
      auto d = Row(dst);
      d->SetPixelFormat(format);
      auto s = Row(src);
      HBRUSH brush = CreateSolidBrush(pattern);
      HDC dc = d->Canvas()->Handle();
      HBRUSH old = SelectObject(dc, brush);
      ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 1, s->Canvas()->Handle(), 0, 0, c.rop)) << c.name;
      SelectObject(dc, old);
      DeleteObject(brush);
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(COLORREF(d->Canvas()->Pixel(x, 0)), c.expect(pattern, src[x], dst[x]) & 0xFFFFFF)
            << c.name << " pixel " << x << (format == pf24bit ? " (24-bit)" : "");
    }
  }
}

TEST(BitBlt, ColourToMaskSetsTheSourceBackgroundColourAndMaskToColourUsesTextColours) {
  auto picture = FromArt({"rg.r", "b.rr"});
  auto mask = MakeBitmap(4, 2, pf1bit);
  SetBkColor(picture->Canvas()->Handle(), ColorToRGB(clRed));
  BitBlt(mask->Canvas()->Handle(), 0, 0, 4, 2, picture->Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*mask, {".##.", "##.."}, "colour_to_mask"));

  // 0 bits take the destination's text colour, 1 bits its background colour.
  auto out = MakeBitmap(4, 2);
  HDC dc = out->Canvas()->Handle();
  SetTextColor(dc, ColorToRGB(clBlue));
  SetBkColor(dc, ColorToRGB(clYellow));
  BitBlt(dc, 0, 0, 4, 2, mask->Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*out, {"ybby", "bbyy"}, "mask_to_colour"));
}

TEST(BitBlt, MaskBlitLeavesTheKeyColourOut) {
  // The controls' transparent drawing: a mask of the key colour, the
  // destination cleared where the picture is opaque, the picture's key
  // pixels cleared to black, then the two or'ed together.
  auto picture = FromArt({"mgm", "ggm"});
  auto screen = FromArt({"bbb", "yyy"});
  HDC pic = picture->Canvas()->Handle();
  auto mask = MakeBitmap(3, 2, pf1bit);
  HDC m = mask->Canvas()->Handle();
  SetBkColor(pic, ColorToRGB(clFuchsia));
  BitBlt(m, 0, 0, 3, 2, pic, 0, 0, SRCCOPY);
  HDC scr = screen->Canvas()->Handle();
  SetTextColor(scr, 0);
  SetBkColor(scr, 0xFFFFFF);
  BitBlt(scr, 0, 0, 3, 2, m, 0, 0, SRCAND);
  SetTextColor(pic, 0xFFFFFF);
  SetBkColor(pic, 0);
  BitBlt(pic, 0, 0, 3, 2, m, 0, 0, SRCAND);
  BitBlt(scr, 0, 0, 3, 2, pic, 0, 0, SRCPAINT);
  EXPECT_TRUE(Matches(*screen, {"bgb", "ggy"}, "mask_blit"));
}

TEST(TransparentBlt, CopiesAllButTheKeyAndStretches) {
  auto picture = FromArt({"mg", "gm"});
  auto screen = FromArt({"bbbb", "bbbb", "bbbb", "bbbb"});
  TransparentBlt(screen->Canvas()->Handle(), 0, 0, 4, 4, picture->Canvas()->Handle(), 0, 0, 2, 2,
                 ColorToRGB(clFuchsia));
  EXPECT_TRUE(Matches(*screen, {"bbgg", "bbgg", "ggbb", "ggbb"}, "transparent_blt"));
}

TEST(BitBlt, ClipRegionOriginsAndSavedStates) {
  auto dst = MakeBitmap(6, 4);
  auto src = MakeBitmap(6, 4, pf32bit, clRed);
  // A second context over the picture, so that reading it back through the
  // canvas sees neither the clip nor the origin.
  HDC dc = CreateSurfaceDC(dst->Handle(), Point(0, 0), nullptr);
  HDC s = src->Canvas()->Handle();

  const int saved = SaveDC(dc);
  HRGN two = CreateRectRgn(0, 0, 2, 2);
  HRGN other = CreateRectRgn(4, 2, 6, 4);
  CombineRgn(two, two, other, RGN_OR);
  EXPECT_EQ(SelectClipRgn(dc, two), COMPLEXREGION);
  // The window origin moves logical (1, 1) to the bitmap's (0, 0).
  SetWindowOrgEx(dc, 1, 1, nullptr);
  BitBlt(dc, 1, 1, 6, 4, s, 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*dst, {"rr....", "rr....", "....rr", "....rr"}, "clip_region"));

  // Intersecting takes logical coordinates.
  IntersectClipRect(dc, 1, 1, 2, 2);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, Rect(1, 1, 2, 2));

  ASSERT_TRUE(RestoreDC(dc, saved));
  TPoint org;
  GetWindowOrgEx(dc, &org);
  EXPECT_EQ(org, Point(0, 0));
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, Rect(0, 0, 6, 4));
  DeleteObject(two);
  DeleteObject(other);
  DeleteDC(dc);
}

TEST(BitBlt, SurfaceContextDrawsAtItsOriginInsideItsVisibleRegion) {
  auto screen = MakeBitmap(6, 3);
  auto src = MakeBitmap(6, 3, pf32bit, clBlue);
  HRGN visible = CreateRectRgn(2, 0, 5, 2);
  HDC window = CreateSurfaceDC(screen->Handle(), Point(2, 1), visible);
  ASSERT_NE(window, nullptr);
  BitBlt(window, 0, 0, 6, 3, src->Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*screen, {"......", "..bbb.", "......"}, "surface_dc"));
  EXPECT_EQ(GetPixel(window, 0, 1), CLR_INVALID);  // outside the visible part
  DeleteDC(window);
  DeleteObject(visible);
}

TEST(BitBlt, OverlappingCopyInOneBitmapMovesThePicture) {
  auto bmp = FromArt({"rgb.", "yn#.", "....", "...."});
  HDC dc = bmp->Canvas()->Handle();
  BitBlt(dc, 1, 1, 3, 2, dc, 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*bmp, {"rgb.", "yrgb", ".yn#", "...."}, "overlap_down"));
  BitBlt(dc, 0, 0, 3, 2, dc, 1, 1, SRCCOPY);
  EXPECT_TRUE(Matches(*bmp, {"rgb.", "yn#b", ".yn#", "...."}, "overlap_up"));
}

TEST(StretchBlt, NearestNeighbourEnlargesShrinksAndMirrors) {
  auto src = FromArt({"rg", "by"});
  auto big = MakeBitmap(4, 4);
  StretchBlt(big->Canvas()->Handle(), 0, 0, 4, 4, src->Canvas()->Handle(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_TRUE(Matches(*big, {"rrgg", "rrgg", "bbyy", "bbyy"}, "stretch_up"));

  auto wide = FromArt({"rgby"});
  auto small = MakeBitmap(2, 1);
  StretchBlt(small->Canvas()->Handle(), 0, 0, 2, 1, wide->Canvas()->Handle(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_TRUE(Matches(*small, {"rb"}, "stretch_down"));

  auto mirrored = MakeBitmap(4, 1);
  StretchBlt(mirrored->Canvas()->Handle(), 3, 0, -4, 1, wide->Canvas()->Handle(), 0, 0, 4, 1,
             SRCCOPY);
  EXPECT_TRUE(Matches(*mirrored, {"ybgr"}, "stretch_mirror"));
}

TEST(Pixels, OutOfRangeReadsAreInvalidAndWritesIgnored) {
  auto bmp = MakeBitmap(2, 2);
  HDC dc = bmp->Canvas()->Handle();
  for (TPoint p : {Point(-1, 0), Point(2, 0), Point(0, -1), Point(0, 2)}) {
    EXPECT_EQ(GetPixel(dc, p.X, p.Y), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, p.X, p.Y, 0), CLR_INVALID);
  }
  EXPECT_EQ(bmp->Canvas()->Pixel(5, 5), -1);
  EXPECT_TRUE(Matches(*bmp, {"..", ".."}, "pixels_unchanged"));
}

TEST(PatBlt, HatchAndPatternBrushesTileFromTheBrushOrigin) {
  auto bmp = MakeBitmap(4, 2);
  HDC dc = bmp->Canvas()->Handle();
  auto tile = FromArt({"rg"});
  HBRUSH pattern = CreatePatternBrush(tile->Handle());
  SelectObject(dc, pattern);
  SetBrushOrgEx(dc, 1, 0, nullptr);
  PatBlt(dc, 0, 0, 4, 2, PATCOPY);
  EXPECT_TRUE(Matches(*bmp, {"grgr", "grgr"}, "pattern_brush"));

  // A hatch over a transparent background leaves the gaps alone.
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, ColorToRGB(clBlue));
  SetBkMode(dc, TRANSPARENT);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  TRect all = Rect(0, 0, 4, 2);
  FillRect(dc, &all, hatch);
  EXPECT_TRUE(Matches(*bmp, {"brgr", "brgr"}, "hatch_transparent"));
  SelectObject(dc, GetStockBrush(WHITE_BRUSH));
  DeleteObject(pattern);
  DeleteObject(hatch);
}

TEST(Handles, StaleAndBusyHandlesAreRefused) {
  HBITMAP bmp = CreateBitmap(2, 2, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP initial = SelectObject(dc, bmp);
  ASSERT_NE(initial, nullptr);
  EXPECT_FALSE(DeleteObject(bmp));  // selected
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bmp), nullptr);  // one context at a time
  SelectObject(dc, initial);
  EXPECT_TRUE(DeleteObject(bmp));
  EXPECT_FALSE(DeleteObject(bmp));
  EXPECT_EQ(SelectObject(dc, bmp), nullptr);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  DeleteDC(other);
  // A memory context's first bitmap is a 1 x 1 mask, and so is what it makes.
  HDC fresh = CreateCompatibleDC(nullptr);
  HBITMAP compatible = CreateCompatibleBitmap(fresh, 4, 4);
  BITMAP info;
  ASSERT_EQ(GetObject(compatible, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(compatible);
  DeleteDC(fresh);
}
