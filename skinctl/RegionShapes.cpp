/*
 * A windowless control shaped by a region, plus free helpers for shaped buttons. SetMask copies
 * the bitmap, sizes the control to it, turns its non-white pixels into region data through
 * CreateRgnFromNonWhite and hands that to NewRegion, which swaps the owned HRGN; ReadData and
 * WriteData carry the same data through the "Region" property helpers. Paint and CMHitTest both
 * work from that one shape, so nothing paints or takes the mouse without one. The edge painters
 * frame caller-owned regions at small offsets and always move them back, and the caption helpers
 * shorten lines and count glyph images.
 */
#include "skinctl/RegionShapes.h"

#include "platform/gfx/Canvas.h"
#include "skinctl/RegionData.h"

// ---- TepRegionGraphicControl --------------------------------------------------------

TepRegionGraphicControl::TepRegionGraphicControl(TComponent* owner)
    : TGraphicControl(owner), mask_(std::make_unique<TBitmap>()) {
  // Default look before any mask: a white 50 by 50 control.
  SetColor(clWhite);
  SetBounds(Left(), Top(), 50, 50);
}

TepRegionGraphicControl::~TepRegionGraphicControl() {
  // The control owns shape_; NewRegion is the only other place that frees it.
  if (shape_ != nullptr) DeleteObject(shape_);
}

void TepRegionGraphicControl::Publish(TPublisher& p) {
  p.Object("Mask", &TepRegionGraphicControl::Mask, &TepRegionGraphicControl::SetMask);
}

// The runs of every row go to the region in one list, which the region
// normalises once: far cheaper than cutting each white run out of a
// rectangle one by one.
void TepRegionGraphicControl::SetMask(TBitmap* value) {
  // Skipping self-assignment lets SetMask(Mask()) rebuild the shape from the current bitmap.
  if (value != mask_.get()) mask_->Assign(value);
  // An empty mask returns before the bounds, the shape or the painting change.
  if (mask_->Empty()) return;
  SetBounds(Left(), Top(), mask_->Width(), mask_->Height());
  const std::vector<uint8_t> data = CreateRgnFromNonWhite(mask_.get());
  NewRegion(data.data(), uint32_t(data.size()));
  Invalidate();
}

void TepRegionGraphicControl::NewRegion(const uint8_t* data, uint32_t size) {
  if (shape_ != nullptr) DeleteObject(shape_);
  // A size of 0 means no shape; otherwise ExtCreateRegion builds it with no transform.
  shape_ = size == 0 ? nullptr : ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(data));
}

void TepRegionGraphicControl::ReadData(TStream& stream) {
  const std::vector<uint8_t> data = ReadRegionProperty(stream);
  NewRegion(data.data(), uint32_t(data.size()));
}

void TepRegionGraphicControl::WriteData(TStream& stream) const { WriteRegionProperty(stream, shape_); }

void TepRegionGraphicControl::Paint() {
  // Without a shape nothing is painted, so a shapeless control shows what lies beneath it.
  if (shape_ == nullptr) return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRgn(Canvas()->Handle(), shape_, brush);
  DeleteObject(brush);
}

void TepRegionGraphicControl::CMHitTest(TMessage& m) {
  // The point comes as two signed 16-bit words, so 0xFFFF reads as -1 rather than 65535; a point
  // outside the shape answers 0 and passes the press on.
  m.Result = InShape(int(int16_t(LOWORD(m.LParam))), int(int16_t(HIWORD(m.LParam)))) ? intptr_t(HTCLIENT) : 0;
}

// ---- edges --------------------------------------------------------------------------

namespace {

// Shifts the region, frames it one pixel wide and shifts it back, so the caller's region ends
// where it started.
void FrameAt(HDC dc, HRGN region, TColor colour, int dx, int dy) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
  OffsetRgn(region, dx, dy);
  FrameRgn(dc, region, brush, 1, 1);
  OffsetRgn(region, -dx, -dy);
  DeleteObject(brush);
}

