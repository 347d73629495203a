// Block transfers: BitBlt, StretchBlt, PatBlt, FillRect and single pixels.
// Every transfer works a row at a time in the 0x00RRGGBB working form of
// PixelRows, with a fast path for plain copies between equal depths.
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gfx/BrushRows.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/PixelRows.h"
#include "platform/gfx/RowLoops.h"

using namespace gdi;

namespace {

// How source pixels turn into working words for a given destination.
struct SourceReader {
  const GdiBitmap* bitmap = nullptr;
  MonoColors mono;
  bool toMask = false;       // colour source onto a mask destination
  uint32_t maskKey = 0;      // the source's background colour as a pixel

  SourceReader(const GdiBitmap& src, const GdiDC& srcDC, const GdiDC& dstDC) : bitmap(&src) {
    const bool dstMask = dstDC.state.bitmap->bpp == 1;
    if (src.bpp == 1) {
      if (!dstMask) mono = {ToPixel(dstDC.state.textColor), ToPixel(dstDC.state.bkColor)};
    } else if (dstMask) {
      toMask = true;
      maskKey = ToPixel(srcDC.state.bkColor);
    }
  }

  void Read(int x, int y, int n, uint32_t* out) const {
    ReadRow(*bitmap, x, y, n, out, mono);
    if (toMask)
      for (int i = 0; i < n; ++i) out[i] = out[i] == maskKey ? 0xFFFFFF : 0;
  }
};

// One destination row segment through the raster operation, into scratch row
// slot (the destination is left as it was); slots 3 and 4 are used on the way.
uint32_t* RopRow(const GdiBitmap& dst, const BrushRows& brush, uint8_t rop, int x, int y, int n,
                 const uint32_t* src, int slot) {
  uint32_t* d = ScratchRow(slot, n);
  if (RopUsesDest(rop) || brush.HasGaps()) ReadRow(dst, x, y, n, d);
  uint32_t* p = nullptr;
  if (RopUsesPattern(rop)) {
    p = ScratchRow(3, n);
    brush.Row(x, y, n, p);
  }
  if (brush.HasGaps() && p) {
    uint32_t* keep = ScratchRow(4, n);
    std::memcpy(keep, d, std::size_t(n) * 4);
    Rop3Row(rop, p, src, d, n);
    brush.RestoreGaps(x, y, n, keep, d);
  } else {
    Rop3Row(rop, p, src, d, n);
  }
  return d;
}

void ApplyRow(GdiBitmap& dst, const BrushRows& brush, uint8_t rop, int x, int y, int n,
              const uint32_t* src) {
  WriteRow(dst, x, y, n, RopRow(dst, brush, rop, x, y, n, src, 2));
}

// And, or and xor straight on the rows of a 32-bit destination.
bool DirectRow(uint8_t rop, GdiBitmap& dst, int x, int y, int n, const uint32_t* s) {
  if (dst.bpp != 32 || rop == 0xCC || !IsRowLoopRop(rop)) return false;
  CombineRow(rop, s, reinterpret_cast<uint32_t*>(dst.Row(y)) + x, n);
  return true;
}

// The masked-drawing transfers between a mask and a 32-bit bitmap, straight
// on their rows when the mask's part starts on a byte: a mask onto colour
// (SRCCOPY, SRCAND, SRCPAINT, SRCINVERT), or colour onto a mask (SRCCOPY:
// set where the colour is the background colour). False for anything else.
bool MaskRow(uint8_t rop, const SourceReader& reader, const GdiBitmap& src, int sx, GdiBitmap& dst, int x, int y,
             int sy, int n) {
  if (src.bpp == 1 && dst.bpp == 32 && IsRowLoopRop(rop) && (sx & 7) == 0) {
    CombineMaskRow(rop, src.Row(sy) + sx / 8, reader.mono.zero, reader.mono.one,
                   reinterpret_cast<uint32_t*>(dst.Row(y)) + x, n);
    return true;
  }
  if (reader.toMask && src.bpp == 32 && rop == 0xCC && (x & 7) == 0) {
    KeyMaskRow(reinterpret_cast<const uint32_t*>(src.Row(sy)) + sx, reader.maskKey, dst.Row(y) + x / 8, n);
    return true;
  }
  return false;
}

bool PlainCopy(uint8_t rop, const GdiBitmap& src, const GdiBitmap& dst) {
  return rop == 0xCC && src.bpp == dst.bpp && src.bpp != 1;
}

// A private copy of the source block when it overlaps the destination block of
// the same bitmap, so that rows are never read after they were written.
std::shared_ptr<GdiBitmap> Snapshot(const GdiBitmap& src, const TRect& area) {
  auto copy = NewBitmap(area.Width(), area.Height(), src.bpp);
  if (!copy) return nullptr;
  uint32_t* row = ScratchRow(0, area.Width());
  for (int y = 0; y < area.Height(); ++y) {
    ReadRow(src, area.Left, area.Top + y, area.Width(), row);
    WriteRow(*copy, 0, y, area.Width(), row);
  }
  return copy;
}

// The destination block of a transfer (bitmap coordinates) and where its
// source lies: the block is cut to the source bitmap, and a source block that
// overlaps the destination block in the same bitmap is read from a copy.
struct Transfer {
  TRect area;
  int shiftX = 0, shiftY = 0;  // source bitmap position minus destination position
  std::shared_ptr<GdiBitmap> source;
  std::optional<SourceReader> reader;

