// TBitmap and device-independent bitmap sections: layout, sizes, depths,
// transparency and copies.
#include <cstring>

#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;
using pixeltest::Matches;

// A 3 x 2 top-down section at 32 bits has rows of 3 * 4 = 12 bytes with no padding, so pixel (x,
// y) is element y * 3 + x of the uint32_t view. That is why px[3 + 2] is row 1, column 2, and why
// GetObject must report 12 for bmWidthBytes.
TEST(DibSection, PixelMemoryIsAddressableInTheDocumentedLayout) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = -2;  // top-down
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bmp, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* px = static_cast<uint32_t*>(bits);
  px[0] = 0x00FF0000;      // red as 0x00RRGGBB
  px[3 + 2] = 0x000000FF;  // row 1, column 2: blue
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bmp);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));
  // SetPixel at (1, 0) lands one 32-bit pixel into memory, which is byte offset 4. Within the
  // pixel the channels are stored blue first, so RGB(0x11, 0x22, 0x33) reads back as 0x33, 0x22,
  // 0x11 followed by a zero byte.
  SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
  const uint8_t* bytes = static_cast<const uint8_t*>(bits) + 4;
  EXPECT_EQ(bytes[0], 0x33);  // B, G, R, X
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0x00);
  BITMAP desc;
  ASSERT_TRUE(GetObject(bmp, sizeof desc, &desc));
  EXPECT_EQ(desc.bmWidthBytes, 12);
  EXPECT_EQ(desc.bmBits, bits);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bmp));

  // A bottom-up section keeps its bottom row first in memory.
  info.bmiHeader.biHeight = 2;
  // Width 5 at 24 bits is 15 bytes of pixels per row, padded to 16 as DIB rows are. With a
  // positive height, row 0 in memory is the bottom row of the picture.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biWidth = 5;
  HBITMAP up = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(up, nullptr);
  // Byte 0 is the first channel, blue, of the first pixel in memory. In this bottom-up section
  // that pixel is (0, 1), so y = 1 reads blue and the untouched top row reads black.
  static_cast<uint8_t*>(bits)[0] = 0xFF;  // blue, bottom-left
  dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, up);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  DeleteDC(dc);
  DeleteObject(up);
}

// A 24-bit row of 2 pixels is 6 bytes, padded to 8. That is why the buffer holds 2 * 8 bytes and
// why each expected row ends in two zero bytes.
TEST(DibSection, GetAndSetDIBitsConvertBetweenDepths) {
  auto bmp = FromArt({"rg", "b."});
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;  // bottom-up rows
  info.bmiHeader.biBitCount = 24;
  uint8_t rows[2 * 8] = {};
  // GetDIBits returns the number of scan lines it copied. All 2 rows must come back.
  ASSERT_EQ(GetDIBits(nullptr, bmp->Handle(), 0, 2, rows, &info, DIB_RGB_COLORS), 2);
  const uint8_t expect[] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom: blue, white
                            0, 0, 0xFF, 0, 0xFF, 0, 0, 0};       // top: red, lime
  EXPECT_EQ(std::memcmp(rows, expect, sizeof expect), 0);
  // rows[0..2] are the blue, green and red bytes of the bottom-left pixel. Clearing blue and
  // setting green, with red already zero, makes (0, 255, 0).
  rows[0] = 0;
  rows[1] = 0xFF;  // bottom-left becomes lime
  ASSERT_EQ(SetDIBits(nullptr, bmp->Handle(), 0, 2, rows, &info, DIB_RGB_COLORS), 2);
  EXPECT_TRUE(Matches(*bmp, {"rg", "g."}, "set_dibits"));
}

// Strides are row 1's address minus row 0's, so a positive value also shows that rows are stored
// top to bottom. 24-bit width 5 is 15 bytes rounded up to 16, width 4 is exactly 12, 32-bit width
// 5 is 20, and 1-bit width 33 is 5 bytes rounded up to 8. Row 3 of a 3-row bitmap is past the end
// and gives nullptr.
TEST(TBitmap, ScanLinesFollowTheRowLayoutOfEachDepth) {
  struct Case {
    TPixelFormat format;
    int width;
    std::ptrdiff_t stride;
  };
  for (const Case& c : {Case{pf24bit, 5, 16}, Case{pf24bit, 4, 12}, Case{pf32bit, 5, 20},
                        Case{pf1bit, 33, 8}}) {
    TBitmap bmp;
    bmp.SetPixelFormat(c.format);
    bmp.SetSize(c.width, 3);
    EXPECT_EQ(static_cast<uint8_t*>(bmp.ScanLine(1)) - static_cast<uint8_t*>(bmp.ScanLine(0)),
              c.stride)
        << c.width;
    EXPECT_EQ(bmp.ScanLine(3), nullptr);
  }
  auto bmp = MakeBitmap(2, 1, pf24bit, clBlack);
  // Pixel 1 takes bytes 3 to 5 in blue, green, red order, so byte 5 is its red channel.
  static_cast<uint8_t*>(bmp->ScanLine(0))[5] = 0xFF;  // second pixel's red
  EXPECT_TRUE(Matches(*bmp, {"#r"}, "scanline_write"));
}