void FillFace(HDC dc, HRGN face, bool fill) {
  if (!fill || face == nullptr) return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(clBtnFace));
  FillRgn(dc, face, brush);
  DeleteObject(brush);
}

void FrameAtEach(HDC dc, HRGN region, TColor colour, std::initializer_list<TPoint> offsets) {
  for (TPoint o : offsets) FrameAt(dc, region, colour, o.X, o.Y);
}

}  // namespace

void DrawRegionEdge(TCanvas* canvas, HRGN face, HRGN light, HRGN dark, bool pressed, bool fill) {
  HDC dc = canvas->Handle();
  // Flat edge: the light copy shifted one pixel up-left and the dark one one pixel down-right;
  // pressing swaps the two colours.
  if (light != nullptr) FrameAt(dc, light, pressed ? clBtnShadow : clBtnHighlight, -1, -1);
  if (dark != nullptr) FrameAt(dc, dark, pressed ? clBtnHighlight : clBtnShadow, 1, 1);
  FillFace(dc, face, fill);
}

void DrawRegionEdgeStd(TCanvas* canvas, HRGN face, HRGN light, HRGN dark, bool pressed, bool fill) {
  HDC dc = canvas->Handle();
  if (dark != nullptr) {
    // The outer band is framed at four offsets spanning two pixels down-right, then the inner
    // colour over offsets spanning one pixel, so the second pass overdraws the inner part of the
    // band.
    FrameAtEach(dc, dark, pressed ? clBtnHighlight : cl3DDkShadow, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    FrameAtEach(dc, dark, pressed ? cl3DLight : clBtnShadow, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  }
  if (light != nullptr) {
    FrameAtEach(dc, light, pressed ? cl3DDkShadow : clBtnHighlight, {{0, 0}, {-2, 0}, {0, -2}, {-2, -2}});
    FrameAtEach(dc, light, pressed ? clBtnShadow : cl3DLight, {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}});
  }
  // The face is filled after the frames, so it paints over any frame pixels that fall inside it.
  FillFace(dc, face, fill);
}

// ---- glyph and caption pieces -----------------------------------------------------

std::string ShortenLine(TCanvas* canvas, const std::string& line, int width) {
  if (canvas->TextWidth(line) <= width) return line;
  // For "Hello" that does not fit, the trials run "Hel...", "He...", "H...", then "..." is
  // returned even if it still does not fit; a line under two characters goes straight to "...",
  // and keep never wraps below zero because 0 returns.
  for (size_t keep = line.size() >= 2 ? line.size() - 2 : 0;; --keep) {
    const std::string shortened = line.substr(0, keep) + "...";
    if (keep == 0 || canvas->TextWidth(shortened) <= width) return shortened;
  }
}

int StripImageCount(int width, int height, int current) {
  // A 64 by 16 strip gives 4; 80 by 16 would give 5, which is more than 4, so 1; 70 by 16 keeps
  // `current`.
  if (height <= 0 || width % height != 0) return current;
  const int count = width / height;
  return count > 4 ? 1 : count;
}

std::unique_ptr<TBitmap> MakeDisabledImage(TBitmap* strip) {
  const int w = strip->Width(), h = strip->Height();
  auto out = std::make_unique<TBitmap>();
  out->SetSize(w, h);
  TCanvas* c = out->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, w, h});
  TCanvas* s = strip->Canvas();
  // All highlights are set in the first pass so that the second pass's shadows win wherever the
  // two overlap; a highlight that would fall past the right or bottom edge is skipped.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if ((s->Pixel(x, y) & 0xFFFFFF) != 0) continue;
        if (pass == 0 && x + 1 < w && y + 1 < h) c->SetPixel(x + 1, y + 1, ColorToRGB(clBtnHighlight));
        if (pass == 1) c->SetPixel(x, y, ColorToRGB(clBtnShadow));
      }
  return out;
}
