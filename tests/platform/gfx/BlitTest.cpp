// Raster operations, mask conversions, clipping, origins and stretching.
//
// The masked-drawing blits over rows wide enough for their fast loops, at
// every alignment of the mask's bits: each pixel must be what the operation
// says, whichever loop drew it.
#include <functional>
#include <random>

#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;
using pixeltest::Matches;

namespace {

// Four pixels of chosen values in a 32-bit bitmap.
std::unique_ptr<TBitmap> Row(const std::vector<COLORREF>& colours) {
  // The width follows the vector's size. Each colour is written through the canvas one pixel at a
  // time.
  auto bmp = MakeBitmap(int(colours.size()), 1);
  for (std::size_t i = 0; i < colours.size(); ++i)
    bmp->Canvas()->SetPixel(int(i), 0, TColor(colours[i]));
  return bmp;
}

}  // namespace

// Each case pairs a raster operation with its per-bit formula over pattern p, source s and
// destination d. Every case runs on both a 32-bit and a 24-bit destination. For SRCAND on pixel 0,
// 0x0F0F0F & 0x123456 = 0x020406.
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
      // The solid brush supplies p for the operations that use a pattern. The previous brush is
      // put back before DeleteObject, so the solid brush is no longer selected when it is deleted.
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
  // Source pixels equal to the source's background colour, red, become 1 bits, which are white
  // '.'. Every other pixel becomes a 0 bit, black '#'. So "rg.r" gives ".##.".
  BitBlt(mask->Canvas()->Handle(), 0, 0, 4, 2, picture->Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*mask, {".##.", "##.."}, "colour_to_mask"));

  // 0 bits take the destination's text colour, 1 bits its background colour.
  auto out = MakeBitmap(4, 2);
  HDC dc = out->Canvas()->Handle();
  SetTextColor(dc, ColorToRGB(clBlue));
  SetBkColor(dc, ColorToRGB(clYellow));
  // With blue text and a yellow background on the destination, ".##." maps to "ybby".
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
  // Here 0 bits turn black and 1 bits white. ANDing the mask therefore clears the screen where the
  // picture is opaque and keeps it where the picture has the key.
  SetTextColor(scr, 0);
  SetBkColor(scr, 0xFFFFFF);
  BitBlt(scr, 0, 0, 3, 2, m, 0, 0, SRCAND);
  // The colours are reversed for the picture: opaque pixels AND with white and survive, key pixels
  // AND with black and clear. ORing the two leaves the screen at key pixels and the picture
  // elsewhere, giving "bgb" / "ggy".
  SetTextColor(pic, 0xFFFFFF);
  SetBkColor(pic, 0);
  BitBlt(pic, 0, 0, 3, 2, m, 0, 0, SRCAND);
  BitBlt(scr, 0, 0, 3, 2, pic, 0, 0, SRCPAINT);
  EXPECT_TRUE(Matches(*screen, {"bgb", "ggy"}, "mask_blit"));
}

TEST(TransparentBlt, CopiesAllButTheKeyAndStretches) {
  auto picture = FromArt({"mg", "gm"});
  auto screen = FromArt({"bbbb", "bbbb", "bbbb", "bbbb"});
  // A 2 x 2 source stretched to 4 x 4 gives each source pixel a 2 x 2 block. The fuchsia blocks
  // leave blue showing.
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
  // The union of two separate squares is no longer a rectangle, so selecting it reports
  // COMPLEXREGION. The clip is given in device coordinates and does not move with the window
  // origin.
  CombineRgn(two, two, other, RGN_OR);
  EXPECT_EQ(SelectClipRgn(dc, two), COMPLEXREGION);
  // The window origin moves logical (1, 1) to the bitmap's (0, 0).
  SetWindowOrgEx(dc, 1, 1, nullptr);
  // With origin (1, 1), logical (1, 1) is device (0, 0), so the 6 x 4 copy covers the whole
  // bitmap. Only the two clipped squares turn red.
  BitBlt(dc, 1, 1, 6, 4, s, 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*dst, {"rr....", "rr....", "....rr", "....rr"}, "clip_region"));

  // Intersecting takes logical coordinates.
  IntersectClipRect(dc, 1, 1, 2, 2);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The intersected rectangle, logical (1, 1, 2, 2), is device (0, 0, 1, 1). GetClipBox answers in
  // logical coordinates again.
  EXPECT_EQ(box, Rect(1, 1, 2, 2));

  // RestoreDC drops both the clip and the origin set after SaveDC. The clip box then falls back to
  // the whole 6 x 4 surface.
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
  // Drawn at the context's (0, 0), the copy starts at bitmap (2, 1). The visible region is in
  // bitmap coordinates, (2, 0) to (5, 2), so only row 1, columns 2 to 4, turn blue.
  BitBlt(window, 0, 0, 6, 3, src->Canvas()->Handle(), 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*screen, {"......", "..bbb.", "......"}, "surface_dc"));
  // Context (0, 1) is bitmap (2, 2), which is below the visible region.
  EXPECT_EQ(GetPixel(window, 0, 1), CLR_INVALID);  // outside the visible part
  DeleteDC(window);
  DeleteObject(visible);
}

