/*
 * Bitmap blits that leave one key colour out, built on TransparentBlt, with BitBlt and StretchBlt
 * for plain copies. The three canvas functions that take a source rectangle or a key all go
 * through DrawTransparent. There a w or h of 0 means the bitmap's own size, an empty source
 * rectangle means the whole bitmap, clNone makes a plain copy and clDefault takes the bitmap's
 * bottom-left pixel. PaintGlyph cuts one frame from a horizontal strip and keys it on that frame's
 * own corner pixel.
 */
#include "skinctl/TransparentDraw.h"

#include <algorithm>

namespace {

// The mask blit: the source rectangle (its size limited to the bitmap, the
// whole bitmap when that leaves nothing) to (x, y), stretched to w x h when
// both are given, pixels of the key colour left out.
void MaskBlit(HDC dc, int x, int y, int w, int h, const TRect& s, TBitmap* bitmap, TColor key) {
  // The source size is cut to what the bitmap holds from the source's top-left. For a 40-wide
  // bitmap and a source from 30 to 50, sw = min(20, 10) = 10.
  int sw = std::min(s.Right - s.Left, bitmap->Width() - s.Left);
  int sh = std::min(s.Bottom - s.Top, bitmap->Height() - s.Top);
  TRect source = s;
  if (sw <= 0 || sh <= 0) {
    source = {0, 0, bitmap->Width(), bitmap->Height()};
    sw = bitmap->Width();
    sh = bitmap->Height();
  }
  if (w == 0 || h == 0) {
    w = sw;
    h = sh;
  }
  // ColorToRGB turns system colour values into a plain RGB key for TransparentBlt.
  TransparentBlt(dc, x, y, w, h, bitmap->Canvas()->Handle(), source.Left, source.Top, sw, sh, ColorToRGB(key));
}

void DrawTransparent(TCanvas* canvas, int x, int y, int w, int h, const TRect& source, TBitmap* bitmap,
                     TColor transparent) {
  if (bitmap == nullptr || bitmap->Empty()) return;
  if (transparent == clNone) {
    const bool part = source.Right > source.Left && source.Bottom > source.Top;
    const TRect s = part ? source : TRect{0, 0, bitmap->Width(), bitmap->Height()};
    HDC from = bitmap->Canvas()->Handle();
    if (w != 0 && h != 0)
      StretchBlt(canvas->Handle(), x, y, w, h, from, s.Left, s.Top, s.Width(), s.Height(), SRCCOPY);
    else
      BitBlt(canvas->Handle(), x, y, s.Width(), s.Height(), from, s.Left, s.Top, SRCCOPY);
    return;
  }
  // clDefault is resolved to the corner pixel before the mask blit, since MaskBlit uses the key as
  // given.
  if (transparent == clDefault) transparent = GetTransparentColor(bitmap);
  MaskBlit(canvas->Handle(), x, y, w, h, source, bitmap, transparent);
}

}  // namespace

TColor GetTransparentColor(TBitmap* bitmap) {
  if (bitmap == nullptr || bitmap->Empty()) return clNone;
  return bitmap->Canvas()->Pixel(0, bitmap->Height() - 1);
}

void DrawBitmapTransparent(TCanvas* canvas, int x, int y, TBitmap* bitmap, TColor transparent) {
  DrawTransparent(canvas, x, y, 0, 0, {}, bitmap, transparent);
}

void DrawBitmapRectTransparent(TCanvas* canvas, int x, int y, const TRect& source, TBitmap* bitmap,
                               TColor transparent) {
  DrawTransparent(canvas, x, y, 0, 0, source, bitmap, transparent);
}

void StretchBitmapRectTransparent(TCanvas* canvas, int x, int y, int w, int h, const TRect& source,
                                  TBitmap* bitmap, TColor transparent) {
  DrawTransparent(canvas, x, y, w, h, source, bitmap, transparent);
}

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, TColor transparent) {
  BITMAP info{};
  if (GetObject(bitmap, sizeof info, &info) == 0) return;
  HDC from = CreateCompatibleDC(nullptr);
  // The previous bitmap is selected back in before DeleteDC, so the caller's bitmap is not left
  // selected in a deleted context.
  HBITMAP old = SelectObject(from, bitmap);
  TransparentBlt(dc, x, y, info.bmWidth, info.bmHeight, from, 0, 0, info.bmWidth, info.bmHeight,
                 ColorToRGB(transparent));
  SelectObject(from, old);
  DeleteDC(from);
}

void PaintGlyph(TCanvas* canvas, int x, int y, TBitmap* strip, int frame, int count) {
  if (strip == nullptr || strip->Empty() || count < 1 || frame < 1 || frame > count) return;
  // For a 50-wide strip of 4 frames, w is 12, frame 3 takes columns 24 to 36 and the last 2
  // columns are never shown. A count wider than the strip gives w 0 and draws nothing.
  const int w = strip->Width() / count;
  if (w == 0) return;
  const TRect source{(frame - 1) * w, 0, frame * w, strip->Height()};
  // The frame's own transparent colour: its pixel at the left of the bottom row.
  const TColor key = strip->Canvas()->Pixel(source.Left, strip->Height() - 1);
  TransparentBlt(canvas->Handle(), x, y, w, strip->Height(), strip->Canvas()->Handle(), source.Left, 0, w,
                 strip->Height(), ColorToRGB(key));
}

void DrawBitmapRect(TCanvas* canvas, int x, int y, TBitmap* bitmap, const TRect& source) {
  if (bitmap == nullptr || bitmap->Empty()) return;
  BitBlt(canvas->Handle(), x, y, source.Width(), source.Height(), bitmap->Canvas()->Handle(), source.Left,
         source.Top, SRCCOPY);
}

bool GlyphPixelIs(TBitmap* glyph, int x, int y, TColor colour) {
  // Coordinates outside the bitmap return false without reading a pixel.
  if (glyph == nullptr || x < 0 || y < 0 || x >= glyph->Width() || y >= glyph->Height()) return false;
  return glyph->Canvas()->Pixel(x, y) == colour;
}
