/*
 * TepBMPSlider shows a ruler, built by tiling a skin bitmap to the control's length, and moves a
 * child window, TSliderThumb, along it. GetOffsetByValue and GetValueByOffset map [minValue_,
 * maxValue_] onto thumb offsets from kMargin up to kMargin plus the travel length; vertical
 * sliders count from the bottom. Any change to an image, the size, the orientation or the edge
 * size runs ImageChanged, which rebuilds the ruler, lays out the thumb and re-applies the value.
 * Keys and presses beside the thumb jump by Increment, and a held press repeats on a timer.
 * Dragging moves the thumb and updates value_ while dragging_ is set. OnChange fires through
 * Change.
 */
#include "skinctl/BmpSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Window.h"
#include "skinctl/Frames3D.h"
#include "skinctl/RegionData.h"
#include "skinctl/TransparentDraw.h"

namespace {

// Padding on every side of the ruler; the 12 that BuildRuler subtracts is twice this.
constexpr int kMargin = 6;
// The id under which WMTimer receives the repeat ticks of a held press, and their period.
constexpr uintptr_t kTrackTimer = 1;
constexpr UINT kTrackRepeatMs = 400;

// a * b / c rounded to the nearest integer, halves to even; the product in
// 64 bits so long rulers over wide ranges do not overflow.
int MulDivRound(int a, int b, int c) { return int(std::lrint(double(int64_t(a) * b) / c)); }

// Copies `length` pixels along the axis from `from` in source to `to` in
// dest, across the full thickness, clipped to both bitmaps.
void CopyPiece(TBitmap* dest, TBitmap* source, int from, int length, int to, bool horizontal) {
  const int sourceLength = horizontal ? source->Width() : source->Height();
  const int destLength = horizontal ? dest->Width() : dest->Height();
  // Clipping shifts both positions together, e.g. from -3, length 10, to 5 becomes from 0, length
  // 7, to 8.
  if (from < 0) {
    length += from;
    to -= from;
    from = 0;
  }
  if (to < 0) {
    length += to;
    from -= to;
    to = 0;
  }
  // The piece is shortened to what is left in both bitmaps; a piece entirely outside either one
  // copies nothing.
  length = std::min({length, sourceLength - from, destLength - to});
  if (length <= 0) return;
  // Across the axis, only the thinner of the two bitmaps is copied.
  const int thickness = std::min(horizontal ? source->Height() : source->Width(),
                                 horizontal ? dest->Height() : dest->Width());
  const TRect src = horizontal ? Rect(from, 0, from + length, thickness) : Rect(0, from, thickness, from + length);
  const TRect dst = horizontal ? Rect(to, 0, to + length, thickness) : Rect(0, to, thickness, to + length);
  dest->Canvas()->CopyRect(dst, source->Canvas(), src);
}

}  // namespace

// ---- the thumb ---------------------------------------------------------------

TSliderThumb::TSliderThumb(TComponent* owner) : TCustomControl(owner) {
  // csCaptureMouse keeps moves and the release coming to the thumb while a drag leaves its window.
  SetControlStyle(csCaptureMouse | csOpaque);
}

void TSliderThumb::SetBitmap(TBitmap* value) {
  // Passing the thumb's own bitmap skips the copy but still re-sizes.
  if (value != picture_.get()) picture_->Assign(value);
  AdjustBounds();
}

void TSliderThumb::SetDown(bool value) {
  if (down_ == value) return;
  down_ = value;
  Repaint();
}

void TSliderThumb::SetNumStates(int value) {
  // The strip holds one or two frames; any other count is clamped into that range.
  value = std::clamp(value, 1, 2);
  if (numStates_ == value) return;
  numStates_ = value;
  AdjustBounds();
}

void TSliderThumb::SetTransparent(bool value) {
  transparent_ = value;
  AdjustBounds();
}

void TSliderThumb::AdjustBounds() {
  // With an empty picture the thumb keeps its bounds and shape.
  if (picture_->Empty()) return;
  // One frame's width, e.g. a 40-pixel strip with two states gives a 20-pixel thumb.
  const int w = picture_->Width() / numStates_;
  SetBounds(Left(), Top(), w, picture_->Height());
  shape_.clear();
  // A transparent thumb takes its window shape from the region data that CreateRFromBmp builds
  // from the first frame alone; otherwise shape_ stays empty.
  if (transparent_) {
    TBitmap state;
    state.SetSize(w, picture_->Height());
    state.Canvas()->CopyRect({0, 0, w, picture_->Height()}, picture_->Canvas(), {0, 0, w, picture_->Height()});
    shape_ = CreateRFromBmp(&state);
  }
  ApplyShape();
}

