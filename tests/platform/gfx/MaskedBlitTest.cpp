// The masked-drawing blits over rows wide enough for their fast loops, at
// every alignment of the mask's bits: each pixel must be what the operation
// says, whichever loop drew it.
#include <random>

#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::MakeBitmap;

namespace {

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
          const COLORREF expected = drawn && At(*picture, x, y) == kKey ? 0xFFFFFF : 0xFFFFFF * !drawn;
          ASSERT_EQ(At(*mask, x, y), expected) << "mask " << x << "," << y;
        }

      // Mask onto colour, with each operation: 0 bits are the text colour, 1 bits the background colour.
      const COLORREF text = 0x3050A0, back = 0xC0F00F;
      for (uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT}) {
        auto screen = Picture(full, h, random);
        auto before = Picture(full, h, random);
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
  switch (rop) {
    case SRCCOPY: return s;
    case SRCAND: return s & d;
    case SRCPAINT: return s | d;
    case SRCINVERT: return s ^ d;
    default: return d;  // DSTCOPY
  }
}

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
                  expected = Combine(At(*mask, x - 2 + offset, y) ? fore : back, s, expected);
                }
                ASSERT_EQ(At(*screen, x, y), expected) << x << "," << y;
              }
          }
}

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
  BitBlt(wk, 0, 0, w, h, m, 0, 0, SRCAND);
  BitBlt(d, 5, 0, w - 8, h, wk, 3, 0, SRCPAINT);

  MaskBlt(fused->Canvas()->Handle(), 5, 0, w - 8, h, pic, 3, 0, mask->Handle(), 3, 0, MAKEROP4(DSTCOPY, SRCCOPY));
  int drawn = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(At(*fused, x, y), At(*byBlits, x, y)) << x << "," << y;
      drawn += x >= 5 && x < w - 3 && At(*fused, x, y) == At(*picture, x - 2, y);
    }
  EXPECT_GT(drawn, w * h / 2);  // the picture did show
}

TEST(MaskedBlit, MaskBltIsCutToTheMaskAndFallsBackToABlitWithoutOne) {
  std::mt19937 random(3);
  auto picture = Picture(40, 2, random);
  auto mask = RandomMask(16, 2, random);
  auto screen = Picture(40, 2, random);
  auto before = CopyOf(*screen);
  MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0, mask->Handle(), 8, 0,
          MAKEROP4(SRCCOPY, DSTCOPY));
  for (int x = 0; x < 40; ++x)
    ASSERT_EQ(At(*screen, x, 1), x < 8 && At(*mask, x + 8, 1) ? At(*picture, x, 1) : At(*before, x, 1)) << x;

  EXPECT_TRUE(MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0, nullptr, 0, 0,
                      MAKEROP4(SRCCOPY, DSTCOPY)));
  for (int x = 0; x < 40; ++x) ASSERT_EQ(At(*screen, x, 0), At(*picture, x, 0)) << x;
  // A colour bitmap is no mask.
  EXPECT_FALSE(MaskBlt(screen->Canvas()->Handle(), 0, 0, 40, 2, picture->Canvas()->Handle(), 0, 0,
                       picture->Handle(), 0, 0, MAKEROP4(SRCCOPY, DSTCOPY)));
}