  // False when the copy of the source cannot be made; an empty area when
  // nothing is to be drawn.
  bool Plan(GdiDC& dst, int x, int y, int w, int h, GdiDC* src, int sx, int sy) {
    const TPoint doff = dst.Offset();
    area = Bounds(x + doff.X, y + doff.Y, w, h);
    if (!src) return true;
    const TPoint soff = src->Offset();
    shiftX = sx + soff.X - area.Left;
    shiftY = sy + soff.Y - area.Top;
    source = src->state.bitmap;
    TRect sourceArea = source->Bounds();
    OffsetRect(sourceArea, -shiftX, -shiftY);
    if (!IntersectRect(area, area, sourceArea)) return true;
    TRect readArea = area;
    OffsetRect(readArea, shiftX, shiftY);
    TRect overlap;
    if (source == dst.state.bitmap && IntersectRect(overlap, readArea, area)) {
      source = Snapshot(*source, readArea);
      if (!source) return false;
      shiftX = -area.Left;  // the copy starts at the block's first source pixel
      shiftY = -area.Top;
    }
    reader.emplace(*source, *src, dst);
    return true;
  }

  // The n source pixels under destination row y from x (nullptr without a
  // source): straight from the bitmap between two 32-bit bitmaps, else read
  // into scratch row 0.
  const uint32_t* SourceRow(const GdiBitmap& dst, int x, int y, int n) const {
    if (!reader) return nullptr;
    if (source->bpp == 32 && !reader->toMask && dst.bpp == 32)
      return reinterpret_cast<const uint32_t*>(source->Row(y + shiftY)) + x + shiftX;
    uint32_t* s = ScratchRow(0, n);
    reader->Read(x + shiftX, y + shiftY, n, s);
    return s;
  }
};

// The destination context of a transfer and, when its operations read one,
// the source context; false when one of those is missing.
bool FindTransferDCs(HDC dstHandle, HDC srcHandle, bool usesSource, GdiDC*& dst, GdiDC*& src) {
  dst = FindDC(dstHandle);
  if (!dst || !dst->state.bitmap) return false;
  src = nullptr;
  if (!usesSource) return true;
  src = FindDC(srcHandle);
  return src && src->state.bitmap;
}

}  // namespace

bool BitBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy,
            uint32_t rop32) {
  const uint8_t rop = uint8_t(rop32 >> 16);
  GdiDC *dst, *src;
  if (!FindTransferDCs(dstHandle, srcHandle, RopUsesSource(rop), dst, src)) return false;
  if (w <= 0 || h <= 0) return true;
  Transfer t;
  if (!t.Plan(*dst, x, y, w, h, src, sx, sy)) return false;
  if (IsRectEmpty(t.area)) return true;
  GdiBitmap& db = *dst->state.bitmap;
  const BrushRows brush(*dst, RopUsesPattern(rop));
  const bool plain = src && PlainCopy(rop, *t.source, db);
  ForEachClipRect(*dst, t.area, [&](const TRect& r) {
    const int n = r.Width();
    for (int row = r.Top; row < r.Bottom; ++row) {
      if (plain) {
        const int bytes = db.bpp / 8;
        std::memmove(db.Row(row) + std::size_t(r.Left) * bytes,
                     t.source->Row(row + t.shiftY) + std::size_t(r.Left + t.shiftX) * bytes,
                     std::size_t(n) * bytes);
        continue;
      }
      if (t.reader && MaskRow(rop, *t.reader, *t.source, r.Left + t.shiftX, db, r.Left, row, row + t.shiftY, n))
        continue;
      const uint32_t* s = t.SourceRow(db, r.Left, row, n);
      if (s && DirectRow(rop, db, r.Left, row, n, s)) continue;
      ApplyRow(db, brush, rop, r.Left, row, n, s);
    }
  });
  return true;
}