// The window system owns a region once it is handed over; a fresh one is
// built from the kept data every time.
void TSliderThumb::ApplyShape() {
  // Before a handle exists nothing is applied; CreateWnd applies the kept data later.
  if (!HandleAllocated()) return;
  // An empty shape passes a null region, which gives the window back its full rectangle.
  HRGN region = shape_.empty() ? nullptr
                               : ExtCreateRegion(nullptr, uint32_t(shape_.size()),
                                                 reinterpret_cast<const RGNDATA*>(shape_.data()));
  SetWindowRgn(Handle(), region, true);
}

void TSliderThumb::CreateWnd() {
  TCustomControl::CreateWnd();
  ApplyShape();
}

void TSliderThumb::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  // Frame 2 is the pressed picture and exists only in a two-frame strip.
  const int state = numStates_ == 2 && down_ ? 2 : 1;
  PaintGlyph(c, 0, 0, picture_.get(), state, numStates_);
}

// ---- construction and properties -----------------------------------------------

TepBMPSlider::TepBMPSlider(TComponent* owner) : TEffectCControl(owner) {
  SetBounds(Left(), Top(), 140, 40);
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetTabStop(true);
  // While csCreating is set, SetImage skips ImageChanged, so the four empty images cause a single
  // layout in CreateElements instead of four.
  SetControlState(ControlState() | csCreating);
  CreateElements();
  SetControlState(ControlState() & ~csCreating);
}

void TepBMPSlider::Publish(TPublisher& p) {
  p.Bool("UseFocusFrame", &TepBMPSlider::UseFocusFrame, &TepBMPSlider::SetUseFocusFrame)
      .Integer("FocusInnerColor", &TepBMPSlider::FocusInnerColor, &TepBMPSlider::SetFocusInnerColor, "TColor")
      .Integer("FocusOuterColor", &TepBMPSlider::FocusOuterColor, &TepBMPSlider::SetFocusOuterColor, "TColor")
      .Integer("PointsColor", &TepBMPSlider::PointsColor, &TepBMPSlider::SetPointsColor, "TColor")
      .Bool("ThumbTransparent", &TepBMPSlider::ThumbTransparent, &TepBMPSlider::SetThumbTransparent)
      .Object("ImageHThumb", &TepBMPSlider::ImageHThumb, &TepBMPSlider::SetImageHThumb)
      .Object("ImageHRuler", &TepBMPSlider::ImageHRuler, &TepBMPSlider::SetImageHRuler)
      .Object("ImageVThumb", &TepBMPSlider::ImageVThumb, &TepBMPSlider::SetImageVThumb)
      .Object("ImageVRuler", &TepBMPSlider::ImageVRuler, &TepBMPSlider::SetImageVRuler)
      .Integer("EdgeSize", &TepBMPSlider::EdgeSize, &TepBMPSlider::SetEdgeSize)
      .Integer("NumThumbStates", &TepBMPSlider::NumThumbStates, &TepBMPSlider::SetNumThumbStates, "TNumThumbStates")
      .Enum("Orientation", &TepBMPSlider::Orientation, &TepBMPSlider::SetOrientation, "TSliderOrientation")
      .Set("Options", &TepBMPSlider::Options, &TepBMPSlider::SetOptions, "TSliderOptions")
      .Integer("Increment", &TepBMPSlider::Increment, &TepBMPSlider::SetIncrement)
      .Integer("MinValue", &TepBMPSlider::MinValue, &TepBMPSlider::SetMinValue)
      .Integer("MaxValue", &TepBMPSlider::MaxValue, &TepBMPSlider::SetMaxValue)
      .Integer("Value", &TepBMPSlider::Value, &TepBMPSlider::SetValue)
      .Event("OnChange", &TepBMPSlider::OnChange, &TepBMPSlider::OnChange)
      .Event("OnDrawPoints", &TepBMPSlider::OnDrawPoints, &TepBMPSlider::OnDrawPoints);
}

