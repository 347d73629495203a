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