TEST(BitBlt, OverlappingCopyInOneBitmapMovesThePicture) {
  auto bmp = FromArt({"rgb.", "yn#.", "....", "...."});
  HDC dc = bmp->Canvas()->Handle();
  // The destination lies below the source, so copying top row first would overwrite source row 1
  // before reading it. The expected "yrgb" / ".yn#" requires reading the source before writing
  // over it.
  BitBlt(dc, 1, 1, 3, 2, dc, 0, 0, SRCCOPY);
  EXPECT_TRUE(Matches(*bmp, {"rgb.", "yrgb", ".yn#", "...."}, "overlap_down"));
  // Here the destination lies above the source. Rows 1 and 2, columns 1 to 3, move to rows 0 and
  // 1, columns 0 to 2, and the uncovered 'b' at (3, 1) remains.
  BitBlt(dc, 0, 0, 3, 2, dc, 1, 1, SRCCOPY);
  EXPECT_TRUE(Matches(*bmp, {"rgb.", "yn#b", ".yn#", "...."}, "overlap_up"));
}

TEST(StretchBlt, NearestNeighbourEnlargesShrinksAndMirrors) {
  auto src = FromArt({"rg", "by"});
  auto big = MakeBitmap(4, 4);
  // Doubling repeats each pixel twice in each direction.
  StretchBlt(big->Canvas()->Handle(), 0, 0, 4, 4, src->Canvas()->Handle(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_TRUE(Matches(*big, {"rrgg", "rrgg", "bbyy", "bbyy"}, "stretch_up"));

  auto wide = FromArt({"rgby"});
  auto small = MakeBitmap(2, 1);
  // Halving 4 to 2 takes source pixels 0 and 2, red and blue.
  StretchBlt(small->Canvas()->Handle(), 0, 0, 2, 1, wide->Canvas()->Handle(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_TRUE(Matches(*small, {"rb"}, "stretch_down"));

  auto mirrored = MakeBitmap(4, 1);
  // A width of -4 from x = 3 fills x = 3, 2, 1, 0 in turn with r, g, b, y, which reads "ybgr".
  StretchBlt(mirrored->Canvas()->Handle(), 3, 0, -4, 1, wide->Canvas()->Handle(), 0, 0, 4, 1,
             SRCCOPY);
  EXPECT_TRUE(Matches(*mirrored, {"ybgr"}, "stretch_mirror"));
}

TEST(Pixels, OutOfRangeReadsAreInvalidAndWritesIgnored) {
  auto bmp = MakeBitmap(2, 2);
  HDC dc = bmp->Canvas()->Handle();
  // Each point is one step past one edge of the 2 x 2 bitmap.
  for (TPoint p : {Point(-1, 0), Point(2, 0), Point(0, -1), Point(0, 2)}) {
    EXPECT_EQ(GetPixel(dc, p.X, p.Y), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, p.X, p.Y, 0), CLR_INVALID);
  }
  // The canvas reports an out-of-range pixel as -1 rather than a colour.
  EXPECT_EQ(bmp->Canvas()->Pixel(5, 5), -1);
  EXPECT_TRUE(Matches(*bmp, {"..", ".."}, "pixels_unchanged"));
}

TEST(PatBlt, HatchAndPatternBrushesTileFromTheBrushOrigin) {
  auto bmp = MakeBitmap(4, 2);
  HDC dc = bmp->Canvas()->Handle();
  auto tile = FromArt({"rg"});
  HBRUSH pattern = CreatePatternBrush(tile->Handle());
  SelectObject(dc, pattern);
  // A brush origin of (1, 0) shifts the 2-pixel tile right by one, so x = 0 takes the tile's
  // second pixel and the rows read "grgr".
  SetBrushOrgEx(dc, 1, 0, nullptr);
  PatBlt(dc, 0, 0, 4, 2, PATCOPY);
  EXPECT_TRUE(Matches(*bmp, {"grgr", "grgr"}, "pattern_brush"));

  // A hatch over a transparent background leaves the gaps alone.
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, ColorToRGB(clBlue));
  SetBkMode(dc, TRANSPARENT);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  TRect all = Rect(0, 0, 4, 2);
  // In transparent mode the hatch paints only its own lines. Column 0 turns blue and the other
  // columns keep the pattern brush's pixels.
  FillRect(dc, &all, hatch);
  EXPECT_TRUE(Matches(*bmp, {"brgr", "brgr"}, "hatch_transparent"));
  // The stock brush is selected first, so the pattern brush is no longer selected when it is
  // deleted.
  SelectObject(dc, GetStockBrush(WHITE_BRUSH));
  DeleteObject(pattern);
  DeleteObject(hatch);
}

// A bitmap selected into one context cannot be deleted or selected into a second context. Once
// deselected it deletes exactly once, and afterwards its handle is refused. A deleted context is
// refused the same way.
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
  // A bitmap compatible with a fresh memory context takes that context's 1-bit depth, not a screen
  // depth.
  HBITMAP compatible = CreateCompatibleBitmap(fresh, 4, 4);
  BITMAP info;
  ASSERT_EQ(GetObject(compatible, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(compatible);
  DeleteDC(fresh);
}

using pixeltest::MakeBitmap;

namespace {

// Red and blue bytes are both 0xFF, so the key has the same value whether read as 0x00RRGGBB or as
// a COLORREF.
constexpr COLORREF kKey = 0xFF00FF;

// A picture of random colours, about a third of them the key colour.
std::unique_ptr<TBitmap> Picture(int w, int h, std::mt19937& random) {
  auto bmp = MakeBitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp->Canvas()->SetPixel(x, y, TColor(random() % 3 == 0 ? kKey : random() & 0xFFFFFF));
  return bmp;
}

COLORREF At(TBitmap& bmp, int x, int y) { return COLORREF(bmp.Canvas()->Pixel(x, y)); }

}  // namespace

// Widths 1 to 67 and offsets 0, 3, 8 and 13 start and end the run at different bit positions
// inside the mask's bytes. full adds 5 spare columns, so pixels on both sides of the run are also
// checked to be untouched.
TEST(MaskedBlit, WideRowsAtEveryAlignmentGiveThePixelsTheOperationSays) {
  std::mt19937 random(11);
  const int h = 3;
  for (int w : {1, 7, 8, 9, 23, 64, 67}) {
    for (int offset : {0, 3, 8, 13}) {
      SCOPED_TRACE("width " + std::to_string(w) + " offset " + std::to_string(offset));
      const int full = w + offset + 5;
      auto picture = Picture(full, h, random);
      HDC pic = picture->Canvas()->Handle();

      // Colour to mask: set where the picture has its background colour.
      auto mask = MakeBitmap(full, h, pf1bit);
      HDC m = mask->Canvas()->Handle();
      SetBkColor(pic, kKey);
      BitBlt(m, offset, 0, w, h, pic, offset, 0, SRCCOPY);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < full; ++x) {
          const bool drawn = x >= offset && x < offset + w;
          // An undrawn mask pixel keeps its initial white. A drawn pixel is white where the
          // picture has the key and black elsewhere: !drawn makes the multiplier 1 or 0.
          const COLORREF expected = drawn && At(*picture, x, y) == kKey ? 0xFFFFFF : 0xFFFFFF * !drawn;
          ASSERT_EQ(At(*mask, x, y), expected) << "mask " << x << "," << y;
        }

      // Mask onto colour, with each operation: 0 bits are the text colour, 1 bits the background colour.
      const COLORREF text = 0x3050A0, back = 0xC0F00F;
      for (uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT}) {
        auto screen = Picture(full, h, random);
        auto before = Picture(full, h, random);
        // before is overwritten with the screen's pixels, giving a snapshot to compare against.
        // Building it with Picture still consumes random draws.
        BitBlt(before->Canvas()->Handle(), 0, 0, full, h, screen->Canvas()->Handle(), 0, 0, SRCCOPY);
        HDC scr = screen->Canvas()->Handle();
        SetTextColor(scr, text);
        SetBkColor(scr, back);
        // The mask is read from its own offset, the screen written at another.
        BitBlt(scr, 2, 0, w, h, m, offset, 0, rop);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < full; ++x) {
            const COLORREF d = At(*before, x, y);
            COLORREF expected = d;
            if (x >= 2 && x < 2 + w) {
              // Screen column x reads mask column x - 2 + offset. A set mask pixel stands for a 1
              // bit and takes back, a clear one takes text.
              const COLORREF s = At(*mask, x - 2 + offset, y) ? back : text;
              expected = rop == SRCCOPY ? s : rop == SRCAND ? (s & d) : rop == SRCPAINT ? (s | d) : (s ^ d);
            }
            ASSERT_EQ(At(*screen, x, y), expected) << "rop " << std::hex << rop << std::dec << " at " << x << "," << y;
          }
      }

      // The transparent copy: every pixel but the key, from the source's offset.
      auto screen = Picture(full, h, random);
      auto before = MakeBitmap(full, h);
      BitBlt(before->Canvas()->Handle(), 0, 0, full, h, screen->Canvas()->Handle(), 0, 0, SRCCOPY);
      // The copy is unstretched, w by h, written at x = 1 and read from the picture's column
      // offset. So screen column x corresponds to picture column x - 1 + offset.
      TransparentBlt(screen->Canvas()->Handle(), 1, 0, w, h, pic, offset, 0, w, h, kKey);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < full; ++x) {
          const bool drawn = x >= 1 && x < 1 + w && At(*picture, x - 1 + offset, y) != kKey;
          ASSERT_EQ(At(*screen, x, y), drawn ? At(*picture, x - 1 + offset, y) : At(*before, x, y)) << x << "," << y;
        }
    }
  }
}