void TepBMPSlider::CreateElements() {
  thumb_ = new TSliderThumb(this);
  thumb_->SetParent(this);
  thumb_->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ThumbMouseDown(s, b, sh, x, y);
  };
  thumb_->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { ThumbMouseMove(s, sh, x, y); };
  thumb_->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ThumbMouseUp(s, b, sh, x, y);
  };
  // This gives all four images_ slots a bitmap, empty and not marked as supplied, so no slot is
  // null from here on.
  for (int i = 0; i < 4; ++i) SetImage(i, nullptr);
  AdjustElements();
}

void TepBMPSlider::SetImage(int index, TBitmap* bitmap) {
  // An out-of-range index is ignored.
  if (index < 0 || index > 3) return;
  auto& image = images_[size_t(index)];
  if (!image) image = std::make_unique<TBitmap>();
  if (bitmap != nullptr) {
    if (bitmap != image.get()) image->Assign(bitmap);
    // Bit i of userImages_ records that image i was supplied rather than cleared; it is streamed
    // as one byte below.
    userImages_ = uint8_t(userImages_ | (1u << index));
  } else {
    image->Clear();
    userImages_ = uint8_t(userImages_ & ~(1u << index));
  }
  // The thumb gets a copy whenever the image it currently uses changes.
  if (index == ThumbImageIndex() && thumb_ != nullptr) thumb_->SetBitmap(image.get());
  if (!(ControlState() & csCreating)) ImageChanged();
}

void TepBMPSlider::ReadUserImages(TStream& stream) { stream.ReadBuffer(&userImages_, 1); }
void TepBMPSlider::WriteUserImages(TStream& stream) const { stream.WriteBuffer(&userImages_, 1); }

void TepBMPSlider::Loaded() {
  TEffectCControl::Loaded();
  // Pictures read from the stream are passed through SetImage again, so the thumb and the ruler
  // pick them up once loading has finished.
  for (int i = 0; i < 4; ++i)
    if (StoreImage(i)) SetImage(i, GetImage(i));
}

void TepBMPSlider::SetUseFocusFrame(bool value) {
  useFocusFrame_ = value;
  Repaint();
}

void TepBMPSlider::SetFocusInnerColor(TColor value) {
  focusInnerColor_ = value;
  Repaint();
}

void TepBMPSlider::SetFocusOuterColor(TColor value) {
  focusOuterColor_ = value;
  Repaint();
}

void TepBMPSlider::SetPointsColor(TColor value) {
  pointsColor_ = value;
  Repaint();
}

void TepBMPSlider::SetEdgeSize(int value) {
  TBitmap* source = RulerSource();
  const int length = orientation_ == soHorizontal ? source->Width() : source->Height();
  // The edges must leave a middle in the ruler source: with a 40-pixel source, 19 is accepted and
  // 20 refused. The product is taken in 64 bits so it cannot overflow.
  if (2 * int64_t(value) >= length || value == edgeSize_) return;
  edgeSize_ = value;
  ImageChanged();
}

void TepBMPSlider::SetOrientation(TSliderOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  // ThumbImageIndex is read after orientation_ changes, so the thumb gets the picture for the new
  // orientation.
  thumb_->SetBitmap(GetImage(ThumbImageIndex()));
  ImageChanged();
}

void TepBMPSlider::SetOptions(TSliderOptions value) {
  if (value == options_) return;
  options_ = value;
  Repaint();
}

void TepBMPSlider::SetIncrement(int value) {
  // An increment of zero or less is refused, since increment_ is a divisor in GetValueByOffset and
  // ThumbJump. SetValue then moves the thumb onto the new steps.
  if (value <= 0 || value == increment_) return;
  increment_ = value;
  SetValue(value_);
  Repaint();
}

void TepBMPSlider::SetMinValue(int value) {
  // The minimum must stay at least one increment below the maximum, e.g. with max 100 and
  // increment 10, 90 is accepted and 91 refused; 64 bits keep the sum from overflowing.
  // SetMaxValue applies the same rule from above.
  if (value == minValue_ || int64_t(value) > int64_t(maxValue_) - increment_) return;
  minValue_ = value;
  if (Has(soShowPoints)) Repaint();
}

void TepBMPSlider::SetMaxValue(int value) {
  if (value == maxValue_ || int64_t(value) < int64_t(minValue_) + increment_) return;
  maxValue_ = value;
  if (Has(soShowPoints)) Repaint();
}

