/*
 * Paints the bevel. The style and shape setters skip unchanged values, and every setter that
 * stores a value invalidates the control. Paint picks the two colours by style and draws the shape
 * with one-pixel polylines, first colour on the top or left, second on the bottom or right.
 */
#include "skinctl/Bevel.h"

TepBevel::TepBevel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(Left(), Top(), 50, 50);
}

void TepBevel::Publish(TPublisher& p) {
  p.Integer("InnerColor", &TepBevel::InnerColor, &TepBevel::SetInnerColor, "TColor")
      .Integer("OuterColor", &TepBevel::OuterColor, &TepBevel::SetOuterColor, "TColor")
      .Enum("Shape", &TepBevel::Shape, &TepBevel::SetShape, "TepBevelShape")
      .Enum("Style", &TepBevel::Style, &TepBevel::SetStyle, "TepBevelStyle");
}

void TepBevel::SetStyle(TepBevelStyle value) {
  if (value == style_) return;
  style_ = value;
  Invalidate();
}

void TepBevel::SetShape(TepBevelShape value) {
  if (value == shape_) return;
  shape_ = value;
  Invalidate();
}

void TepBevel::SetInnerColor(TColor value) {
  innerColor_ = value;
  Invalidate();
}

void TepBevel::SetOuterColor(TColor value) {
  outerColor_ = value;
  Invalidate();
}

namespace {

// The top and left edges in one colour, the right and bottom in the other.
void BevelBox(TCanvas* c, TRect r, TColor first, TColor second) {
  c->Pen()->SetColor(first);
  c->Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
  c->Pen()->SetColor(second);
  c->Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
}

void Line(TCanvas* c, TPoint a, TPoint b, TColor colour) {
  c->Pen()->SetColor(colour);
  c->Polyline({a, b});
}

}  // namespace

void TepBevel::Paint() {
  TCanvas* c = Canvas();
  c->Pen()->SetWidth(1);
  // Raised uses the inner colour for the top and left and the outer for the bottom and right.
  // Lowered swaps the two, so with the default colours it shows shadow top-left and highlight
  // bottom-right.
  const TColor c1 = style_ == bsLowered ? outerColor_ : innerColor_;
  const TColor c2 = style_ == bsLowered ? innerColor_ : outerColor_;
  const int w = Width(), h = Height();
  switch (shape_) {
    // The right and bottom edges sit at w-1 and h-1 so that the box stays inside the client area.
    case bsBox: BevelBox(c, Rect(0, 0, w - 1, h - 1), c1, c2); break;
    case bsFrame:
      // The second-colour box, shifted one pixel down-right, is drawn first; the first-colour box
      // then goes over it, giving a double line.
      BevelBox(c, Rect(1, 1, w - 1, h - 1), c2, c2);
      BevelBox(c, Rect(0, 0, w - 2, h - 2), c1, c1);
      break;
    // Each line shape is two adjacent one-pixel lines, first colour then second. The comma
    // operator runs the two calls in order.
    case bsTopLine: Line(c, {0, 0}, {w, 0}, c1), Line(c, {0, 1}, {w, 1}, c2); break;
    // The bottom line uses the last two rows, h-2 and h-1.
    case bsBottomLine: Line(c, {0, h - 2}, {w, h - 2}, c1), Line(c, {0, h - 1}, {w, h - 1}, c2); break;
    case bsLeftLine: Line(c, {0, 0}, {0, h}, c1), Line(c, {1, 0}, {1, h}, c2); break;
    case bsRightLine: Line(c, {w - 2, 0}, {w - 2, h}, c1), Line(c, {w - 1, 0}, {w - 1, h}, c2); break;
  }
}