bool MaskBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, HBITMAP maskHandle,
             int mx, int my, uint32_t rop4) {
  if (!maskHandle) return BitBlt(dstHandle, x, y, w, h, srcHandle, sx, sy, rop4 & 0xFFFFFF);
  const uint8_t fore = uint8_t(rop4 >> 16), back = uint8_t(rop4 >> 24);
  const auto mask = FindBitmap(maskHandle);
  if (!mask || mask->bpp != 1) return false;
  GdiDC *dst, *src;
  if (!FindTransferDCs(dstHandle, srcHandle, RopUsesSource(fore) || RopUsesSource(back), dst, src)) return false;
  if (w <= 0 || h <= 0) return true;
  Transfer t;
  if (!t.Plan(*dst, x, y, w, h, src, sx, sy)) return false;
  // The mask's pixel for a destination pixel, and only where the mask has one.
  const TPoint doff = dst->Offset();
  const int maskShiftX = mx - (x + doff.X), maskShiftY = my - (y + doff.Y);
  TRect maskArea = mask->Bounds();
  OffsetRect(maskArea, -maskShiftX, -maskShiftY);
  if (!IntersectRect(t.area, t.area, maskArea)) return true;
  GdiBitmap& db = *dst->state.bitmap;
  const BrushRows brush(*dst, RopUsesPattern(fore) || RopUsesPattern(back));
  const bool rowLoop = db.bpp == 32 && t.reader && t.source->bpp == 32 && IsSelectRop(fore) && IsSelectRop(back);
  ForEachClipRect(*dst, t.area, [&](const TRect& r) {
    const int n = r.Width(), maskX = r.Left + maskShiftX;
    for (int row = r.Top; row < r.Bottom; ++row) {
      const uint32_t* s = t.SourceRow(db, r.Left, row, n);
      if (rowLoop && (maskX & 7) == 0) {
        SelectMaskRow(fore, back, s, mask->Row(row + maskShiftY) + maskX / 8,
                      reinterpret_cast<uint32_t*>(db.Row(row)) + r.Left, n);
        continue;
      }
      uint32_t* bits = ScratchRow(6, n);
      ReadRow(*mask, maskX, row + maskShiftY, n, bits);
      uint32_t* out = RopRow(db, brush, fore, r.Left, row, n, s, 2);
      const uint32_t* other = RopRow(db, brush, back, r.Left, row, n, s, 5);
      for (int i = 0; i < n; ++i)
        if (!bits[i]) out[i] = other[i];
      WriteRow(db, r.Left, row, n, out);
    }
  });
  return true;
}

bool PatBlt(HDC dc, int x, int y, int w, int h, uint32_t rop) {
  if (RopUsesSource(uint8_t(rop >> 16))) return false;
  return BitBlt(dc, x, y, w, h, nullptr, 0, 0, rop);
}

namespace {

// Source position for each destination position along one axis, or -1
// where the source falls outside its bitmap. A negative extent mirrors.
void MapAxis(int dstStart, int dstLen, int srcStart, int srcLen, int srcLimit,
             std::vector<int>& out, int& first) {
  const int n = dstLen < 0 ? -dstLen : dstLen;
  first = dstLen < 0 ? dstStart + dstLen + 1 : dstStart;
  const bool mirror = (dstLen < 0) != (srcLen < 0);
  const int sn = srcLen < 0 ? -srcLen : srcLen;
  const int sFirst = srcLen < 0 ? srcStart + srcLen + 1 : srcStart;
  out.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    long long k = (long long)i * sn / n;
    int s = sFirst + int(mirror ? sn - 1 - k : k);
    out[std::size_t(i)] = (s >= 0 && s < srcLimit) ? s : -1;
  }
}

