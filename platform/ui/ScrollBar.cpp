/*
 * TVertScrollBar is a scroll bar drawn inside a host's area rather than a window of its own. Each
 * part's rectangle is derived from bounds_ and from the count, page and position set by SetRange.
 * The host forwards mouse down, move and up, which record the pressed part and either step the
 * position or drag the thumb, calling OnScroll on each change. A main-loop timer repeats steps
 * while an arrow or the track is held, and Paint draws from the same state. TWheelRows turns wheel
 * deltas into row counts, keeping the remainder between calls.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/ui/ArrowButton.h"

namespace {

// The smallest thumb length; a track shorter than this shows no thumb at all.
constexpr int kMinThumb = 8;
// A held arrow or track steps again every tick once the first few ticks
// have passed, the pause a user expects before the repeat starts.
constexpr uint32_t kRepeatTickMs = 50;
constexpr int kRepeatPauseTicks = 6;

constexpr int kWheelNotch = 120;
constexpr int kRowsPerNotch = 3;

// The classic track is a fine checker of face and highlight; its average
// reads the same without a pattern brush.
TColor TrackColor() {
  // Each channel is the mean of face and highlight.
  const COLORREF a = ColorToRGB(clBtnFace), b = ColorToRGB(clBtnHighlight);
  return TColor(RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                    (GetBValue(a) + GetBValue(b)) / 2));
}

}  // namespace

// The repeat timer's callback captures this, so it is killed before the bar goes away.
TVertScrollBar::~TVertScrollBar() { StopRepeat(); }

void TVertScrollBar::SetBounds(const TRect& area) {
  // The bar takes the rightmost Width pixels of the area, or the whole area when it is narrower.
  bounds_ = Rect(std::max(area.Left, area.Right - Width), area.Top, area.Right, area.Bottom);
}

TRect TVertScrollBar::ContentRect(const TRect& area, bool shown) const {
  TRect r = area;
  // Never leaves a negative width.
  if (shown) r.Right = std::max(r.Left, r.Right - Width);
  return r;
}

void TVertScrollBar::SetRange(int count, int page, int position) {
  count_ = std::max(0, count);
  // Page is at least 1. With count 50 and page 20 the position runs from 0 to 30.
  page_ = std::max(1, page);
  position_ = std::clamp(position, 0, MaxPosition());
}

int TVertScrollBar::MaxPosition() const { return std::max(0, count_ - page_); }

// ---- geometry -------------------------------------------------------------------

TRect TVertScrollBar::UpArrowRect() const {
  // Each arrow is Width tall, but no more than half the bar, so a short bar splits between its two
  // arrows.
  const int h = std::min(Width, bounds_.Height() / 2);
  return Rect(bounds_.Left, bounds_.Top, bounds_.Right, bounds_.Top + h);
}

TRect TVertScrollBar::DownArrowRect() const {
  const int h = std::min(Width, bounds_.Height() / 2);
  return Rect(bounds_.Left, bounds_.Bottom - h, bounds_.Right, bounds_.Bottom);
}

TRect TVertScrollBar::TrackRect() const {
  return Rect(bounds_.Left, UpArrowRect().Bottom, bounds_.Right, DownArrowRect().Top);
}

TRect TVertScrollBar::ThumbRect() const {
  const TRect track = TrackRect();
  if (!Scrollable() || track.Height() < kMinThumb) return Rect(0, 0, 0, 0);
  // Track 100, page 20, count 50: length 100 * 20 / 50 = 40; at position 15 of 30 the top is 60 *
  // 15 / 30 = 30 pixels down.
  const int length = std::max(kMinThumb, int(int64_t(track.Height()) * page_ / count_));
  const int top = track.Top + int(int64_t(track.Height() - length) * position_ / MaxPosition());
  return Rect(track.Left, top, track.Right, top + length);
}

TVertScrollBar::TPart TVertScrollBar::PartAt(TPoint p) const {
  if (!PtInRect(bounds_, p)) return TPart::None;
  if (PtInRect(UpArrowRect(), p)) return TPart::UpArrow;
  if (PtInRect(DownArrowRect(), p)) return TPart::DownArrow;
  const TRect thumb = ThumbRect();
  // Without a thumb, clicks on the track do nothing.
  if (IsRectEmpty(thumb)) return TPart::None;
  if (p.Y < thumb.Top) return TPart::PageUp;
  if (p.Y >= thumb.Bottom) return TPart::PageDown;
  return TPart::Thumb;
}

int TVertScrollBar::PositionForThumbTop(int y) const {
  const TRect track = TrackRect();
  const int travel = track.Height() - ThumbRect().Height();
  if (travel <= 0) return position_;
  const int offset = std::clamp(y - track.Top, 0, travel);
  // Rounded to the nearest row so the thumb follows the pointer evenly.
  return int((int64_t(offset) * MaxPosition() + travel / 2) / travel);
}

// ---- mouse ------------------------------------------------------------------------

bool TVertScrollBar::MouseDown(TPoint p) {
  const TPart part = PartAt(p);
  // A click on the bar but on no part is still claimed, so the host does not handle it; the result
  // says whether the point was on the bar.
  if (part == TPart::None) return PtInRect(bounds_, p);
  pressed_ = part;
  pressedHot_ = true;
  lastPoint_ = p;
  if (part == TPart::Thumb) {
    // Remembers where on the thumb it was grabbed, so during the drag the thumb keeps that spot
    // under the pointer.
    grabOffset_ = p.Y - ThumbRect().Top;
    return true;
  }
  // The first step happens at once on the press; repeats follow only after the timer's pause.
  Step();
  StartRepeat();
  return true;
}

bool TVertScrollBar::MouseMove(TPoint p) {
  if (pressed_ == TPart::None) return false;
  if (pressed_ == TPart::Thumb) {
    ScrollTo(PositionForThumbTop(p.Y - grabOffset_));
    return true;
  }
  // An arrow pops up while the pointer is off it and repeats again when it
  // comes back, as a held button does.
  lastPoint_ = p;
  const bool hot = PartAt(p) == pressed_;
  // The result tells the host whether the arrow's pressed look changed and needs a repaint.
  if (hot == pressedHot_) return false;
  pressedHot_ = hot;
  return true;
}

bool TVertScrollBar::MouseUp() {
  if (pressed_ == TPart::None) return false;
  // Returns false when nothing was pressed, so the host knows there is nothing to redraw.
  StopRepeat();
  pressed_ = TPart::None;
  return true;
}

void TVertScrollBar::Step() {
  switch (pressed_) {
    case TPart::UpArrow: ScrollTo(position_ - 1); break;
    case TPart::DownArrow: ScrollTo(position_ + 1); break;
    case TPart::PageUp: ScrollTo(position_ - page_); break;
    case TPart::PageDown: ScrollTo(position_ + page_); break;
    default: break;
  }
}

void TVertScrollBar::ScrollTo(int position) {
  // Clamps every request, so stepping past either end just stops there, and OnScroll fires only on
  // a real change.
  position = std::clamp(position, 0, MaxPosition());
  if (position == position_) return;
  position_ = position;
  if (OnScroll) OnScroll(position_);
}

void TVertScrollBar::StartRepeat() {
  // Stopping first keeps at most one repeat timer running.
  StopRepeat();
  // 6 ticks of 50 ms give a 300 ms pause before the first repeat.
  repeatDelay_ = kRepeatPauseTicks;
  repeatTimer_ = MainLoop().SetTimer(kRepeatTickMs, [this] {
    if (repeatDelay_ > 0) {
      --repeatDelay_;
      return;
    }
    // Paging stops once the thumb has reached the pointer.
    if (PartAt(lastPoint_) == pressed_) Step();
  });
}

void TVertScrollBar::StopRepeat() {
  // A timer id of 0 means no timer is running.
  if (repeatTimer_ != 0) MainLoop().KillTimer(repeatTimer_);
  repeatTimer_ = 0;
}

// ---- painting ---------------------------------------------------------------------

void TVertScrollBar::Paint(TCanvas& canvas) const {
  if (IsRectEmpty(bounds_)) return;
  // A held arrow draws pressed only while the pointer is over it.
  const bool hotPress = pressedHot_;
  DrawArrowButton(canvas, UpArrowRect(), TArrowDirection::Up, pressed_ == TPart::UpArrow && hotPress,
                  Scrollable());
  DrawArrowButton(canvas, DownArrowRect(), TArrowDirection::Down, pressed_ == TPart::DownArrow && hotPress,
                  Scrollable());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(TrackColor());
  canvas.FillRect(TrackRect());
  TRect thumb = ThumbRect();
  if (IsRectEmpty(thumb)) return;
  if (pressed_ == TPart::PageUp || pressed_ == TPart::PageDown) {
    // The part of the track being paged through shows dark while held.
    canvas.Brush()->SetColor(cl3DDkShadow);
    const TRect track = TrackRect();
    canvas.FillRect(pressed_ == TPart::PageUp ? Rect(track.Left, track.Top, track.Right, thumb.Top)
                                              : Rect(track.Left, thumb.Bottom, track.Right, track.Bottom));
  }
  // The thumb is drawn last, over the track fill and the dark paging area.
  DrawFrameControl(canvas.Handle(), &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

// ---- wheel --------------------------------------------------------------------------

int TWheelRows::Rows(int delta) {
  rest_ += delta;
  // One notch is 120: a delta of -120 returns +3 rows, and two deltas of 60 return 0 and then -3,
  // because division truncates and the remainder is carried.
  const int notches = rest_ / kWheelNotch;
  rest_ -= notches * kWheelNotch;
  return -notches * kRowsPerNotch;
}