namespace {

// What a raster operation the masked blit's row loop knows gives for one pixel.
COLORREF Combine(uint32_t rop, COLORREF s, COLORREF d) {
  // Only the five operations in MaskBlt's tests are handled. Any other code, DSTCOPY among them,
  // returns d unchanged.
  switch (rop) {
    case SRCCOPY: return s;
    case SRCAND: return s & d;
    case SRCPAINT: return s | d;
    case SRCINVERT: return s ^ d;
    default: return d;  // DSTCOPY
  }
}

// The copy is made through SRCCOPY into a new bitmap of the chosen depth. It serves both to give a
// screen its format and to snapshot pixels for comparison.
std::unique_ptr<TBitmap> CopyOf(TBitmap& from, TPixelFormat format = pf32bit) {
  auto copy = MakeBitmap(from.Width(), from.Height(), format);
  BitBlt(copy->Canvas()->Handle(), 0, 0, from.Width(), from.Height(), from.Canvas()->Handle(), 0, 0, SRCCOPY);
  return copy;
}

// A mask of random bits.
std::unique_ptr<TBitmap> RandomMask(int w, int h, std::mt19937& random) {
  auto mask = MakeBitmap(w, h, pf1bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask->Canvas()->SetPixel(x, y, random() & 1 ? clWhite : clBlack);
  return mask;
}

}  // namespace

// MAKEROP4 puts the foreground operation where the mask bit is 1 and the background operation
// where it is 0. All 25 pairs of the five operations run at each depth, width and offset. The
// trace shows each code's high word.
TEST(MaskedBlit, MaskBltTakesTheForegroundOperationWhereTheMaskIsSetAndTheBackgroundOneElsewhere) {
  std::mt19937 random(5);
  const int h = 3;
  const uint32_t rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, DSTCOPY};
  // 32-bit screens take the row loops where the mask's bits start on a byte,
  // a 24-bit screen the general rows.
  for (TPixelFormat format : {pf32bit, pf24bit})
    for (int w : {1, 9, 64, 67})
      for (int offset : {0, 3, 8})
        for (uint32_t fore : rops)
          for (uint32_t back : rops) {
            SCOPED_TRACE("format " + std::to_string(format) + " width " + std::to_string(w) + " offset " +
                         std::to_string(offset) + " rops " + std::to_string(fore >> 16) + "/" +
                         std::to_string(back >> 16));
            const int full = w + offset + 5;
            auto picture = Picture(full, h, random);
            auto mask = RandomMask(full, h, random);
            // The screen is copied to the tested depth. before is always a 32-bit copy, so every
            // comparison reads the same format.
            auto screen = CopyOf(*Picture(full, h, random), format);
            auto before = CopyOf(*screen);
            // The picture is read from 1, the mask from its offset, the screen written at 2.
            ASSERT_TRUE(MaskBlt(screen->Canvas()->Handle(), 2, 0, w, h, picture->Canvas()->Handle(), 1, 0,
                                mask->Handle(), offset, 0, MAKEROP4(fore, back)));
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < full; ++x) {
                COLORREF expected = At(*before, x, y);
                if (x >= 2 && x < 2 + w) {
                  const COLORREF s = At(*picture, x - 1, y);
                  // The picture is read from x = 1 and written at x = 2, so screen column x takes
                  // picture column x - 1. The mask comes from column x - 2 + offset.
                  expected = Combine(At(*mask, x - 2 + offset, y) ? fore : back, s, expected);
                }
                ASSERT_EQ(At(*screen, x, y), expected) << x << "," << y;
              }
          }
}