void TepBMPSlider::SetValue(int value) {
  // Out-of-range values are clamped, e.g. 150 with a range of 0..100 becomes 100.
  value = std::max(std::min(value, maxValue_), minValue_);
  const bool changed = value != value_;
  value_ = value;
  // Change runs only for a real change, and only if the control survived SetThumbOffset, which may
  // itself call Change during a drag.
  TControlWatch alive(this);
  SetThumbOffset(GetOffsetByValue(value));
  if (changed && alive) Change();
}

void TepBMPSlider::Change() {
  if (OnChange) OnChange(this);
}

// ---- layout --------------------------------------------------------------------

void TepBMPSlider::ImageChanged() {
  AdjustElements();
  Repaint();
}

void TepBMPSlider::AdjustElements() {
  // A new layout changes the travel length, so the value is kept and re-applied at the end to put
  // the thumb back at the same value.
  const int remembered = value_;
  BuildRuler();
  const int tw = thumb_->Width(), th = thumb_->Height();
  const int rw = rulerSize_.X, rh = rulerSize_.Y;
  if (orientation_ == soHorizontal) {
    // The thinner of ruler and thumb is centred across the thicker one, e.g. a 20-high thumb and
    // an 8-high ruler put the ruler at y = 6 + 6 = 12. The tick area starts 7 pixels below the
    // thicker part and runs to the bottom.
    if (rh < th) {
      thumb_->SetBounds(kMargin, kMargin, tw, th);
      rulerPos_ = {kMargin, kMargin + (th - rh) / 2};
      pointsRect_ = Rect(kMargin, th + 7, kMargin + rw, Height() - 1);
    } else {
      thumb_->SetBounds(kMargin, kMargin + (rh - th) / 2, tw, th);
      rulerPos_ = {kMargin, kMargin};
      pointsRect_ = Rect(kMargin, rh + 7, kMargin + rw, Height() - 1);
    }
  } else {
    if (rw < tw) {
      thumb_->SetBounds(kMargin, kMargin, tw, th);
      rulerPos_ = {kMargin + (tw - rw) / 2, kMargin};
      pointsRect_ = Rect(tw + 7, kMargin, Width() - 1, kMargin + rh);
    } else {
      thumb_->SetBounds(kMargin + (rw - tw) / 2, kMargin, tw, th);
      rulerPos_ = {kMargin, kMargin};
      pointsRect_ = Rect(rw + 7, kMargin, Width() - 1, kMargin + rh);
    }
  }
  SetValue(remembered);
}

// The ruler for the current length: the source's first end and one middle
// part, then whole middle parts, then the last part of the middle that is
// needed and the far end. A source with no middle gives its two ends only.
void TepBMPSlider::BuildRuler() {
  TBitmap* source = RulerSource();
  const bool horizontal = orientation_ == soHorizontal;
  const int e = edgeSize_;
  auto ruler = std::make_unique<TBitmap>();
  // The ruler's length is the client size minus twice kMargin, never negative; its thickness is
  // the source's.
  rulerSize_ = horizontal ? TPoint{std::max(0, Width() - 12), source->Height()}
                          : TPoint{source->Width(), std::max(0, Height() - 12)};
  ruler->SetSize(rulerSize_.X, rulerSize_.Y);
  const int sourceLength = horizontal ? source->Width() : source->Height();
  const int rulerLength = horizontal ? rulerSize_.X : rulerSize_.Y;
  // l is the ruler length still to fill between the two edges, and m is the source's middle.
  const int l = rulerLength - 2 * e, m = sourceLength - 2 * e;
  if (!source->Empty() && !ruler->Empty() && m == 0) {
    CopyPiece(ruler.get(), source, 0, e, 0, horizontal);
    CopyPiece(ruler.get(), source, sourceLength - e, e, rulerLength - e, horizontal);
  } else if (!source->Empty() && !ruler->Empty() && m > 0) {
    // Example: source 40, edge 10 (m 20), ruler 95 (l 75) gives n 4, r 15. Step 0 copies source
    // 0..30 to 0, steps 1 and 2 copy the middle to 30 and 50, and step 3 copies source 15..40 to
    // 70, ending at 95.
    const int n = l / m + 1, r = l % m;
    for (int i = 0; i < n; ++i) {
      if (i == 0)
        CopyPiece(ruler.get(), source, 0, sourceLength - e, 0, horizontal);
      else if (i < n - 1)
        CopyPiece(ruler.get(), source, e, m, e + i * m, horizontal);
      else
        CopyPiece(ruler.get(), source, sourceLength - e - r, e + r, e + i * m, horizontal);
    }
  }
  // ruler_ is replaced only by a finished bitmap.
  ruler_ = std::move(ruler);
}