// Shrinking to 2 columns and growing to 3 rows keeps the shared 2 x 2 corner, and the new row
// comes out as '#'. Going to 24 bits must not alter any colour. Going to 1 bit maps each colour to
// black '#' or white '.'.
TEST(TBitmap, ResizeKeepsTheSharedPartAndDepthChangesKeepColours) {
  auto bmp = FromArt({"rgb", "ym#"});
  bmp->SetSize(2, 3);
  EXPECT_TRUE(Matches(*bmp, {"rg", "ym", "##"}, "resize"));
  bmp->SetPixelFormat(pf24bit);
  EXPECT_EQ(bmp->PixelFormat(), pf24bit);
  EXPECT_TRUE(Matches(*bmp, {"rg", "ym", "##"}, "depth_24"));
  bmp->SetPixelFormat(pf1bit);
  // Bright colours (yellow, fuchsia) become white, dark ones black.
  EXPECT_TRUE(Matches(*bmp, {"##", "..", "##"}, "depth_1"));
  // A 0 x 0 size leaves no bitmap at all, so the handle goes back to null.
  bmp->SetSize(0, 0);
  EXPECT_TRUE(bmp->Empty());
  EXPECT_EQ(bmp->Handle(), nullptr);
}

// The transparent colour defaults to the bottom-left pixel, fuchsia here. Drawn at (1, 0), only
// the lime pixel reaches the screen. Once lime is fixed as the key, drawing at (0, 0) skips lime
// and paints fuchsia: (0, 0) stays blue, (1, 0) becomes fuchsia and row 1 becomes fuchsia.
TEST(TBitmap, TransparentDrawLeavesTheBottomLeftColourOut) {
  auto glyph = FromArt({"gm", "mm"});
  EXPECT_EQ(glyph->TransparentColor(), clFuchsia);
  glyph->SetTransparent(true);
  auto screen = FromArt({"bbb", "bbb"});
  screen->Canvas()->Draw(1, 0, glyph.get());
  EXPECT_TRUE(Matches(*screen, {"bgb", "bbb"}, "transparent_draw"));
  glyph->SetTransparentColor(clLime);
  EXPECT_EQ(glyph->TransparentMode(), tmFixed);
  screen->Canvas()->Draw(0, 0, glyph.get());
  EXPECT_TRUE(Matches(*screen, {"bmb", "mmb"}, "transparent_fixed"));
}

// Blue is written into a after the Assign, so b still reading "rg" proves that b holds its own
// pixels. StretchDraw turns each source pixel of the 2 x 1 picture into a 2 x 2 block of the 4 x 2
// screen.
TEST(TBitmap, AssignCopiesAndDrawStretchesAndMasksDrawBlackAndWhite) {
  auto a = FromArt({"rg"});
  TBitmap b;
  b.Assign(a.get());
  a->Canvas()->SetPixel(0, 0, clBlue);
  EXPECT_TRUE(Matches(b, {"rg"}, "assign_is_a_copy"));

  auto screen = MakeBitmap(4, 2);
  screen->Canvas()->StretchDraw(Rect(0, 0, 4, 2), &b);
  EXPECT_TRUE(Matches(*screen, {"rrgg", "rrgg"}, "stretch_draw"));

  auto mask = FromArt({"#."}, pf1bit);
  // The screen's text colour is red, yet the 1-bit picture must still land as plain black and
  // white.
  SetTextColor(screen->Canvas()->Handle(), ColorToRGB(clRed));
  screen->Canvas()->Draw(0, 0, mask.get());
  EXPECT_TRUE(Matches(*screen, {"#.gg", "rrgg"}, "mask_draw"));

  // FillRect and SetSize each raise OnChange exactly once, giving 2.
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Canvas()->FillRect(Rect(0, 0, 1, 1));
  b.SetSize(3, 3);
  EXPECT_EQ(changes, 2);
}