// The mask has 1 bits on the key. MaskBlt with DSTCOPY where the bit is set and SRCCOPY elsewhere
// must match the three blits exactly. Both write 195 columns at x = 5 from source column 3, so
// screen column x shows picture column x - 2 for x from 5 to 199.
TEST(MaskedBlit, MaskBltDrawsThePixelsOfTheFourBlitTransparentIdiom) {
  std::mt19937 random(7);
  const int w = 203, h = 4;
  auto picture = Picture(w, h, random);
  HDC pic = picture->Canvas()->Handle();
  auto mask = MakeBitmap(w, h, pf1bit);
  SetBkColor(pic, kKey);
  BitBlt(mask->Canvas()->Handle(), 0, 0, w, h, pic, 0, 0, SRCCOPY);
  HDC m = mask->Canvas()->Handle();

  // Screen cleared through the mask, a copy of the picture with its key
  // pixels cleared, or'ed in.
  auto byBlits = Picture(w, h, random);
  auto fused = CopyOf(*byBlits);
  HDC d = byBlits->Canvas()->Handle();
  auto work = CopyOf(*picture);
  HDC wk = work->Canvas()->Handle();
  SetTextColor(d, 0);
  SetBkColor(d, 0xFFFFFF);
  BitBlt(d, 5, 0, w - 8, h, m, 3, 0, SRCAND);
  SetTextColor(wk, 0xFFFFFF);
  SetBkColor(wk, 0);
  // The picture copy and the mask are aligned at 0, so every key pixel of the copy turns black
  // before the OR at the shifted position.
  BitBlt(wk, 0, 0, w, h, m, 0, 0, SRCAND);
  BitBlt(d, 5, 0, w - 8, h, wk, 3, 0, SRCPAINT);

  MaskBlt(fused->Canvas()->Handle(), 5, 0, w - 8, h, pic, 3, 0, mask->Handle(), 3, 0, MAKEROP4(DSTCOPY, SRCCOPY));
  int drawn = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(At(*fused, x, y), At(*byBlits, x, y)) << x << "," << y;
      drawn += x >= 5 && x < w - 3 && At(*fused, x, y) == At(*picture, x - 2, y);
    }
  // About two thirds of the picture is not the key, so well over half of all w * h pixels must
  // show the picture.
  EXPECT_GT(drawn, w * h / 2);  // the picture did show
}

