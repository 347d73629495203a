// A vertical scroll bar drawn inside a custom control's client area, for
// controls that scroll rows or lines (memo, list box, folder tree). The
// control owns one, tells it where it sits and what range it shows, paints
// it at the end of its Paint, and hands it the mouse; the bar reports a new
// first visible row through OnScroll.
//
//   bar_.SetBounds(ClientRect());            // takes the strip at the right
//   bar_.SetRange(rowCount, rowsPerPage, topRow);
//   void MouseDown(...) { if (bar_.MouseDown({x, y})) { Invalidate(); return; } ... }
//   void MouseMove(...) { if (bar_.MouseMove({x, y})) Invalidate(); ... }
//   void MouseUp(...)   { if (bar_.MouseUp()) Invalidate(); ... }
//   bar_.OnScroll = [this](int top) { SetTopIndex(top); };
//
// TScrollingControl (ScrollingControl.h) does the mouse and wheel part of
// this for a control that derives from it.
//
// Positions are in rows: 0 .. count - page. The control holds the mouse
// capture while a button is down (csCaptureMouse does that for custom
// controls), so a thumb drag keeps going outside the bar.
#pragma once

#include <functional>

#include "platform/core/MessageLoop.h"
#include "platform/gfx/Canvas.h"

class TVertScrollBar {
 public:
  // The bar's width in pixels (the desktop's classic size).
  static constexpr int Width = 16;

  TVertScrollBar() = default;
  ~TVertScrollBar();
  TVertScrollBar(const TVertScrollBar&) = delete;
  TVertScrollBar& operator=(const TVertScrollBar&) = delete;

  // The area the control scrolls in; the bar takes its right-hand strip.
  void SetBounds(const TRect& area);
  TRect Bounds() const { return bounds_; }
  // What the bar leaves of the area for the content (all of it when hidden).
  TRect ContentRect(const TRect& area, bool shown) const;

  // count rows, page of them visible, position the first one shown (kept
  // within 0 .. MaxPosition).
  void SetRange(int count, int page, int position);
  int Count() const { return count_; }
  int Page() const { return page_; }
  int Position() const { return position_; }
  int MaxPosition() const;
  // There is more than a page to scroll through.
  bool Scrollable() const { return MaxPosition() > 0; }

  void Paint(TCanvas& canvas) const;

  // Mouse in the control's client coordinates. MouseDown is true when the
  // point is on the bar (the control then does nothing else with it); all
  // three are true when the bar's look changed.
  bool MouseDown(TPoint p);
  bool MouseMove(TPoint p);
  bool MouseUp();
  bool Tracking() const { return pressed_ != TPart::None; }

  // The position was changed by the user.
  std::function<void(int position)> OnScroll;

 private:
  enum class TPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

  TRect UpArrowRect() const;
  TRect DownArrowRect() const;
  TRect TrackRect() const;
  TRect ThumbRect() const;
  TPart PartAt(TPoint p) const;
  // The position that puts the thumb's top at y on the track.
  int PositionForThumbTop(int y) const;
  void Step();
  void ScrollTo(int position);
  void StartRepeat();
  void StopRepeat();

  TRect bounds_;
  int count_ = 0, page_ = 0, position_ = 0;
  TPart pressed_ = TPart::None;
  bool pressedHot_ = false;  // the pointer is still on the pressed part
  TPoint lastPoint_;
  int grabOffset_ = 0;       // where in the thumb it was taken
  TTimerId repeatTimer_ = 0;
  int repeatDelay_ = 0;
};

// Turns wheel deltas into whole rows: three rows a notch, with the parts of
// a notch that fine-grained wheels send kept for the next turn.
class TWheelRows {
 public:
  // Rows to move down (negative: up) for a wheel delta (positive: away from
  // the user, which scrolls up).
  int Rows(int delta);

 private:
  int rest_ = 0;
};
