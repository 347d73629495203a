/*
 * Draws a row of seven-segment digits: every cell is first drawn as an unlit "8" in the inactive
 * colour, then, when enabled, the decimal text of Value goes right-aligned over them in the
 * indicator colour. Each setter clamps where needed and repaints through XPaint.
 */
#include "skinctl/NumPanel.h"

#include <algorithm>
#include <string>

TepNumPanel::TepNumPanel(TComponent* owner) : TEffectGControl(owner) {
  SetBounds(Left(), Top(), 100, 50);
  SetColor(clBlack);
}

void TepNumPanel::SetCountNums(int value) {
  countNums_ = std::clamp(value, 1, 11);
  XPaint();
}

void TepNumPanel::SetValue(int value) {
  value_ = value;
  XPaint();
}

void TepNumPanel::SetIndiWidth(int value) {
  indiWidth_ = std::clamp(value, 0, 30);
  XPaint();
}

void TepNumPanel::SetIndiColor(TColor value) {
  indi_ = value;
  XPaint();
}

void TepNumPanel::SetUnActiveColor(TColor value) {
  unActive_ = value;
  XPaint();
}

void TepNumPanel::DrawNum(TCanvas* canvas, int left, int top, int right, int bottom, char ch, int t) {
  // The box is inset by the thickness plus one so the tapered bars stay inside the cell; m is its
  // middle row.
  const int l = left + t + 1, tp = top + t + 1, r = right - t - 1, b = bottom - t - 1;
  const int m = tp + (b - tp) / 2;
  struct TSegment {
    int x1, y1, x2, y2;
  };
  const TSegment segments[7] = {{l, tp + 1, l, m},     {l, m + 1, l, b - 1}, {r, tp + 1, r, m},
                                {r, m + 1, r, b - 1}, {l + 2, tp, r - 1, tp}, {l + 2, m, r - 1, m},
                                {l + 1, b, r, b}};
  // Each string lists the segments to light as '1' to '7', indices into segments; '-' lights only
  // the middle bar.
  static const char* const kLit[] = {"123457", "34", "53627", "53647", "1634", "51647", "516472", "534",
                                     "1234567", "134567"};
  const char* lit = ch >= '0' && ch <= '9' ? kLit[ch - '0'] : ch == '-' ? "6" : "";
  auto line = [canvas](int x1, int y1, int x2, int y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  for (const char* s = lit; *s; ++s) {
    const TSegment& g = segments[*s - '1'];
    line(g.x1, g.y1, g.x2, g.y2);
    const bool vertical = g.x1 == g.x2;
    // Each extra line j lies one pixel further out on both sides and is j pixels shorter at each
    // end, so the bar tapers to a point.
    for (int j = 1; j <= t; ++j) {
      if (vertical) {
        line(g.x1 - j, g.y1 + j, g.x2 - j, g.y2 - j);
        line(g.x1 + j, g.y1 + j, g.x2 + j, g.y2 - j);
      } else {
        line(g.x1 + j, g.y1 - j, g.x2 - j, g.y2 - j);
        line(g.x1 + j, g.y1 + j, g.x2 - j, g.y2 + j);
      }
    }
  }
}

void TepNumPanel::PaintFace() {
  TCanvas* c = PaintBuffer()->Canvas();
  // Width 100 and 3 digits give cells of 32 pixels, at x 1 to 32, 33 to 64 and 65 to 96.
  const int cell = (Width() - 2) / countNums_;
  auto cellRect = [&](int k, char ch) { DrawNum(c, cell * k + 1, 1, cell * (k + 1), Height() - 2, ch, indiWidth_); };
  c->Pen()->SetColor(unActive_);
  for (int k = 0; k < countNums_; ++k) cellRect(k, '8');
  if (!Enabled()) return;
  const std::string text = std::to_string(value_);
  c->Pen()->SetColor(indi_);
  for (int j = 0; j < int(text.size()); ++j) {
    // Text longer than the row loses its leading characters: 3 cells and Value 12345 show 345; a
    // minus sign takes a cell of its own.
    const int k = countNums_ - int(text.size()) + j;
    if (k >= 0) cellRect(k, text[size_t(j)]);
  }
}
