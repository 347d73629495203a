/*
 * Implements TBitmap as one HBITMAP plus a canvas, made on first use, whose context holds that
 * bitmap selected. Each change of size or depth builds a fresh bitmap and copies the shared pixels
 * into it through the 0x00RRGGBB rows of PixelRows. Replace then swaps the fresh bitmap in while
 * keeping the canvas's context on a live bitmap. Loading and saving go through ReadBmp and
 * WriteBmp, and every change ends in Changed.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/gfx/BmpFormat.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/PixelRows.h"

using namespace gdi;

namespace {

// Only three depths are kept: pf1bit gives 1, pf4bit through pf24bit give 24, and pfDevice,
// pf32bit and pfCustom give 32.
int DepthOf(TPixelFormat f) {
  switch (f) {
    case pf1bit: return 1;
    case pf4bit:
    case pf8bit:
    case pf15bit:
    case pf16bit:
    case pf24bit: return 24;
    default: return 32;
  }
}

// The common part of two bitmaps copied row by row, converting the depth.
void CopyPixels(HBITMAP from, HBITMAP to) {
  auto a = FindBitmap(from), b = FindBitmap(to);
  if (!a || !b) return;
  // Only the top-left part both bitmaps share is copied. A 10×5 source into a 20×3 bitmap copies
  // 10×3 pixels, and ReadRow and WriteRow convert between the depths on the way.
  const int w = std::min(a->width, b->width), h = std::min(a->height, b->height);
  uint32_t* row = ScratchRow(0, w);
  for (int y = 0; y < h; ++y) {
    ReadRow(*a, 0, y, w, row);
    WriteRow(*b, 0, y, w, row);
  }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas's context is deleted first, so the bitmap is no longer selected into it when it is
  // deleted.
  if (canvas_ && canvas_->HandleAllocated()) DeleteDC(canvas_->HandleIfAllocated());
  if (handle_) DeleteObject(handle_);
}

void TBitmap::Replace(HBITMAP bitmap, int w, int h) {
  if (canvas_ && canvas_->HandleAllocated()) {
    // The context lets go of the old bitmap before it is deleted; an empty
    // picture gets a fresh context when next drawn on.
    HDC dc = canvas_->HandleIfAllocated();
    if (bitmap) {
      SelectObject(dc, bitmap);
    } else {
      DeleteDC(dc);
      canvas_->SetHandle(nullptr);
    }
  }
  if (handle_) DeleteObject(handle_);
  handle_ = bitmap;
  width_ = bitmap ? w : 0;
  height_ = bitmap ? h : 0;
}

void TBitmap::SetSize(int w, int h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  // Negative sizes count as 0, and an unchanged size returns without rebuilding or calling
  // Changed. A 0 in either direction makes no bitmap at all.
  if (w == width_ && h == height_) return;
  HBITMAP fresh = (w > 0 && h > 0) ? CreateBitmap(w, h, 1, unsigned(bpp_), nullptr) : nullptr;
  if (fresh && handle_) CopyPixels(handle_, fresh);
  Replace(fresh, w, h);
  Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
  return bpp_ == 1 ? pf1bit : bpp_ == 24 ? pf24bit : pf32bit;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  const int depth = DepthOf(format);
  // Depths are compared, not formats: with bpp_ at 24, asking for pf16bit changes nothing, since
  // both map to 24.
  if (depth == bpp_) return;
  bpp_ = depth;
  if (!Empty()) {
    HBITMAP fresh = CreateBitmap(width_, height_, 1, unsigned(bpp_), nullptr);
    CopyPixels(handle_, fresh);
    Replace(fresh, width_, height_);
  }
  Changed();
}

void* TBitmap::ScanLine(int y) {
  auto bmp = FindBitmap(handle_);
  if (!bmp || y < 0 || y >= bmp->height) return nullptr;
  return bmp->Row(y);
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    // The canvas's OnChange forwards to Changed, so drawing on it notifies the bitmap's own
    // listeners.
    canvas_ = std::make_unique<TBitmapCanvas>(*this);
    canvas_->OnChange = [this](TObject*) { Changed(); };
  }
  return canvas_.get();
}

HBITMAP TBitmap::Handle() { return handle_; }

HDC TBitmap::CanvasDC() { return Canvas()->Handle(); }

TColor TBitmap::TransparentColor() {
  // tmFixed without a colour set, as after SetTransparentMode(tmFixed) alone, falls through to the
  // bottom-left pixel.
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault)
    return static_cast<TColor>(ColorToRGB(transparentColor_));
  if (Empty()) return clDefault;
  return static_cast<TColor>(GetPixel(CanvasDC(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  transparentMode_ = c == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (m == transparentMode_) return;
  transparentMode_ = m;
  if (m == tmAuto) transparentColor_ = clDefault;
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r) {
  if (Empty()) return;
  HDC dst = canvas.Handle();
  HDC src = CanvasDC();
  if (!dst || !src) return;
  if (Transparent()) {
    TransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_,
                   ColorToRGB(TransparentColor()));
    return;
  }
  // A mask draws black and white whatever the canvas's text colours are.
  COLORREF oldText = 0, oldBack = 0;
  if (bpp_ == 1) {
    oldText = SetTextColor(dst, 0);
    oldBack = SetBkColor(dst, 0xFFFFFF);
  }
  StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_,
             canvas.CopyMode());
  // The canvas's own text and background colours are put back after the blit.
  if (bpp_ == 1) {
    SetTextColor(dst, oldText);
    SetBkColor(dst, oldBack);
  }
}

void TBitmap::LoadFromStream(TStream& stream) {
  // ReadBmp throws on an invalid file before anything is replaced, so a failed load leaves the
  // picture as it was.
  std::shared_ptr<GdiBitmap> bmp = ReadBmp(stream);
  const int w = bmp->width, h = bmp->height;
  bpp_ = bmp->bpp;
  Replace(Adopt(std::move(bmp)), w, h);
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
  auto bmp = FindBitmap(handle_);
  if (bmp) WriteBmp(*bmp, stream);
}

bool TBitmap::AssignFrom(const TGraphic& source) {
  if (&source == this) return true;
  if (auto* other = dynamic_cast<const TBitmap*>(&source)) {
    bpp_ = other->bpp_;
    // An empty source gives a null handle, which Replace turns into a 0×0 picture.
    HBITMAP fresh = other->Empty() ? nullptr
                                   : CreateBitmap(other->width_, other->height_, 1,
                                                  unsigned(bpp_), nullptr);
    if (fresh) CopyPixels(other->handle_, fresh);
    Replace(fresh, other->width_, other->height_);
    transparentMode_ = other->transparentMode_;
    transparentColor_ = other->transparentColor_;
    SetTransparent(other->Transparent());
    Changed();
    return true;
  }
  // Any other picture is drawn into a bitmap of its size.
  Clear();
  bpp_ = 24;
  // Clear left the picture at 0×0, so SetSize always builds a fresh 24-bit bitmap here. At an
  // equal size it would return early and keep the old pixels and depth.
  SetSize(source.Width(), source.Height());
  if (!Empty()) const_cast<TGraphic&>(source).Draw(*Canvas(), Rect(0, 0, width_, height_));
  Changed();
  return true;
}

void TBitmap::Assign(TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    AssignFrom(*graphic);
    return;
  }
  TGraphic::Assign(source);
}