// ---- offsets and values ---------------------------------------------------------

int TepBMPSlider::GetRulerLength() const {
  // The thumb's travel: the ruler's length minus the thumb's own size along the axis.
  return orientation_ == soHorizontal ? rulerSize_.X - thumb_->Width() : rulerSize_.Y - thumb_->Height();
}

int TepBMPSlider::GetThumbOffset() const { return orientation_ == soHorizontal ? thumb_->Left() : thumb_->Top(); }

int TepBMPSlider::GetOffsetByValue(int value) const {
  const int length = GetRulerLength();
  // With no travel, every value sits at the margin.
  if (length <= 0) return kMargin;
  // Example: travel 100, range 0..50, value 25 gives r 50, so offset 56 when horizontal. A
  // vertical slider counts from the bottom, so its maximum is at the top.
  const int r = MulDivRound(length, value - minValue_, maxValue_ - minValue_);
  if (orientation_ == soHorizontal) return r + kMargin;
  return ClientHeight() - (r + kMargin) - thumb_->Height();
}

int TepBMPSlider::GetValueByOffset(int offset) const {
  const int length = GetRulerLength();
  if (length <= 0) return minValue_;
  if (orientation_ == soVertical) offset = ClientHeight() - offset - thumb_->Height();
  // The inverse of the mapping above: offset 56 on travel 100 over 0..50 gives x 25. Without
  // soSmooth the value snaps down to a whole step counted from minValue_, so with increment 10 it
  // becomes 20.
  const int x = MulDivRound(offset - kMargin, maxValue_ - minValue_, length);
  if (Has(soSmooth)) return x + minValue_;
  return (x / increment_) * increment_ + minValue_;
}

void TepBMPSlider::SetThumbOffset(int offset) {
  const int remembered = value_;
  const int farthest = std::max(0, GetRulerLength()) + kMargin;
  // The offset is held to the travel, and then without soSmooth it is moved onto the step at or
  // below it.
  if (offset < kMargin)
    offset = kMargin;
  else if (offset > farthest)
    offset = farthest;
  if (!Has(soSmooth)) offset = GetOffsetByValue(GetValueByOffset(offset));
  if (orientation_ == soHorizontal)
    thumb_->SetLeft(offset);
  else
    thumb_->SetTop(offset);
  // value_ is derived from the offset only during a drag; through SetValue it is already set.
  if (!dragging_) return;
  value_ = GetValueByOffset(offset);
  if (value_ != remembered) Change();
}

void TepBMPSlider::ThumbJump(TJumpMode mode) {
  switch (mode) {
    case jmHome: SetValue(minValue_); break;
    case jmEnd: SetValue(maxValue_); break;
    // The step is counted on the value itself, e.g. 23 with increment 10 goes to 30 with jmNext
    // and to 10 with jmPrior. SetValue then clamps the result.
    case jmNext: SetValue((value_ / increment_) * increment_ + increment_); break;
    case jmPrior: SetValue((value_ / increment_) * increment_ - increment_); break;
    case jmNone: break;
  }
}

TJumpMode TepBMPSlider::JumpTo(int x, int y) const {
  if (orientation_ == soHorizontal) {
    if (x < thumb_->Left()) return jmPrior;
    if (x > thumb_->Left() + thumb_->Width()) return jmNext;
    return jmNone;
  }
  // Values grow upwards on a vertical slider, so a press above the thumb means the next step.
  if (y < thumb_->Top()) return jmNext;
  if (y > thumb_->Top() + thumb_->Height()) return jmPrior;
  return jmNone;
}

// ---- painting -------------------------------------------------------------------

void TepBMPSlider::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  // The ruler is drawn with its transparent colour left out, so the background shows around it.
  if (!ruler_->Empty()) DrawBitmapTransparent(c, rulerPos_.X, rulerPos_.Y, ruler_.get(), GetTransparentColor(ruler_.get()));
  if (Has(soShowFocus) && focused_) {
    if (useFocusFrame_) {
      Frm3D(c, ClientRect(), focusInnerColor_, focusOuterColor_, 1);
    } else {
      c->Brush()->SetStyle(bsSolid);
      c->DrawFocusRect(ClientRect());
    }
  }
  if (Has(soShowPoints)) {
    // An OnDrawPoints handler replaces the default ticks entirely.
    if (OnDrawPoints)
      OnDrawPoints(this);
    else
      DefaultDrawPoints(increment_, 3, 4);
  }
}