// Where each destination pixel of a stretch comes from, and the source to
// read (a private copy when source and destination share a bitmap).
struct StretchPlan {
  std::shared_ptr<GdiBitmap> source;
  std::vector<int> xs, ys;
  int x0 = 0, y0 = 0;

  bool Make(GdiDC& dst, int x, int y, int w, int h, GdiDC& src, int sx, int sy, int sw, int sh) {
    source = src.state.bitmap;
    const TPoint doff = dst.Offset(), soff = src.Offset();
    MapAxis(x + doff.X, w, sx + soff.X, sw, source->width, xs, x0);
    MapAxis(y + doff.Y, h, sy + soff.Y, sh, source->height, ys, y0);
    if (source == dst.state.bitmap) source = Snapshot(*source, source->Bounds());
    return source != nullptr;
  }
};

// A transparent copy without stretching between two 32-bit bitmaps, row by
// row; false (nothing drawn) for any other kind, which the general path draws.
bool TransparentCopy(GdiDC& dst, int x, int y, int w, int h, GdiDC& src, int sx, int sy, uint32_t key) {
  GdiBitmap& db = *dst.state.bitmap;
  const GdiBitmap& sb = *src.state.bitmap;
  if (db.bpp != 32 || sb.bpp != 32 || &db == &sb) return false;
  const TPoint doff = dst.Offset(), soff = src.Offset();
  TRect area = Bounds(x + doff.X, y + doff.Y, w, h);
  const int shiftX = sx + soff.X - area.Left, shiftY = sy + soff.Y - area.Top;
  // Only a block that lies inside the source: the general path also clears
  // the unused top byte of the pixels beside a source that ends early.
  TRect sourceArea = sb.Bounds(), inside;
  OffsetRect(sourceArea, -shiftX, -shiftY);
  if (!IntersectRect(inside, area, sourceArea) || inside != area) return false;
  ForEachClipRect(dst, area, [&](const TRect& r) {
    for (int row = r.Top; row < r.Bottom; ++row)
      TransparentRow(reinterpret_cast<const uint32_t*>(sb.Row(row + shiftY)) + r.Left + shiftX, key,
                     reinterpret_cast<uint32_t*>(db.Row(row)) + r.Left, r.Width());
  });
  return true;
}

}  // namespace

bool StretchBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, int sw,
                int sh, uint32_t rop32) {
  const uint8_t rop = uint8_t(rop32 >> 16);
  if (!RopUsesSource(rop) || (w == sw && h == sh && w > 0 && h > 0))
    return BitBlt(dstHandle, x, y, w, h, srcHandle, sx, sy, rop32);
  GdiDC* dst = FindDC(dstHandle);
  GdiDC* src = FindDC(srcHandle);
  if (!dst || !src || !dst->state.bitmap || !src->state.bitmap) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
  StretchPlan plan;
  if (!plan.Make(*dst, x, y, w, h, *src, sx, sy, sw, sh)) return false;
  GdiBitmap& db = *dst->state.bitmap;
  const std::shared_ptr<GdiBitmap>& sb = plan.source;
  const std::vector<int>&xs = plan.xs, &ys = plan.ys;
  const int x0 = plan.x0, y0 = plan.y0;
  const TRect area = Bounds(x0, y0, int(xs.size()), int(ys.size()));
  const BrushRows brush(*dst, RopUsesPattern(rop));
  const SourceReader reader(*sb, *src, *dst);
  uint32_t* sourceRow = ScratchRow(1, sb->width);
  int loadedRow = -1;
  ForEachClipRect(*dst, area, [&](const TRect& r) {
    for (int row = r.Top; row < r.Bottom; ++row) {
      const int srow = ys[std::size_t(row - y0)];
      if (srow < 0) continue;
      if (srow != loadedRow) {
        reader.Read(0, srow, sb->width, sourceRow);
        loadedRow = srow;
      }
      // Runs of destination pixels whose source lies inside the bitmap.
      int i = r.Left;
      while (i < r.Right) {
        while (i < r.Right && xs[std::size_t(i - x0)] < 0) ++i;
        int j = i;
        while (j < r.Right && xs[std::size_t(j - x0)] >= 0) ++j;
        if (j > i) {
          uint32_t* s = ScratchRow(0, j - i);
          for (int k = i; k < j; ++k) s[k - i] = sourceRow[xs[std::size_t(k - x0)]];
          ApplyRow(db, brush, rop, i, row, j - i, s);
        }
        i = j;
      }
    }
  });
  return true;
}