TEST(MaskedBlit, MaskBltIsCutToTheMaskAndFallsBackToABlitWithoutOne) {
  std::mt19937 random(3);
  auto picture = Picture(40, 2, random);
  auto mask = RandomMask(16, 2, random);
  auto screen = Picture(40, 2, random);
  auto before = CopyOf(*screen);
  // The mask is 16 wide and read from column 8, so only screen columns 0 to 7 have mask bits. From
  // column 8 on the screen keeps its old pixels.
  MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0, mask->Handle(), 8, 0,
          MAKEROP4(SRCCOPY, DSTCOPY));
  for (int x = 0; x < 40; ++x)
    ASSERT_EQ(At(*screen, x, 1), x < 8 && At(*mask, x + 8, 1) ? At(*picture, x, 1) : At(*before, x, 1)) << x;

  // With no mask, the foreground operation applies everywhere. SRCCOPY then makes row 0 equal to
  // the picture across all 40 columns.
  EXPECT_TRUE(MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0, nullptr, 0, 0,
                      MAKEROP4(SRCCOPY, DSTCOPY)));
  for (int x = 0; x < 40; ++x) ASSERT_EQ(At(*screen, x, 0), At(*picture, x, 0)) << x;
  // A colour bitmap is no mask.
  EXPECT_FALSE(MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0,
                       picture->Handle(), 0, 0, MAKEROP4(SRCCOPY, DSTCOPY)));
}