namespace {

// The smallest multiplier k of the step whose marks leave at least 3 pixels
// between them. With n = range div (k x step) marks after the first, the gap
// is (length - (n + 1)) div n, at least 3 while n <= (length - 1) div 4, and
// a single mark (n = 0) always does; so k is the first whose n is at most
// that, computed rather than counted up to (a range of 2 x 10^9 would take
// millions of steps). A ruler without length puts every mark on one spot:
// one mark there looks the same as many.
int64_t TickMultiplier(int64_t range, int step, int length) {
  // A negative range, with max below min, just uses the step itself.
  if (range < 0) return 1;
  const int64_t mostMarksAfterFirst = length > 0 ? (int64_t(length) - 1) / 4 : 0;
  // Example: range 100, step 1, length 100 allows 24 marks after the first, so k = 100 / 25 + 1 =
  // 5, giving 20 marks 5 values apart; k = 4 would need 25.
  return range / (step * (mostMarksAfterFirst + 1)) + 1;
}

}  // namespace

// Ticks every k steps (TickMultiplier); the end values get the long marks.
void TepBMPSlider::DefaultDrawPoints(int step, int smallLen, int largeLen) {
  if (step <= 0) return;
  TCanvas* c = PaintBuffer()->Canvas();
  c->Pen()->SetColor(pointsColor_);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(pointsColor_);
  const int length = GetRulerLength();
  const int64_t range = int64_t(maxValue_) - minValue_;
  const int64_t every = TickMultiplier(range, step, length) * step;
  const bool horizontal = orientation_ == soHorizontal;
  const int centre = horizontal ? pointsRect_.Top + (pointsRect_.Bottom - pointsRect_.Top) / 2
                                : pointsRect_.Left + (pointsRect_.Right - pointsRect_.Left) / 2;
  // The counter is 64-bit so adding every near the int limit cannot wrap. The maximum gets its
  // long mark only when it lands on a multiple of every.
  for (int64_t v = minValue_; v <= maxValue_; v += every) {
    const int len = v == minValue_ || v == maxValue_ ? largeLen : smallLen;
    const int o = GetOffsetByValue(int(v));
    if (horizontal) {
      // Each mark is a 1-pixel line under the centre of the thumb as it would sit at that value.
      const int x = o + thumb_->Width() / 2, y = centre - len / 2;
      c->FillRect({x, y, x + 1, y + len});
    } else {
      const int y = o + thumb_->Height() / 2, x = centre - len / 2;
      c->FillRect({x, y, x + len, y + 1});
    }
  }
}

// ---- keys, mouse and timer -----------------------------------------------------

void TepBMPSlider::KeyDown(WORD& key, TShiftState shift) {
  TJumpMode mode = jmNone;
  // Keys pressed with Shift, Ctrl or Alt, and any key that does not move along this orientation,
  // leave mode at jmNone and reach the base untouched.
  if ((shift & (ssShift | ssCtrl | ssAlt)) == 0) {
    const bool horizontal = orientation_ == soHorizontal;
    switch (key) {
      case VK_HOME: mode = jmHome; break;
      case VK_END: mode = jmEnd; break;
      case VK_LEFT: mode = horizontal ? jmPrior : jmNone; break;
      case VK_RIGHT: mode = horizontal ? jmNext : jmNone; break;
      case VK_UP: mode = horizontal ? jmNone : jmNext; break;
      case VK_DOWN: mode = horizontal ? jmNone : jmPrior; break;
      default: break;
    }
  }
  if (mode != jmNone) {
    // A handled key is cleared so that the base and the form do not act on it again.
    key = 0;
    ThumbJump(mode);
  }
  TEffectCControl::KeyDown(key, shift);
}

void TepBMPSlider::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControlWatch alive(this);
  TEffectCControl::MouseDown(button, shift, x, y);
  // The base may run OnMouseDown, which can free the control. Other buttons and double clicks
  // start no tracking.
  if (!alive || button != mbLeft || (shift & ssDouble)) return;
  if (CanFocus()) SetFocus();
  // Capture keeps moves and the release coming here if the pointer leaves during a hold.
  SetMouseCapture(true);
  tracking_ = true;
  lastPoint_ = {x, y};
  jumpMode_ = JumpTo(x, y);
  // The first jump happens at once; later ones come from the timer.
  TimerTrack();
}

