/*
 * Draws the media bevel. PaintMediaBevel strokes bevelWidth nested rings, and each setter stores
 * its value and invalidates so that Paint redraws with it.
 */
#include "skinctl/MediaBevel.h"

void PaintMediaBevel(TCanvas* c, int w, int h, int bevelWidth, TColor inner, TColor outer) {
  auto line = [c](int x1, int y1, int x2, int y2) {
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  for (int i = 0; i < bevelWidth; ++i) {
    c->Pen()->SetColor(inner);
    line(i, i, w - i, i);
    line(i, i, i, h - i);
    c->Pen()->SetColor(outer);
    // The bottom and right lines sit at h-i-1 and w-i-1 so they stay inside the control: for a
    // width of 50 and i of 0, the right line is at x 49.
    line(i, h - i - 1, w - i, h - i - 1);
    line(w - i - 1, i, w - i - 1, h - i - 1);
  }
}

TepMediaBevel::TepMediaBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(Left(), Top(), 50, 50); }

void TepMediaBevel::SetBevelWidth(int value) {
  bevelWidth_ = value;
  Invalidate();
}

void TepMediaBevel::SetInner(TColor value) {
  inner_ = value;
  Invalidate();
}

void TepMediaBevel::SetOuter(TColor value) {
  outer_ = value;
  Invalidate();
}

void TepMediaBevel::Paint() { PaintMediaBevel(Canvas(), Width(), Height(), bevelWidth_, inner_, outer_); }