bool TransparentBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy,
                    int sw, int sh, COLORREF key) {
  GdiDC* dst = FindDC(dstHandle);
  GdiDC* src = FindDC(srcHandle);
  if (!dst || !src || !dst->state.bitmap || !src->state.bitmap) return false;
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;
  if (w == sw && h == sh && TransparentCopy(*dst, x, y, w, h, *src, sx, sy, ToPixel(key))) return true;
  StretchPlan plan;
  if (!plan.Make(*dst, x, y, w, h, *src, sx, sy, sw, sh)) return false;
  GdiBitmap& db = *dst->state.bitmap;
  const std::shared_ptr<GdiBitmap>& sb = plan.source;
  const std::vector<int>&xs = plan.xs, &ys = plan.ys;
  const int x0 = plan.x0, y0 = plan.y0;
  const uint32_t keyPixel = ToPixel(key);
  const MonoColors mono{0, 0xFFFFFF};
  uint32_t* sourceRow = ScratchRow(1, sb->width);
  int loadedRow = -1;
  ForEachClipRect(*dst, Bounds(x0, y0, int(xs.size()), int(ys.size())), [&](const TRect& r) {
    uint32_t* d = ScratchRow(2, r.Width());
    for (int row = r.Top; row < r.Bottom; ++row) {
      const int srow = ys[std::size_t(row - y0)];
      if (srow < 0) continue;
      if (srow != loadedRow) {
        ReadRow(*sb, 0, srow, sb->width, sourceRow, mono);
        loadedRow = srow;
      }
      ReadRow(db, r.Left, row, r.Width(), d);
      bool changed = false;
      for (int i = 0; i < r.Width(); ++i) {
        const int sxPos = xs[std::size_t(r.Left + i - x0)];
        if (sxPos < 0) continue;
        const uint32_t p = sourceRow[sxPos];
        if (p != keyPixel) {
          d[i] = p;
          changed = true;
        }
      }
      if (changed) WriteRow(db, r.Left, row, r.Width(), d);
    }
  });
  return true;
}

int FillRect(HDC handle, const TRect* rect, HBRUSH brushHandle) {
  GdiDC* dc = FindDC(handle);
  auto brushObject = FindBrush(brushHandle);
  if (!dc || !rect || !brushObject || !dc->state.bitmap) return 0;
  if (brushObject->style == GdiBrush::Style::Null) return 1;
  const TPoint off = dc->Offset();
  TRect area = *rect;
  OffsetRect(area, off.X, off.Y);
  if (IsRectEmpty(area)) return 1;
  const BrushRows brush(*dc, *brushObject);
  GdiBitmap& db = *dc->state.bitmap;
  ForEachClipRect(*dc, area, [&](const TRect& r) {
    for (int row = r.Top; row < r.Bottom; ++row) {
      if (brush.IsSolid())
        FillRow(db, r.Left, row, r.Width(), brush.SolidPixel());
      else
        ApplyRow(db, brush, 0xF0, r.Left, row, r.Width(), nullptr);
    }
  });
  return 1;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return CLR_INVALID;
  const TPoint off = dc->Offset();
  x += off.X;
  y += off.Y;
  if (!ClipContains(*dc, x, y)) return CLR_INVALID;
  return ToColorRef(ReadPixel(*dc->state.bitmap, x, y));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return CLR_INVALID;
  const TPoint off = dc->Offset();
  x += off.X;
  y += off.Y;
  if (!ClipContains(*dc, x, y)) return CLR_INVALID;
  GdiBitmap& b = *dc->state.bitmap;
  uint32_t pixel = ToPixel(color);
  if (b.bpp == 1) pixel = ToMonoPixel(pixel);
  WritePixel(b, x, y, pixel);
  return ToColorRef(pixel);
}