// One page jump while the pointer is still beyond the thumb in the
// direction chosen at the press; the repeat timer keeps running when the
// thumb has reached the pointer, in case it moves on.
void TepBMPSlider::TimerTrack() {
  // Jumping stops once the thumb covers or passes the pointer, because JumpTo then no longer
  // returns the mode chosen at the press.
  if (JumpTo(lastPoint_.X, lastPoint_.Y) != jumpMode_) return;
  ThumbJump(jumpMode_);
  if (!timerRunning_ && tracking_) {
    SetTimer(Handle(), kTrackTimer, kTrackRepeatMs, nullptr);
    timerRunning_ = true;
  }
}

void TepBMPSlider::WMTimer(TMessage& m) {
  // Other timers go to the base.
  if (m.WParam == kTrackTimer && tracking_) {
    TimerTrack();
    return;
  }
  TEffectCControl::WMTimer(m);
}

void TepBMPSlider::MouseMove(TShiftState shift, int x, int y) {
  // lastPoint_ is what TimerTrack tests, so it follows the pointer only during a hold.
  if (tracking_) lastPoint_ = {x, y};
  TEffectCControl::MouseMove(shift, x, y);
}

void TepBMPSlider::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The repeat timer stops before the base runs OnMouseUp.
  StopTracking();
  TEffectCControl::MouseUp(button, shift, x, y);
}

void TepBMPSlider::StopTracking() {
  if (!tracking_) return;
  if (timerRunning_) {
    // The timer is killed before the capture is released.
    KillTimer(Handle(), kTrackTimer);
    timerRunning_ = false;
  }
  tracking_ = false;
  SetMouseCapture(false);
}

void TepBMPSlider::ThumbMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
  // Focus is taken for any button, but only the left one drags.
  if (CanFocus()) SetFocus();
  if (button != mbLeft) return;
  // The grab point inside the thumb is kept, so the thumb does not jump to the pointer: grabbing
  // at x 7 keeps the thumb's left edge 7 pixels before the pointer.
  grabOffset_ = orientation_ == soHorizontal ? x : y;
  dragging_ = true;
  thumb_->SetDown(true);
}

void TepBMPSlider::ThumbMouseMove(TObject*, TShiftState shift, int x, int y) {
  // Moves count only while the left button is still held.
  if (!dragging_ || !(shift & ssLeft)) return;
  // Thumb coordinates are converted to slider coordinates by way of the screen.
  const TPoint p = ScreenToClient(thumb_->ClientToScreen({x, y}));
  SetThumbOffset((orientation_ == soHorizontal ? p.X : p.Y) - grabOffset_);
}

void TepBMPSlider::ThumbMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // value_ was already updated on each move, so the release only ends the drag and redraws the
  // thumb.
  dragging_ = false;
  thumb_->SetDown(false);
}

// ---- messages -----------------------------------------------------------------

void TepBMPSlider::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS; }

void TepBMPSlider::WMSize(TMessage& m) {
  TEffectCControl::WMSize(m);
  // thumb_ is null during the SetBounds call in the constructor. While reading, the layout waits,
  // since Loaded re-applies the images.
  if (thumb_ != nullptr && !(ComponentState() & csReading)) ImageChanged();
}

void TepBMPSlider::WMEraseBkgnd(TMessage& m) {
  // A transparent slider fills nothing; a Result of 1 tells the window system the background is
  // erased.
  if (Transparent()) return;
  const TRect client = ClientRect();
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(reinterpret_cast<HDC>(m.WParam), &client, brush);
  DeleteObject(brush);
  m.Result = 1;
}

void TepBMPSlider::CMFocusChanged(TMessage& m) {
  // LParam carries the control gaining focus. Both the slider and the thumb are repainted, because
  // the thumb is a window of its own that covers part of the face.
  const bool now = reinterpret_cast<TControl*>(m.LParam) == this;
  if (now != focused_) {
    focused_ = now;
    if (Has(soShowFocus)) {
      Repaint();
      thumb_->Repaint();
    }
  }
  TEffectCControl::CMFocusChanged(m);
}
